/*
 * Takes hit points from a monster and, once they fall below zero, carries out the kill.
 * damage_monster is the way in for a hit: it wakes the monster and subtracts the damage, then
 * either lets update_fear judge the survivor's nerve or gives the experience, calls
 * handle_monster_death and removes the monster last. handle_monster_death can also be called
 * alone, for a death that earns no experience, and the caller must then remove the slot
 * afterwards. Drops are steered through the shared forced_coin_kind and generation_level, which
 * are set before the objects are made and reset after them.
 */
#include "effects/monster_damage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "data/records.h"
#include "data/startup.h"
#include "effects/experience.h"
#include "effects/timed_effects.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "objects/drops.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "platform/files.h"
#include "screens/notes.h"
#include "world/level_layers.h"
#include "world/sight.h"

namespace {

constexpr int kill_message_type = 5;
constexpr int32_t noise_of_a_kill = 500;
constexpr int32_t kill_noise_ceiling = 8000;

// The chosen drops of a DROP_CHOSEN race: a kind and the artifact it becomes.
struct chosen_drop {
    uint8_t tval, sval, artifact;
};
constexpr chosen_drop chosen_drops[] = {{21, 50, 158}, {33, 50, 51}};

// Coin metals by the words of a hoard's name, spaced ones first.
struct coin_word {
    const char* word;
    uint8_t sval;
};
// Matching is case-sensitive, so the capitalised forms catch a name that opens with the metal and
// has no space before it.
constexpr coin_word coin_words[] = {
    {" copper ", 1}, {" silver ", 2}, {" gold ", 4}, {" mithril ", 10}, {" adamantite ", 11},
    {"Copper ", 1},  {"Silver ", 2},  {"Gold ", 4},  {"Mithril ", 10},  {"Adamantite ", 11},
};

bool listed_monster(int slot) { return is_live_monster(slot) && slot < monster_list_end; }

// Kill experience, divided by the highest level ever reached with the rest carried over.
void award_kill_experience(const monster_race& race) {
    const int64_t divisor = std::max<int64_t>(player->highest_level, 1);
    const int64_t total = int64_t{race.level} * race.exp;
    int64_t gain = total / divisor;
    // The rest is kept in 65536ths of a point. A level 5 race worth 30 against highest level 20
    // gives 150 / 20 = 7, and the rest of 10 becomes 32768; a second such kill brings the sum to
    // 65536, which pays 8 and stores 0. Both parts are below 65536, so one carry is enough.
    const int64_t remainder = (total % divisor) * 65536 / divisor + player->experience_remainder;
    if (remainder >= 65536) gain++;
    player->experience_remainder = static_cast<uint16_t>(remainder & 0xFFFF);
    gain_experience(static_cast<int32_t>(std::min<int64_t>(gain, INT32_MAX)));
}

void delete_ghost_bones() {
    // With a bones file in use, one time in three it stays on disk.
    if (!bones_number || random_below(3) == 0) return;
    char folder[path_size], name[16], path[path_size];
    if (!bones_folder_path(folder, sizeof folder)) return;
    std::snprintf(name, sizeof name, "bone.%03d", bones_number);
    join_path(path, sizeof path, folder, name);
    platform_delete_file(path);  // a failure changes nothing
}

// Afraid monsters may calm down; others may take fright.
void update_fear(monster& m, const monster_race& race, int damage, bool* fear) {
    // The damage roll wears the fear down, and a roll that reaches the counter ends it. The test
    // below then sees a zero counter, so the same hit can frighten the monster again.
    if (m.fear_counter && damage > 0) {
        const int k = static_cast<int>(random_below(damage)) + 1;
        if (k < m.fear_counter) {
            m.fear_counter = static_cast<uint8_t>(m.fear_counter - k);
        } else {
            m.fear_counter = 0;
            m.min_range = 0;
            if (fear) *fear = false;
        }
    }
    if (!m.fear_counter && !(race.flags3 & mon3_NO_FEAR)) {
        const int percent = m.max_hit_points > 0 ? m.hit_points * 100 / m.max_hit_points : 0;
        if (damage <= 0) return;
        // The hit points are already lowered here, so this asks whether a second hit of the same
        // size would take all that is left.
        const bool mortal = damage >= m.hit_points;
        if (random_below(10) + 1 >= percent || (mortal && random_below(100) < 80)) {
            if (fear) *fear = true;
            m.min_range = 0;
            const int k = static_cast<int>(random_below(10));
            // With 4 of 100 points left after a hit of 3, percent is 4, fright comes on 7 rolls in
            // 10 and lasts 36 to 45. A mortal hit on a monster still above 7 percent gives 21 to
            // 30 instead.
            m.fear_counter = static_cast<uint8_t>(mortal && percent > 7 ? 21 + k : (11 - percent) * 5 + 1 + k);
        }
    }
    if (damage > 0) m.min_range = 0;
}

// The carried objects go to the floor near the grid, unbroken.
void drop_carried_objects(monster& m) {
    for (int index = m.first_object; is_live_object_index(index);) {
        object copy = object_list[index];
        // The link is read before the removal, since the slot no longer belongs to this chain
        // afterwards.
        const int next = copy.next_object;
        remove_object_index(index);
        copy.held_monster = 0;
        copy.next_object = 0;
        drop_object_near(&copy, never_breaks, m.row, m.column);
        index = next;
    }
    m.first_object = 0;
}

void drop_chosen_objects(const monster& m) {
    for (const chosen_drop& d : chosen_drops) {
        const int kind = find_kind_index(d.tval, d.sval);  // reports a missing kind
        if (!kind || d.artifact >= limits->artifact_count) continue;
        object obj;
        init_object_from_kind(&obj, kind);
        // The artifact number is set before the enchanting call, so that call works on the
        // artifact and not on a plain object of the kind.
        obj.artifact = d.artifact;
        enchant_new_object(&obj, -1, true, true, true);
        drop_object_near(&obj, never_breaks, m.row, m.column);
    }
}

int drop_count(uint32_t flags1) {
    int count = 0;
    if ((flags1 & mon1_DROP_40) && random_below(100) < 40) count = 1;
    if ((flags1 & mon1_DROP_60) && random_below(100) < 60) count++;
    if (flags1 & mon1_DROP_ONE) count++;
    if (flags1 & mon1_DROP_TWO) count += 2;
    // For gold-only races the PLUS flags add piles here as well as levels in drop_level; for
    // others they add levels only.
    if (flags1 & mon1_ONLY_GOLD) {
        if (flags1 & mon1_DROP_PLUS_5) count += 3;
        if (flags1 & mon1_DROP_PLUS_10) count += 6;
    }
    return count;
}

int drop_level(const monster_race& race, int depth) {
    // Each level the depth lies below the race's own adds 2 percent, up to 40, to the chance of
    // using the full depth. At depth 30 a level 10 race drops at level 30 in 40 percent of cases
    // and otherwise at the average, 20.
    const int chance = depth > race.level ? std::min(2 * (depth - race.level), 40) : 0;
    int level = random_below(100) < chance ? depth : (race.level + depth) / 2;
    if (race.flags1 & mon1_DROP_PLUS_5) level += 5;
    if (race.flags1 & mon1_DROP_PLUS_10) level += 10;
    return level;
}

int gold_chance(const monster_race& race, int depth) {
    int chance = (race.flags1 & mon1_ONLY_GOLD) ? 100 : (race.flags1 & mon1_ONLY_ITEM) ? 0 : 30;
    if (!(race.flags1 & mon1_DROP_GREAT)) {
        const int d = std::min(depth, 85);
        // A level 10 race at depth 25 is 10 levels past the allowance of 5, which raises the usual
        // 30 percent to 60. Depth counts only up to 85, and DROP_GREAT races get no increase.
        if (race.level + 5 < d) chance += 3 * (d - race.level - 5);
        if (!(race.flags1 & mon1_ONLY_GOLD)) chance = std::min(chance, 90);
    }
    return chance;
}

void write_kill_note(const monster_race& race, int r) {
    char race_text[120], note[120];
    copy_race_name(race_text, sizeof race_text, r);
    if (race.flags2 & mon2_PLAYER_GHOST) {
        format_to_buffer(note, sizeof note, "Destroyed %^s, the %^s", ghost_name, race_text);
    } else {
        format_to_buffer(note, sizeof note, is_destroyed_not_slain(r) ? "Destroyed %s" : "Killed %s", race_text);
    }
    add_note(note, player->current_depth, note_kind_unique, player->character_level);
}

// A random walk from the grid to one that takes objects, then the nearest such grid ring by
// ring; false when the level has none.
bool find_staircase_grid(int* row, int* column) {
    int y = *row, x = *column;
    for (int step = 0; step < staircase_walk_steps; step++) {
        if (grid_takes_objects(y, x)) {
            *row = y;
            *column = x;
            return true;
        }
        pick_nearby_visible_grid(&y, &x, y, x, 1);
    }
    // Each ring holds the grids whose larger offset equals its number, so ring 2 tests 16 of the
    // 25 grids in its square. Ring 0 is the starting grid, and the last ring still reaches the far
    // edge from any grid on the level. The caller's row and column change only on success.
    for (int ring = 0; ring < std::max(level_height, level_width); ring++) {
        for (int dy = -ring; dy <= ring; dy++) {
            for (int dx = -ring; dx <= ring; dx++) {
                if (std::max(dy < 0 ? -dy : dy, dx < 0 ? -dx : dx) != ring) continue;
                const int ty = *row + dy, tx = *column + dx;
                if (grid_on_level(ty, tx) && grid_takes_objects(ty, tx)) {
                    *row = ty;
                    *column = tx;
                    return true;
                }
            }
        }
    }
    return false;
}

void complete_quests(const monster_race& race, int row, int column) {
    if (!quest_list) return;
    int open = 0;
    for (int q = 0; q < quest_count; q++) {
        // A quest is matched by the level of the dead race, not by the race itself, and level 0
        // marks it closed. Closing and counting share one pass, so open holds what remains after
        // this kill.
        if (quest_list[q].level == race.level) quest_list[q].level = 0;
        if (quest_list[q].level) open++;
    }
    if (!open) {
        player->game_won = 1;
        player->redraw_flags |= redraw_title;
        show_message("*** CONGRATULATIONS ***");
        show_message("You have won the game!");
        show_message("You may retire (commit suicide) when you are ready.");
        return;
    }
    // The copies of row and column move to the grid found; without one, no staircase is made.
    if (!find_staircase_grid(&row, &column)) return;
    clear_grid_objects(row, column);
    show_message("A magical staircase appears...");
    set_grid_feature(row, column, feat_down_staircase);
    player->update_flags |= update_monster_views | update_recompute_view;
}

}  // namespace

bool is_unliving_race(int r) {
    const monster_race* race = race_record(r);
    return race && ((race->flags3 & (mon3_DEMON | mon3_UNDEAD)) || (race->flags2 & mon2_STUPID));
}

bool is_destroyed_not_slain(int r) {
    const monster_race* race = race_record(r);
    // strchr also finds the terminating zero of its set, so a race with no symbol is tested as a
    // space, which does not match.
    return race && (is_unliving_race(r) || std::strchr("Evg", race->default_char ? race->default_char : ' '));
}

int coin_kind_for_race(int r) {
    const monster_race* race = race_record(r);
    if (!race || race->default_char != '$') return 0;
    const char* name = race_name(r);
    for (const coin_word& c : coin_words)
        if (std::strstr(name, c.word)) return find_kind_index(tval_gold, c.sval);
    return 0;
}

bool damage_monster(int slot, int damage, bool* fear, const char* note) {
    if (!listed_monster(slot)) return false;
    monster& m = monster_list[slot];
    // A held monster takes no damage and is not even woken.
    if (m.hold_counter) return false;
    int32_t dam = std::clamp<int32_t>(damage, 0, monster_damage_most);
    const int r = m.race;
    const monster_race& race = monster_race_table[r];
    if (player->health_bar_monster == slot) player->redraw_flags |= redraw_health;
    m.sleep_counter = 0;
    m.mflag |= mflag_active;
    // The extra twentieth comes after the clamp, so dam can reach 34405 and needs more than 16
    // bits.
    if (m.black_breath_counter) dam += dam / 20;
    if (player->timer_concealment) set_timed_hidden(0);
    if (player->debug_mode_on) show_message_formatted("You do %d (out of %d) damage.", dam, m.hit_points);
    const int32_t left = int32_t{m.hit_points} - dam;
    // Exactly 0 hit points is still alive: 5 damage on 5 points leaves the monster standing, 6
    // kills it.
    if (left >= 0) {
        m.hit_points = static_cast<int16_t>(left);
        update_fear(m, race, dam, fear);
        return false;
    }

    m.hit_points = static_cast<int16_t>(std::max<int32_t>(left, INT16_MIN));
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    // A monster with 90 maximum hit points adds 90 / 30 + 2 = 5 to the pool. The pool is capped to
    // fit its 16-bit field.
    if (player_has_specialty(specialty_soul_siphon) && player->mana_now < player->mana_max && !is_unliving_race(r)) {
        player->mana_absorb_pool = static_cast<int16_t>(
            std::min<int32_t>(player->mana_absorb_pool + m.max_hit_points / 30 + 2, INT16_MAX));
    }
    // The ceiling is tested before adding, so the noise can end as high as 8500.
    if (action_noise <= kill_noise_ceiling) action_noise += noise_of_a_kill;
    if (note) {
        show_message_with_sound_formatted(kill_message_type, "%^s%s", name, note);
    } else if (!m.visible) {
        show_message_with_sound_formatted(kill_message_type, "You have killed %s.", name);
    } else if (is_destroyed_not_slain(r)) {
        show_message_with_sound_formatted(kill_message_type, "You have destroyed %s.", name);
    } else {
        show_message_with_sound_formatted(kill_message_type, "You have slain %s.", name);
    }
    award_kill_experience(race);
    // Visibility is read while the slot still holds the monster; a unique counts even when unseen.
    const bool counted = m.visible || (race.flags1 & mon1_UNIQUE);
    handle_monster_death(slot);
    monster_race& kin = monster_race_table[r];
    if ((kin.flags1 & mon1_UNIQUE) && kin.max_num) kin.max_num--;
    if (kin.flags2 & mon2_PLAYER_GHOST) delete_ghost_bones();
    if (counted) {
        if (race_lore* lore = lore_record(r)) {
            raise_lore_count(lore->life_kills);
            raise_lore_count(lore->total_kills);
        }
        track_monster_race(r);
    }
    // Removal has to follow handle_monster_death, which ignores a slot that is no longer live and
    // needs the monster's grid and carried objects.
    remove_monster_by_index(slot);
    if (fear) *fear = false;
    return true;
}

void handle_monster_death(int slot) {
    if (!listed_monster(slot)) return;
    monster& m = monster_list[slot];
    const int r = m.race;
    const monster_race& race = monster_race_table[r];
    const bool counted = m.visible || (race.flags1 & mon1_UNIQUE);
    forced_coin_kind = static_cast<int16_t>(coin_kind_for_race(r));

    drop_carried_objects(m);
    if (race.flags1 & mon1_DROP_CHOSEN) drop_chosen_objects(m);

    const int depth = player->current_depth;
    const int count = drop_count(race.flags1);
    // The object generators take no level argument, so the drop level is passed through this
    // shared variable and the current depth is put back after the loop.
    generation_level = static_cast<int16_t>(drop_level(race, depth));
    const int gold = gold_chance(race, depth);
    int items = 0, coins = 0;
    for (int i = 0; i < count; i++) {
        object obj;
        clear_object(&obj);
        if (random_below(100) < gold) {
            // A failed generation uses up its turn in the loop: nothing is dropped, counted or
            // tried again.
            if (!generate_gold(&obj)) continue;
            coins++;
        } else {
            if (!generate_object(&obj, race.flags1 & mon1_DROP_GOOD, race.flags1 & mon1_DROP_GREAT, false)) continue;
            items++;
        }
        drop_object_near(&obj, never_breaks, m.row, m.column);
    }
    generation_level = player->current_depth;
    forced_coin_kind = 0;
    if (counted && (items || coins)) record_race_drops(slot, items, coins);
    player->subwindow_flags |= window_monster_list;

    if (race.flags1 & mon1_UNIQUE) write_kill_note(race, r);
    // A quest kill is settled after the drops are on the floor, because the staircase replaces a
    // grid's feature and clears its objects.
    if (race.flags1 & mon1_QUESTOR) complete_quests(race, m.row, m.column);
}

/*
 * Keeps the level's monsters in a slot array used from index 1 upwards, paired with a grid layer
 * that names the slot standing on each grid. Placement goes from the refusal checks, through a
 * record built on the stack, to storing it, and the grid and race counts change only in that last
 * step. Removal undoes the same bookkeeping and leaves a hole with race 0, to be reused when the
 * array is full or closed by compaction. The grid, the carried objects, the target and the health
 * bar all refer to slots, so they must change together with the record.
 */
#include "monsters/monster_list.h"

#include <algorithm>
#include <climits>

#include "data/records.h"
#include "effects/targeting.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "game/energy.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "monsters/monster_view.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_output.h"

namespace {

// Compaction passes: the level and distance limits of the first, and how far each pass moves
// them. By the last every race level is inside the limit and every distance counts.
constexpr int compaction_first_level = 5;
constexpr int compaction_first_distance = 95;
constexpr int compaction_step = 5;
// The distance limit reaches 0 in the twentieth pass (95 - 19 * 5), while the level limit climbs
// to 500 in the hundredth.
constexpr int compaction_pass_limit = 100;

// Positive is a monster's slot, 0 nobody and negative the player. Nothing is checked here, so the
// layer must exist and the grid must lie on the level.
int16_t& occupant_at(int row, int column) { return cave_monster_index[layer_index(row, column)]; }

// Saturates instead of wrapping, so a huge rating, sleep counter or hit point total stays at
// 32767.
int16_t clamp_to_int16(long value) { return static_cast<int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX)); }

// Stops at 0, because store_new_monster stops counting at 255 and more monsters may then leave
// than were counted.
void lower_race_count(monster_race& race) {
    if (race.cur_num) race.cur_num--;
}

// What leaving the level undoes for a player ghost.
void forget_ghost(int race) {
    // Clearing bones_number also lets placement_refused accept a player ghost again.
    reset_ghost_race_lore(race);
    bones_number = 0;
    ghost_spoke = 0;
}

// The name placement messages give a race: a ghost's own name, else the race's.
void placement_name(char* buf, size_t size, int race) {
    if (race_record(race)->flags2 & mon2_PLAYER_GHOST)
        format_to_buffer(buf, size, "%s, the %s", ghost_name, race_name(race));
    else
        format_to_buffer(buf, size, "%s", race_name(race));
}

// Out-of-depth and unique placements raise the level's rating, and are told under cheat_hear.
void rate_placement(int race) {
    const monster_race& r = *race_record(race);
    int depth = player->current_depth;
    const char* format = nullptr;
    int rating = 0;
    // At depth 10 a unique of level 14 adds 8 and an ordinary race of level 14 adds 4. An ordinary
    // race of level 12 adds nothing, as it must be more than two levels too deep, and a unique at
    // home in its depth is told but not rated.
    if (r.flags1 & mon1_UNIQUE) {
        format = depth < r.level ? "Deep Unique (%s)." : "Unique (%s).";
        if (depth < r.level) rating = 2 * (r.level - depth);
    } else if (r.level > depth + 2) {
        format = "Deep Monster (%s).";
        rating = r.level - depth;
    }
    level_rating = clamp_to_int16(level_rating + rating);
    if (format && option_on(opt_cheat_hear)) {
        char name[80];
        placement_name(name, sizeof name, race);
        show_message_formatted(format, name);
    }
}

// Why a race may not be placed on the grid now; false when it may.
bool placement_refused(int row, int column, int race) {
    // This test comes first because the later ones use the race's record without checking that
    // there is one.
    if (!is_monster_race(race) || !grid_on_level(row, column)) return true;
    if (!can_race_occupy_grid(race, row, column, false)) return true;
    const monster_race& r = *race_record(race);
    if (!race_name(race)[0]) return true;
    // A unique whose max_num is 0 is refused even with none on the level, since 0 >= 0 holds.
    if ((r.flags1 & mon1_UNIQUE) && r.cur_num >= r.max_num) return true;
    if ((r.flags2 & mon2_PLAYER_GHOST) && bones_number) return true;
    return (r.flags1 & mon1_FORCE_DEPTH) && player->current_depth < r.level;
}

// One compaction pass; false when it met enough free slots to stop the whole compaction.
bool run_compaction_pass(int count, int level_limit, int distance_limit, int* removed) {
    // The count starts afresh in each pass and takes in slots emptied by earlier ones. With count
    // 10 it is the eleventh hole that ends the compaction.
    int free_slots = 0;
    for (int i = 1; i < monster_list_end; i++) {
        const monster& m = monster_list[i];
        if (!m.race) {
            if (free_slots == count) return false;
            free_slots++;
            continue;
        }
        const monster_race* race = race_record(m.race);
        if (!race || race->level > level_limit) continue;
        if (distance_limit > 0 && m.player_distance < distance_limit) continue;
        // Percent chance to survive the pass: an ordinary monster within the limits goes one time
        // in ten, a unique one time in a hundred.
        int keep = 90;
        if ((race->flags1 & mon1_QUESTOR) && level_limit < 5000) keep = 100;
        if (race->flags1 & mon1_UNIQUE) keep = 99;
        if (random_below(100) < keep) continue;
        // Removal leaves a hole and shifts nothing, so the loop can go on with the next index.
        remove_monster_by_index(i);
        (*removed)++;
    }
    return true;
}

void close_monster_gaps() {
    // Going downwards keeps everything above i free of gaps, so the last record is a live one, or
    // the hole itself, which just falls off the end. With slots 1-5 and holes at 2 and 4, record 5
    // moves to 4, then 4 moves to 2, and the end drops from 6 to 4.
    for (int i = monster_list_end - 1; i >= 1; i--) {
        if (monster_list[i].race) continue;
        move_monster_record(monster_list_end - 1, i);
        monster_list_end--;
    }
}

}  // namespace

void allocate_monster_list() {
    if (limits && limits->level_monster_max > INT16_MAX)
        stop_with_error("The limits file must give at most 32767 level monsters.");
    monster_list = allocate_array<monster>(std::max(monster_list_limit(), 1));
    // Slot 0 is never handed out, which lets 0 mean nobody in the grid layer and failure in the
    // calls that return a slot.
    monster_list_end = 1;
    monster_count = 0;
    breeder_count = 0;
    allocate_visible_list_counts();
}

void release_monster_list() {
    monster_list = release_array(monster_list);
    // With the end back at 1, loops over the slots do nothing while there is no list.
    monster_list_end = 1;
    monster_count = 0;
    breeder_count = 0;
    release_visible_list_counts();
}

int flee_range() { return option_on(opt_adult_small_device) ? 15 : 25; }

// The end grows first, and holes are searched only once it has reached the limit. The slot is
// counted at once, but only a nonzero race in its record marks it as taken, so the caller must
// store one before holes are searched again.
int16_t allocate_monster_slot() {
    int16_t slot = 0;
    if (monster_list && monster_list_end < monster_list_limit()) {
        slot = monster_list_end++;
    } else {
        for (int i = 1; monster_list && i < monster_list_end; i++) {
            if (monster_list[i].race) continue;
            slot = static_cast<int16_t>(i);
            break;
        }
    }
    if (slot) {
        monster_count++;
    } else if (level_ready) {
        show_message("Too many monsters!");
    }
    return slot;
}

int16_t store_new_monster(int row, int column, const monster* record) {
    if (!cave_monster_index || !grid_on_level(row, column) || !record || !is_monster_race(record->race)) return 0;
    // This turns down the player's grid as well, his -1 being nonzero.
    if (occupant_at(row, column)) return 0;
    // The slot is taken only after the other checks have passed, because it raises monster_count
    // and nothing here would lower it again.
    int16_t slot = allocate_monster_slot();
    if (!slot) return 0;
    occupant_at(row, column) = slot;
    monster& m = monster_list[slot];
    m = *record;
    // The arguments replace whatever position the prepared record held, and they do so before the
    // view is refreshed from the slot.
    m.row = static_cast<uint8_t>(row);
    m.column = static_cast<uint8_t>(column);
    refresh_monster_view(slot, true);
    monster_race& race = *race_record(m.race);
    if (race.flags1 & mon1_ATTR_MULTI) shimmer_monsters = 1;
    // Raised here and lowered in remove_monster_by_index under the same flag, which keeps the
    // breeder count in step with the list.
    if (race.flags2 & mon2_MULTIPLY) breeder_count++;
    if (race.cur_num < UINT8_MAX) race.cur_num++;
    return slot;
}

bool place_single_monster(int row, int column, int race, bool asleep) {
    if (placement_refused(row, column, race)) return false;
    const monster_race& r = *race_record(race);
    monster m{};
    m.race = static_cast<int16_t>(race);
    // The ghost is set up before anything is read for hit points, mana or speed, so that what the
    // setup changes in the race's record, which r refers to, or in m counts below.
    if ((r.flags2 & mon2_PLAYER_GHOST) && !read_bones_into_ghost(race, &m, false)) return false;
    // A race with sleep 10 starts with a counter of 21 to 120: 2 * 10 + 1 plus 0 to 99.
    if (asleep && r.sleep > 0) m.sleep_counter = clamp_to_int16(2L * r.sleep + 1 + random_below(10L * r.sleep));
    long hit_points = (r.flags1 & mon1_FORCE_MAXHP) ? long{r.hit_dice} * r.hit_sides : roll_dice(r.hit_dice, r.hit_sides);
    m.hit_points = m.max_hit_points = clamp_to_int16(hit_points);
    m.min_range = 0;
    m.harass_allowance = r.level <= 20 ? 2 : 5;
    m.current_mana = r.mana;
    int speed = m.current_speed ? m.current_speed : r.speed;  // a ghost's is set by its reshaping
    if (!(r.flags1 & mon1_UNIQUE)) {
        // Uniques keep their exact speed. For the others an energy of 10 gives a spread of 1, so
        // the speed comes out one lower, equal or one higher.
        int spread = energy_by_speed(speed) / 10;
        if (spread) speed += static_cast<int>(random_below(2 * spread + 1)) - spread;
    }
    m.current_speed = static_cast<uint8_t>(std::clamp(speed, 0, UINT8_MAX));
    // A random start of 0 to 49 staggers the first turns of monsters placed together.
    m.energy = (r.flags1 & mon1_FORCE_SLEEP) ? 0 : static_cast<uint8_t>(random_below(50));
    if (!store_new_monster(row, column, &m)) {
        // No stored monster would later lead to forget_ghost, so a failed store has to undo the
        // ghost here.
        if (r.flags2 & mon2_PLAYER_GHOST) undo_ghost_setup();
        return false;
    }
    rate_placement(race);
    return true;
}

void remove_monster_by_index(int slot) {
    if (!is_live_monster(slot)) return;
    monster& m = monster_list[slot];
    monster_race& race = *race_record(m.race);
    lower_race_count(race);
    if ((race.flags2 & mon2_MULTIPLY) && breeder_count > 0) breeder_count--;
    if (player->target_monster == slot) choose_target_monster(0);
    if (player->health_bar_monster == slot) track_monster_health(0);
    // The grid is cleared only if it still names this slot, so another occupant is never wiped
    // out.
    if (occupant_at(m.row, m.column) == slot) occupant_at(m.row, m.column) = 0;
    if (race.flags2 & mon2_PLAYER_GHOST) forget_ghost(m.race);
    for (int i = m.first_object; is_live_object_index(i);) {
        // The next index is read first, since removing the object may clear its link.
        int next = object_list[i].next_object;
        remove_object_index(i);
        i = next;
    }
    // The position is kept aside because the record is wiped before the redraw, and the redraw
    // must find the monster gone.
    int row = m.row, column = m.column;
    m = monster{};
    monster_count--;
    redraw_grid(row, column);
}

void remove_monster_on_grid(int row, int column) {
    if (!cave_monster_index || !grid_on_level(row, column)) return;
    int slot = occupant_at(row, column);
    if (slot > 0) remove_monster_by_index(slot);
}

void move_monster_record(int from, int to) {
    if (from == to || !is_live_monster(from) || to <= 0 || to >= monster_list_limit() || monster_list[to].race) return;
    monster& m = monster_list[from];
    // The references are turned to the new slot while the old record still gives the position and
    // the pile. The counts and monster_list_end stay as they are; close_monster_gaps lowers the
    // end itself.
    occupant_at(m.row, m.column) = static_cast<int16_t>(to);
    for (int i = m.first_object; is_live_object_index(i); i = object_list[i].next_object)
        object_list[i].held_monster = static_cast<int16_t>(to);
    if (player->target_monster == from) player->target_monster = static_cast<int16_t>(to);
    if (player->health_bar_monster == from) player->health_bar_monster = static_cast<int16_t>(to);
    monster_list[to] = m;
    m = monster{};
}

void shrink_monster_list(int count) {
    if (!monster_list) return;
    if (count) show_message("Compacting monsters...");
    int removed = 0;
    int level_limit = compaction_first_level, distance_limit = compaction_first_distance;
    for (int pass = 0; count > 0 && removed < count && monster_count > 0 && pass < compaction_pass_limit; pass++) {
        if (!run_compaction_pass(count, level_limit, distance_limit, &removed)) return;
        // The second pass works with limits 10 and 90, so a level 8 monster at distance 92, spared
        // by the first, can now go.
        level_limit += compaction_step;
        distance_limit -= compaction_step;
    }
    close_monster_gaps();
}

void clear_monster_list() {
    // This does not go through remove_monster_by_index, so the carried objects stay and no grid is
    // redrawn.
    for (int i = monster_list ? monster_list_end - 1 : 0; i >= 1; i--) {
        monster& m = monster_list[i];
        if (!m.race) continue;
        if (monster_race* race = race_record(m.race)) {
            if (race->flags2 & mon2_PLAYER_GHOST) forget_ghost(m.race);
            lower_race_count(*race);
        }
        if (cave_monster_index && grid_on_level(m.row, m.column) && occupant_at(m.row, m.column) == i)
            occupant_at(m.row, m.column) = 0;
        m = monster{};
    }
    monster_list_end = 1;
    monster_count = 0;
    breeder_count = 0;
    choose_target_monster(0);
    track_monster_health(0);
}

void swap_grid_occupants(int row1, int column1, int row2, int column2) {
    if (!cave_monster_index || !grid_on_level(row1, column1) || !grid_on_level(row2, column2)) return;
    int16_t& first = occupant_at(row1, column1);
    int16_t& second = occupant_at(row2, column2);
    // From here on first is whoever now stands on grid 1 and second whoever now stands on grid 2.
    std::swap(first, second);
    // The player first, so that the monsters' distances count from where he now stands.
    bool player_moved = first < 0 || second < 0;
    if (second < 0) {
        player->grid_row = static_cast<int16_t>(row2);
        player->grid_column = static_cast<int16_t>(column2);
    } else if (first < 0) {
        player->grid_row = static_cast<int16_t>(row1);
        player->grid_column = static_cast<int16_t>(column1);
    }
    const struct {
        int slot, row, column;
    } arrivals[] = {{first, row1, column1}, {second, row2, column2}};
    for (const auto& a : arrivals) {
        // An empty grid's 0 and the player's -1 are not live slots and need no record changed.
        if (!is_live_monster(a.slot)) continue;
        monster_list[a.slot].row = static_cast<uint8_t>(a.row);
        monster_list[a.slot].column = static_cast<uint8_t>(a.column);
        refresh_monster_view(a.slot, true);
    }
    if (player_moved) {
        player->redraw_flags |= redraw_trap_detect;
        player->update_flags |= update_panel | update_monster_views_full | update_recompute_view;
        player->subwindow_flags |= window_overhead_map;
        // The warning needs a detected old grid and a new one not wholly inside the area, so
        // walking about outside, or deep inside, stays silent.
        if (option_on(opt_disturb_trap_detect) && (trap_detect_map[pack_grid(row1, column1)] & trap_detected) &&
            !is_inside_trap_detect_area(row2, column2)) {
            show_message("*Edge of trap detect region!*");
            disturb_player(0);
        }
    }
    redraw_grid(row1, column1);
    redraw_grid(row2, column2);
}

bool is_inside_trap_detect_area(int row, int column) {
    if (!trap_detect_map || !grid_on_level(row, column)) return false;
    for (int d = 0; d < 9; d++) {
        int y = row + adjacent_dy[d], x = column + adjacent_dx[d];
        // Walls and edge grids are passed over, so a detected corridor counts as inside even when
        // the rock beside it is unmarked.
        if (!grid_fully_inside(y, x) || (cave_flags[pack_grid(y, x)] & grid_wall)) continue;
        if (!(trap_detect_map[pack_grid(y, x)] & trap_detected)) return false;
    }
    return true;
}

bool put_player_on_grid(int row, int column) {
    // The grid the player stood on before is not cleared here; it keeps its -1 unless the caller
    // sees to it.
    if (!cave_monster_index || !grid_on_level(row, column) || occupant_at(row, column)) return false;
    player->grid_row = static_cast<int16_t>(row);
    player->grid_column = static_cast<int16_t>(column);
    occupant_at(row, column) = -1;
    return true;
}

int16_t give_object_to_monster(int slot, const object* obj) {
    if (!is_live_monster(slot) || !obj || !obj->kind || !object_list) return 0;
    monster& m = monster_list[slot];
    for (int i = m.first_object; is_live_object_index(i); i = object_list[i].next_object) {
        if (!objects_can_stack(&object_list[i], obj)) continue;
        merge_object_stacks(&object_list[i], obj);
        return static_cast<int16_t>(i);
    }
    // The monster gets a copy and obj is left alone, so a caller that moves an object must take it
    // from its old place after success.
    int16_t index = claim_object_slot();
    if (!index) return 0;
    object& held = object_list[index];
    copy_object(&held, obj);
    // A carried object has no place on the floor; it is found through held_monster and the pile,
    // where the newest comes first.
    held.y = held.x = 0;
    held.marked = 0;
    held.held_monster = static_cast<int16_t>(slot);
    held.next_object = m.first_object;
    m.first_object = index;
    return index;
}

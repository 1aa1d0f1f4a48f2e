/*
 * Plays out a single action of one monster. take_monster_turn drops monsters that cannot act, then
 * settles whether this one notices the player, wanders or only follows its goal, and those answers
 * steer the later steps. Breeding, a spell or a missile ends the action when it succeeds, whereas
 * speech costs nothing. Otherwise move_monster picks a target grid, order_step_directions turns it
 * into a step and perform_monster_step carries it out. The ranges must be set before the move,
 * since fleeing is read from min_range.
 */
#include "monsters/monster_turn.h"

#include "foundation/files.h"
#include "foundation/random.h"
#include "game/player_turn.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_hooks.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_paths.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_recovery.h"
#include "monsters/monster_step_order.h"
#include "monsters/monster_steps.h"
#include "monsters/monster_targets.h"
#include "monsters/monster_terrain.h"
#include "monsters/spell_choice.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int breeder_limit = 100;
constexpr int lore_flags1 = 0, lore_flags2 = 1;

bool own_grid_in_view(const monster& m) { return cave_flags[pack_grid(m.row, m.column)] & grid_in_view; }

bool scent_on_grid(int slot) {
    const monster& m = monster_list[slot];
    return scent_grid[layer_index(m.row, m.column)] && can_follow_scent(slot);
}

// Awake to the player: by sight, a goal or his scent; it forgets him far away with nothing to
// follow. False when it stays idle.
bool keep_active(int slot) {
    monster& m = monster_list[slot];
    const int vision = monster_vision(slot);
    // Waking and forgetting use different distances, so a monster does not flicker between them.
    // With vision 20 and a flee range of 30, and nothing to follow, one at distance 25 stays as it
    // was, active or idle.
    if (!(m.mflag & mflag_active)) {
        if (m.player_distance <= vision || has_goal_grid(slot) || scent_on_grid(slot)) m.mflag |= mflag_active;
    } else if (m.player_distance >= flee_range() && m.player_distance > vision && !has_goal_grid(slot) &&
               !scent_on_grid(slot)) {
        m.mflag &= static_cast<uint8_t>(~mflag_active);
    }
    return m.mflag & mflag_active;
}

// Monsters in the 3x3 block around the grid, the breeder itself included.
int count_crowd(int row, int column) {
    int crowd = 0;
    for (int d = 0; d < 9; d++) {
        const int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
        if (grid_on_level(r, c) && cave_monster_index[layer_index(r, c)] > 0) crowd++;
    }
    return crowd;
}

// True when a copy was placed, which ends the action.
bool try_to_breed(int slot, const monster_race& race) {
    const monster& m = monster_list[slot];
    if (!(race.flags2 & mon2_MULTIPLY) || breeder_count >= breeder_limit) return false;
    const int crowd = count_crowd(m.row, m.column);
    // The breeder counts itself, so the crowd is at least 1 and the random range is never empty.
    // Alone it breeds one time in 8, with one neighbour one in 16, with two one in 24, and with
    // three or more not at all.
    if (crowd >= 4 || random_below(8 * crowd) != 0) return false;
    if (!breed_monster(slot)) return false;
    if (monster_list[slot].visible) learn_race_flag_bits(monster_list[slot].race, lore_flags2, mon2_MULTIPLY);
    return true;
}

bool notices_player(const monster_race& race) {
    const player_record* p = player;
    const int twice_level = 2 * p->character_level;
    // The level test comes before the roll and keeps its range positive. Against a concealed
    // character of level 25, a level 20 race notices one time in 50 - 20 = 30, and a race of level
    // 50 or more always does.
    return !(p->timer_concealment && !p->ability_bytes[ability_aggravate] && race.level < twice_level &&
             random_below(twice_level - race.level) != 0);
}

// True when a line was said.
bool speak(int slot) {
    char line[80];
    // A nonzero result means no line was read; the monster stays silent and a ghost may still
    // speak in its place.
    if (pick_random_file_line("bravado.txt", line, sizeof line) != 0) return false;
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    show_message_formatted("%^s %s", name, line);
    return true;
}

// A ghost says its bones file's message once.
void ghost_speaks(int slot) {
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    show_message_formatted("%^s says: '%s'", name, ghost_speech_text);
    ghost_spoke = 1;
}

// A spell or, for archers, a missile; true when one was cast.
bool cast_if_chosen(int slot, bool innate_only) {
    const int spell = choose_monster_spell(slot, innate_only);
    if (!spell) return false;
    perform_monster_spell(slot, spell);
    return true;
}

bool try_spell(int slot, const monster_race& race, bool notices) {
    const monster& m = monster_list[slot];
    int frequency = race.spell_freq;
    if (!frequency || m.player_distance > monster_spell_range() || m.confusion_counter || !notices) return false;
    // Integer halving turns 25 percent into 12 and 1 percent into 0, which rules out casting while
    // stunned.
    if (m.stun_counter) frequency /= 2;
    return frequency && random_below(100) < frequency && cast_if_chosen(slot, false);
}

bool try_missile(int slot, const monster_race& race, bool notices) {
    const monster& m = monster_list[slot];
    // Next to the player no missile is considered; otherwise the choice is tried seven times in
    // eight.
    if (!(race.flags2 & mon2_ARCHER) || m.confusion_counter || !notices || m.player_distance <= 1) return false;
    return random_below(8) != 0 && cast_if_chosen(slot, true);
}

// RAND_25 and RAND_50 wander at random now and then; the lore learns them as they show.
bool moves_erratically(int slot, const monster_race& race) {
    const monster& m = monster_list[slot];
    const uint32_t erratic = race.flags1 & (mon1_RAND_25 | mon1_RAND_50);
    if (!erratic || m.player_distance <= 1) return false;
    // The two flags add up, so a race with both wanders 75 percent of the time. A visible monster
    // teaches them before the roll, even if it then moves straight.
    const int chance = ((erratic & mon1_RAND_25) ? 25 : 0) + ((erratic & mon1_RAND_50) ? 50 : 0);
    if (m.visible) learn_race_flag_bits(m.race, lore_flags1, erratic);
    return random_below(100) < chance;
}

// A wandering step: the first neighbour it can enter from a random start.
bool pick_wandering_grid(int slot, grid_target* target) {
    const monster& m = monster_list[slot];
    // Starting at 6, the order is 6, 7, 0 and on to 5. A chance above 0 is enough to take the
    // grid, and how a door would be opened is not asked here.
    const int start = static_cast<int>(random_below(8));
    for (int i = 0; i < 8; i++) {
        const int d = (start + i) % 8;
        const int row = m.row + adjacent_dy[d], column = m.column + adjacent_dx[d];
        if (rate_grid_entry(slot, row, column, nullptr)) {
            *target = {row, column};
            return true;
        }
    }
    return false;
}

void move_monster(int slot, const monster_race& race, bool wandering, bool goal_only) {
    const monster& m = monster_list[slot];
    grid_target target{};
    bool fleeing = false;
    // Confusion overrides both wandering and the chosen target. The random neighbour is not tested
    // for terrain, and fleeing stays false.
    if (m.confusion_counter && !(race.flags1 & mon1_NEVER_MOVE)) {
        const int d = static_cast<int>(random_below(8));
        target = {m.row + adjacent_dy[d], m.column + adjacent_dx[d]};
    } else if (!wandering) {
        if (!choose_move_target(slot, goal_only, &target, &fleeing)) return;
    } else {
        // Wandering bypasses choose_move_target, which otherwise reports fleeing, so it is worked
        // out here from the fear counter or a min_range equal to the flee range.
        fleeing = !(race.flags1 & mon1_NEVER_MOVE) && (m.min_range == flee_range() || m.fear_counter);
        if (!pick_wandering_grid(slot, &target)) return;
    }
    monster_step step{};
    if (order_step_directions(slot, target, fleeing, &step)) perform_monster_step(slot, step.row, step.column, step.bash);
}

}  // namespace

int monster_spell_range() { return option_on(opt_adult_small_device) ? 10 : 20; }

void take_monster_turn(int slot) {
    if (!is_live_monster(slot) || !race_record(monster_list[slot].race)) return;
    monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    if (m.sleep_counter || m.hold_counter) return;
    // Zero marks ranges that need computing; turn_monster_to_fight relies on this to have them
    // redone on the next turn.
    if (!m.min_range) set_monster_ranges(slot);
    if (!keep_active(slot)) return;
    if (player->health_bar_monster == slot) player->redraw_flags |= redraw_health | redraw_reserve_bar;
    if (try_to_breed(slot, race)) return;

    // Rolled once and passed on, so that spells, missiles and movement agree within the action.
    const bool notices = notices_player(race);
    // A monster that fails to notice the player but has a goal is not wandering yet: it can still
    // speak or turn erratic before it heads there.
    bool wandering = !notices && !has_goal_grid(slot);
    bool goal_only = false;
    if (!wandering) {
        // The random roll stands behind the cheaper conditions and speak comes last, so a line is
        // fetched only when it will be shown.
        const bool spoke = (race.flags2 & mon2_SPEAKING) && own_grid_in_view(m) && !m.fear_counter && one_in(16) &&
                           speak(slot);
        if (!spoke && (race.flags2 & mon2_PLAYER_GHOST) && own_grid_in_view(m) && ghost_speech_type == 1 &&
            !ghost_spoke && one_in(3))
            ghost_speaks(slot);
        // With the player noticed and the monster's grid in view, the trap_wary mark is dropped
        // one time in four.
        if (notices && own_grid_in_view(m) && random_below(4) == 0) m.mflag &= static_cast<uint8_t>(~mflag_trap_wary);
        if (try_spell(slot, race, notices) || try_missile(slot, race, notices)) return;
        wandering = moves_erratically(slot, race);
        // Without notice the player must not become the target, so the move is limited to the goal
        // grid, or to wandering if there is none.
        if (!notices && !wandering) {
            goal_only = has_goal_grid(slot);
            wandering = !goal_only;
        }
    }
    move_monster(slot, race, wandering, goal_only);
}

/*
 * Reads one key and runs the matching debug action on the player, the monsters or the level.
 * Several actions take their count, depth, race or level from player->command_argument, so it has
 * to be set before the command starts. Actions that change the character store the values first
 * and then run the pending updates or redraw the screen. The map views share one pattern:
 * mark_panel_grids draws over the panel without changing the level, the view waits, and
 * redraw_whole_map wipes the marks.
 */
#include "screens/debug_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/records.h"
#include "effects/detection.h"
#include "effects/experience.h"
#include "effects/item_magic.h"
#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "effects/target_mode.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/colour.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/player_turn.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen_text.h"
#include "monsters/monster_list.h"
#include "monsters/monster_paths.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "monsters/monster_view.h"
#include "objects/drops.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "screens/help_viewer.h"
#include "screens/screen_commands.h"
#include "screens/self_knowledge.h"
#include "screens/spoilers.h"
#include "world/flows.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "world/light_memory.h"
#include "world/map_panel.h"
#include "world/map_output.h"
#include "world/sight.h"

namespace {

constexpr int stat_low = 3, stat_high = 118;  // 18/100
constexpr int deepest_jump = 127;


// The count, with a default stored back when it replaces 0 or less.
int count_or(int fallback) {
    // The default is written into the player record as well as returned, so later readers of the
    // argument see the number that was used.
    if (player->command_argument <= 0) player->command_argument = static_cast<int16_t>(fallback);
    return player->command_argument;
}

// Checks the four flag sets first, so nothing runs when no work is waiting.
void run_pending_if_any() {
    const player_record* p = player;
    if (p->notice_flags || p->update_flags || p->redraw_flags || p->subwindow_flags) run_pending_work();
}

// Each answer is stored as soon as it is given. Cancelling a prompt ends the series but keeps the
// values already entered.
void debug_edit_character_values() {
    static const char* const stat_prompts[stat_count] = {"STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};
    player_record* p = player;
    for (int s = 0; s < stat_count; s++) {
        char prompt[24];
        std::snprintf(prompt, sizeof prompt, "%s (3-118): ", stat_prompts[s]);
        long value = 0;
        if (!debug_ask_number(prompt, p->stat_peak[s], 4, stat_low, stat_high, &value)) return;
        // The peak and the current value are set together, so the stat is not left drained.
        p->stat_peak[s] = p->stat_now[s] = static_cast<int16_t>(value);
    }
    long value = 0;
    if (!debug_ask_number("Gold: ", p->gold_pieces, 10, 0, INT32_MAX, &value)) return;
    p->gold_pieces = static_cast<int32_t>(value);
    if (!debug_ask_number("Max Experience: ", p->peak_experience, 10, 0, INT32_MAX, &value)) return;
    // Both figures are set, so the next prompt offers the new maximum as its default; a smaller
    // answer there leaves the character with drained experience.
    p->peak_experience = p->experience_points = static_cast<int32_t>(value);
    recheck_experience();
    if (!debug_ask_number("Experience: ", p->experience_points, 10, 0, INT32_MAX, &value)) return;
    p->experience_points = static_cast<int32_t>(value);
    recheck_experience();
}

// The slot is checked for a live monster before its position is read. A monster at exactly the
// radius counts as within it.
bool live_within(int slot, int radius) {
    if (!is_live_monster(slot)) return false;
    const monster& m = monster_list[slot];
    return grid_distance(player->grid_row, player->grid_column, m.row, m.column) <= radius;
}

}  // namespace

// Returns false with out untouched when the prompt is cancelled. Otherwise the number is pulled
// into low..high: for a stat, 200 becomes 118.
bool debug_ask_number(const char* prompt, long current, int width, long low, long high, long* out) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%ld", current);
    // The size passed on is one more than the width, for the terminator, but never more than the
    // buffer: width 10 gives 11, and 15 or more gives 16.
    if (!ask_text(prompt, buffer, std::min<int>(width + 1, sizeof buffer))) return false;
    char* end = nullptr;
    long value = std::strtol(buffer, &end, 10);
    // Text without a leading number counts as 0 and is then clamped, so a blank stat becomes 3 and
    // a blank depth 0.
    if (end == buffer) value = 0;
    *out = std::clamp(value, low, high);
    return true;
}

void debug_cure_all() {
    player_record* p = player;
    lift_all_curses();
    for (int stat : {stat_str, stat_int, stat_wis, stat_con, stat_dex, stat_chr}) restore_player_stat(stat);
    restore_drained_experience();
    // Run before the healing, so that the hit points are refilled after the restored stats and
    // lifted curses have been worked in.
    run_pending_if_any();
    restore_full_health();
    set_timed_slow(0);
    p->ability_bytes[ability_black_breath] = 0;
    set_food_level(14999);
    cmd_redraw_screen();
}

void debug_teleport_to_target() {
    if (!run_target_mode(2)) return;
    const int row = player->target_row, column = player->target_column;
    // The target must lie on the level before its coordinates are turned into a layer index.
    if (!grid_on_level(row, column)) return;
    const int feature = cave_feature[layer_index(row, column)];
    // Trees and rubble are let through even when their grid carries the wall flag; other wall
    // grids are refused.
    if ((cave_flags[pack_grid(row, column)] & grid_wall) && feature != feat_tree && feature != feat_rubble) {
        show_message("The square you are aiming for is impassable.");
        return;
    }
    teleport_player_to_grid(row, column, 1);
}

void debug_edit_character() {
    debug_edit_character_values();
    cmd_redraw_screen();
}

void debug_rerate_hitpoints() {
    player_record* p = player;
    // A damaged record's die of 0 counts as 1: the bounds then meet and the rating divides.
    const int die = std::max<int>(p->hit_die_size, 1);
    // Limits for the running total at the highest level. A die of 10 gives 1350 / 8 + 50 = 218 and
    // 2250 / 8 + 50 = 331, with the divisions rounded down.
    const int low = (150 * die - 150) / 8 + 50, high = (250 * die - 250) / 8 + 50;
    // Level 1 gets the whole die and each later level adds 1 to die to the total before it, so the
    // entries are running sums. The whole series is rolled again until its last entry lies within
    // the limits, both included.
    do {
        p->hit_point_rolls[1] = static_cast<int16_t>(die);
        for (int level = 2; level <= player_level_max; level++)
            p->hit_point_rolls[level] =
                static_cast<int16_t>(p->hit_point_rolls[level - 1] + random_below(die) + 1);
    } while (p->hit_point_rolls[player_level_max] < low || p->hit_point_rolls[player_level_max] > high);
    p->update_flags |= update_hit_points;
    p->redraw_flags |= redraw_hit_points;
    p->subwindow_flags |= window_character | window_character_extra;
    run_pending_work();
    // The rating compares the final total with half a die per level: a total of die *
    // player_level_max / 2 reads as 100.
    show_message_formatted("Current Life Rating is %d/100.",
                           p->hit_point_rolls[player_level_max] * 200 / (die * player_level_max));
}

void debug_jump_level() {
    player_record* p = player;
    // A positive argument skips the prompt. It is clamped below, so 200 leads to level 127.
    if (p->command_argument <= 0) {
        char prompt[40];
        std::snprintf(prompt, sizeof prompt, "Jump to level (0-%d): ", deepest_jump);
        long depth = 0;
        if (!debug_ask_number(prompt, p->current_depth, 10, 0, deepest_jump, &depth)) return;
        p->command_argument = static_cast<int16_t>(depth);
    }
    const int depth = std::clamp<int>(p->command_argument, 0, deepest_jump);
    show_message_formatted("You jump to dungeon level %d.", depth);
    // No level is built here: the depth is stored and the flag reports that the current level is
    // to be left.
    p->current_depth = static_cast<int16_t>(depth);
    p->leaving_level_flag = 1;
}

void debug_learn_all() {
    // The argument is used as it stands, without a default: 0 teaches only the kinds of level 0.
    const int level = player->command_argument;
    const int kinds = limits ? limits->object_kind_count : 0;
    // Kind 0 marks an empty object, so the walk starts at 1. Without the limits record there is
    // nothing to walk.
    for (int k = 1; k < kinds; k++) {
        if (object_kind_table[k].level > level) continue;
        // mark_kind_aware takes an object, so a blank one that carries just the kind stands in for
        // it.
        object probe{};
        probe.kind = static_cast<int16_t>(k);
        mark_kind_aware(&probe);
    }
}

// Makes count separate attempts around the player at the current depth; one that places nothing is
// not repeated.
void debug_summon_random(int count) {
    for (int i = 0; i < count; i++)
        summon_near_grid(player->grid_row, player->grid_column, false, player->current_depth, summon_any, 1);
}

void debug_summon_named(int race, bool group) {
    if (!is_monster_race(race)) return;
    const int pr = player->grid_row, pc = player->grid_column;
    // Picks up to ten random grids in the three by three block around the player, each offset
    // being -1, 0 or 1. A grid off the level, out of sight or unfit for the race uses up an
    // attempt. The first success ends the search, and ten failures end it without a message.
    for (int attempt = 0; attempt < 10; attempt++) {
        const int row = pr + static_cast<int>(random_below(3)) - 1;
        const int column = pc + static_cast<int>(random_below(3)) - 1;
        if (!grid_on_level(row, column) || !in_line_of_sight(pr, pc, row, column)) continue;
        if (!can_race_occupy_grid(race, row, column, false)) continue;
        if (place_monster_with_company(row, column, race, true, group)) return;
    }
}

// Monster slots start at 1 and monster_list_end is one past the last. Slots without a live
// monster, or beyond the radius, are skipped.
void debug_zap_monsters(int radius) {
    for (int i = 1; i < monster_list_end; i++)
        if (live_within(i, radius)) remove_monster_by_index(i);
}

void debug_unhide_monsters(int radius) {
    for (int i = 1; i < monster_list_end; i++) {
        if (!live_within(i, radius)) continue;
        repair_monster_marks = clear_monster_show_marks = 1;
        // The marks go on before the refresh, so that it works out the monster's visibility with
        // them in place.
        monster_list[i].mflag |= mflag_detected | mflag_shown;
        refresh_monster_view(i, false);
    }
}

void run_debug_command() {
    uint8_t key = 0;
    // A cancelled prompt ends the command with no message. Space and the line ends below are also
    // quiet, while other unmatched keys are reported.
    if (!ask_key("Debug Command: ", &key)) return;
    player_record* p = player;
    switch (key) {
    case ' ':
    case '\n':
    case '\r':
        break;
    case '"': run_spoiler_menu(); break;
    case '?': cmd_help(); break;
    case 'a': debug_cure_all(); break;
    case 'b': debug_teleport_to_target(); break;
    case 'c': debug_create_object(); break;
    case 'C': debug_create_artifact(); break;
    case 'd': detect_nearby_everything(255, false); break;
    case 'e': debug_edit_character(); break;
    case 'f': prompt_fully_identify_item(); break;
    // This and 'v' make the same call and differ only in the last argument; without a count each
    // makes one object.
    case 'g': create_reward_objects(p->grid_row, p->grid_column, count_or(1), false); break;
    case 'h': debug_rerate_hitpoints(); break;
    case 'i': prompt_identify_item(); break;
    case 'j': debug_jump_level(); break;
    case 'k': show_self_knowledge(true); break;
    case 'l': debug_learn_all(); break;
    case 'm': map_surroundings(p->grid_row, p->grid_column, false); break;
    // The argument is the race number itself; debug_summon_named ignores a number that is no
    // monster race.
    case 'n': debug_summon_named(p->command_argument, true); break;
    case 'o': debug_play_with_object(); break;
    case 'p': teleport_player_random(10, 1); break;
    case 'q': debug_query_grid(); break;
    case 's': debug_summon_random(count_or(1)); break;
    case 't': teleport_player_random(100, 1); break;
    case 'u': debug_unhide_monsters(count_or(255)); break;
    case 'v': create_reward_objects(p->grid_row, p->grid_column, count_or(1), true); break;
    case 'w': light_whole_level(true); break;
    case 'x':
        // Without a count, the amount is the present experience plus one: 500 asks for 501 more.
        // The extra one keeps the amount above zero for a character with none.
        gain_experience(p->command_argument > 0 ? p->command_argument : p->experience_points + 1);
        break;
    // Without a count, the radius is 10 with the small device option and 20 otherwise.
    case 'z': debug_zap_monsters(count_or(option_on(opt_adult_small_device) ? 10 : 20)); break;
    case '_': debug_show_scent_noise(); break;
    default:
        show_message("That is not a valid debug command.");
        break;
    }
}

namespace {

// Draws a mark on every panel grid the test picks: the at sign on the player's grid, else
// the glyph the draw hook gives (a zero character skips the grid).
template <typename Mark>
void mark_panel_grids(Mark mark) {
    // One geometry serves the whole sweep, so the visibility test and the screen positions agree.
    const map_geometry g = current_map_geometry();
    for (int row = panel_first_row; row <= panel_last_row; row++)
        for (int column = panel_first_col; column <= panel_last_col; column++) {
            if (!grid_on_panel(g, row, column)) continue;
            uint8_t colour = colour_white;
            // The test runs before the at sign is put in, so the player's grid is drawn only if it
            // passes, and in the colour the test chose.
            char character = mark(row, column, &colour);
            if (!character) continue;
            if (row == player->grid_row && column == player->grid_column) character = '@';
            term_draw_cell(grid_screen_column(g, column), grid_screen_row(g, row), colour, character);
        }
}

// The redraw is carried out at once instead of waiting for the next round of pending work, so the
// marks are gone when this returns.
void redraw_whole_map() {
    player->redraw_flags |= redraw_map;
    process_redraw_flags();
}

// A title on the top line, then a key.
void show_title_and_wait(const char* title) {
    erase_and_draw_white_text(title, 0, 0);
    term_event event{};
    read_input_event(&event);
}

// Bands of ten, tested from the youngest up, so the first match decides: 25 is green. Age 60 has a
// colour of its own, and anything older is dark.
uint8_t scent_colour(int age) {
    if (age < 10) return colour_blue;
    if (age < 20) return colour_light_blue;
    if (age < 30) return colour_green;
    if (age < 40) return colour_light_green;
    if (age < 50) return colour_yellow;
    if (age < 60) return colour_orange;
    if (age == 60) return colour_light_red;
    return colour_light_dark;
}

void show_scent_ages() {
    mark_panel_grids([](int row, int column, uint8_t* colour) -> char {
        const int age = read_scent_age(row, column);
        // A negative age leaves the grid unmarked. The digit shows only the units and the colour
        // supplies the tens: 37 is a light green 7.
        if (age < 0) return 0;
        *colour = scent_colour(age);
        return static_cast<char>('0' + age % 10);
    });
    show_title_and_wait("Scent ages");
}

// The neighbour (down, up, right, left, then the diagonals) with the lowest stamp that is
// above zero and below the grid's own: its keypad digit; '5' when none is lower.
char noise_direction(int row, int column) {
    const int own = noise_flow_grid[layer_index(row, column)];
    // Starting from the grid's own stamp means that only a strictly lower neighbour can win. Among
    // equals the first one tried stays, so with two neighbours at 19 the straight direction beats
    // the diagonal.
    int best = own, best_direction = 5;
    for (int d = 0; d < 8; d++) {
        const int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
        // Grids on the level's edge have neighbours outside it, which must not be looked up.
        if (!grid_on_level(r, c)) continue;
        const int stamp = noise_flow_grid[layer_index(r, c)];
        if (stamp && stamp < best) {
            best = stamp;
            best_direction = keypad_direction_of(adjacent_dy[d], adjacent_dx[d]);
        }
    }
    return static_cast<char>('0' + best_direction);
}

void show_noise_directions() {
    mark_panel_grids([](int row, int column, uint8_t* colour) -> char {
        // A stamp of 0 gets no mark. Among the marked grids, yellow picks out those with no lower
        // neighbour to move to.
        if (!noise_flow_grid[layer_index(row, column)]) return 0;
        const char digit = noise_direction(row, column);
        *colour = digit == '5' ? colour_yellow : colour_light_blue;
        return digit;
    });
    show_title_and_wait("Directions given to advancing monsters using noise info");
}

// One stamp value's grids; false when Escape stops the walk.
bool show_noise_stamp(int value, const char* title) {
    mark_panel_grids([value](int row, int column, uint8_t* colour) -> char {
        if (noise_flow_grid[layer_index(row, column)] != value) return 0;
        *colour = colour_yellow;
        // Walls can carry the stamp too, and are told apart by their glyph.
        return (cave_flags[pack_grid(row, column)] & grid_wall) ? '#' : '*';
    });
    erase_and_draw_white_text(title, 0, 0);
    term_event event{};
    read_input_event(&event);
    // The map is restored before the return, even on Escape, so the marks of one stamp never mix
    // with those of the next.
    redraw_whole_map();
    return event.key != key_escape;
}

void walk_noise_stamps() {
    if (!show_noise_stamp(0, "Grids with no scent")) return;
    if (!show_noise_stamp(255, "Specially marked grids")) return;
    // The stamps 0 and 255 have had their own screens, so the walk covers the values between. It
    // starts two below the flow clock, but not below 1: a clock of 100 shows 98 to 145, and one
    // above 147 shows none.
    for (int value = std::max(noise_flow_clock - 2, 1); value <= 145; value++) {
        char title[32];
        std::snprintf(title, sizeof title, "Depth %d: ", value);
        if (!show_noise_stamp(value, title)) return;
    }
}

}  // namespace

void debug_query_grid() {
    uint8_t key = 0;
    if (!ask_key("Debug Command Query: ", &key)) return;
    // Two keys share each flag bit, and half the position gives the bit: 's' is at position 9, so
    // bit 4, value 16; 'w' at 15 gives bit 7, value 128. A key not listed leaves the flag at 0.
    static const char keys[] = "0m1g2i3r4s5v6t7w";
    uint8_t flag = 0;
    for (int i = 0; keys[i]; i++)
        if (keys[i] == key) flag = static_cast<uint8_t>(1u << (i / 2));
    mark_panel_grids([flag](int row, int column, uint8_t* colour) -> char {
        const uint8_t flags = cave_flags[pack_grid(row, column)];
        // With a flag, the grids that carry it are marked; with none, those that are not
        // remembered.
        if (flag ? !(flags & flag) : (flags & grid_remembered)) return 0;
        const bool wall = flags & grid_wall;
        *colour = wall ? colour_red : colour_yellow;
        return wall ? '#' : '*';
    });
    show_message("Press any key.");
    // The marks stay on the map until the flush returns, and the redraw then removes them.
    flush_message_line();
    redraw_whole_map();
}

void debug_show_scent_noise() {
    uint8_t key = 0;
    if (ask_key("Press 'S' for scent, 'N' for noise info: ", &key)) {
        if (key == 'S') {
            show_scent_ages();
        } else if (key == 'N') {
            uint8_t how = 0;
            // Only 'D' is tested, so any other key given here leads to the stamp walk. The first
            // prompt differs: a key other than 'S' or 'N' shows nothing.
            if (ask_key("Press 'D' for direction of flow, 'C' for actual cost values: ", &how)) {
                if (how == 'D')
                    show_noise_directions();
                else
                    walk_noise_stamps();
            }
        }
    }
    // Reached after a view and after a cancelled prompt alike, so the top line and the map are
    // cleaned up on each path.
    erase_and_draw_white_text("", 0, 0);
    redraw_whole_map();
}

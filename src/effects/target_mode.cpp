/*
 * Lets the player step over the map, reads out what each grid holds and picks a monster or grid as
 * the target. run_target_mode is the main loop: it collects the interesting grids of the panel
 * into a shared list sorted by distance, then shows one grid at a time through describe_grid,
 * which waits for input and returns the event that ended it. That event moves along the list,
 * moves a free cursor, scrolls the panel or sets the target. The list covers just the current
 * panel, so it has to be collected again after each scroll. In targeting mode a path is drawn
 * before each description and taken off before the event is acted on.
 */
#include "effects/target_mode.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "data/object_records.h"
#include "data/record_cache.h"
#include "effects/directions.h"
#include "effects/targeting.h"
#include "monsters/monster_recall.h"
#include "game/tracking.h"
#include "interface/command_input.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/pref_targets.h"
#include "interface/screen_text.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/sight.h"

// The number of list entries in use. Each collection sets it, and run_target_mode puts it back to
// 0 when it ends.
int temp_grid_count = 0;

namespace {

// One buffer holds both coordinates: rows in the first view_grid_capacity bytes, columns in the
// bytes after them. Entry i of both belongs to the same grid, and a coordinate has to fit in 8
// bits.
uint8_t* list_rows() { return temp_grid_list; }
uint8_t* list_columns() { return temp_grid_list + view_grid_capacity; }

// Above every look distance between two grids of the level (65 + 2 * 197).
constexpr int look_distance_limit = 460;

// Twice the longer axis plus the shorter one: 3 rows and 5 columns apart gives 3 + 2 * 5 = 13. The
// value only serves to compare grids and is not a count of steps.
int look_distance(int row1, int column1, int row2, int column2) {
    const int dy = std::abs(row1 - row2), dx = std::abs(column1 - column2);
    return std::min(dy, dx) + 2 * std::max(dy, dx);
}

// A tap may come as a pointer event or as the key code key_tap. Callers test for it before they
// read the key as a command.
bool is_tap(const term_event& event) { return (event.kind & event_pointer) || event.key == key_tap; }
bool is_return(const term_event& e) { return !is_tap(e) && (e.key == '\r' || e.key == '\n'); }

// Must not exceed target_path_limit, which sizes the path and cell buffers in run_target_mode.
int path_range() { return option_on(opt_adult_small_device) ? 10 : 20; }

// Objects the player has not noticed or has squelched are passed over, so they neither make a grid
// interesting nor get described.
bool marked_floor_object(const object& obj) { return obj.marked && !object_is_squelched(&obj); }

// Returns 0 for a grid off the level, an empty one, the player's own (a negative occupant) and a
// monster that is not visible. A result above 0 can index monster_list directly.
int visible_monster_at(int row, int column) {
    if (!grid_on_level(row, column)) return 0;
    const int who = cave_monster_index[layer_index(row, column)];
    return who > 0 && monster_list[who].visible ? who : 0;
}

// The flags have to be raised before handle_pending_updates, which acts on what is pending at that
// moment.
void refresh_map_after_mode() {
    player->update_flags |= update_monster_views;
    player->redraw_flags |= redraw_map;
    player->subwindow_flags |= window_overhead_map;
    handle_pending_updates();
}

// Shows the text on the prompt line with the cursor on the grid and reads one event.
term_event show_and_read(const char* text, int row, int column) {
    // The text goes out before the cursor is placed, so the cursor rests on the grid while input
    // is awaited. For a grid off the panel it is not moved there.
    erase_and_draw_white_text(text, 0, 0);
    const map_geometry g = current_map_geometry();
    if (grid_on_panel(g, row, column)) term_move_cursor(grid_screen_column(g, column), grid_screen_row(g, row));
    term_event event{};
    read_input_event(&event);
    return event;
}

// The path picture of a grid.
int path_picture(int row, int column) {
    // The first match wins: a visible monster hides an object, and an object hides the terrain.
    if (visible_monster_at(row, column)) return 12;
    for (int i = cave_object_index[layer_index(row, column)]; i; i = object_list[i].next_object)
        if (object_list[i].marked) return 11;
    const uint8_t flags = cave_flags[pack_grid(row, column)];
    // An unremembered grid gets the same picture whether it is a wall or not, so the path tells
    // the player nothing he has not learnt.
    if (!(flags & grid_remembered)) return 8;
    return (flags & grid_wall) ? 6 : 1;
}

const char* article_for(const char* name) {
    // strchr also finds the terminating zero of the vowel string, so the test of name[0] is needed
    // to give an empty name "a ".
    return std::strchr("aeiouAEIOU", name[0]) && name[0] ? "an " : "a ";
}

}  // namespace

// Decides whether a grid is worth a stop. The player's own grid qualifies even while he
// hallucinates, which rules out all others. After that a visible monster, a noticed object or
// remembered terrain from the listed feature ranges is enough. The bounds test comes first because
// the layers are indexed without further checks.
bool is_interesting_grid(int row, int column) {
    if (row >= level_height || column >= level_width || row < 0 || column < 0) return false;
    if (row == player->grid_row && column == player->grid_column) return true;
    if (player->timer_hallucination > 0) return false;
    if (visible_monster_at(row, column)) return true;
    for (int i = cave_object_index[layer_index(row, column)]; i; i = object_list[i].next_object)
        if (marked_floor_object(object_list[i])) return true;
    if (!(cave_flags[pack_grid(row, column)] & grid_remembered)) return false;
    const int f = cave_feature[layer_index(row, column)];
    return (f >= 3 && f <= 7) || (f >= 16 && f <= 47) || f == 49 || f == 54 || f == 55 || (f >= 64 && f <= 72);
}

// Scans the panel row by row, filters the grids, sorts them by distance from the player and stores
// the count. The scan stops at view_grid_capacity entries, the size of each half of the list.
int collect_interesting_grids(int flags) {
    uint8_t* rows = list_rows();
    uint8_t* columns = list_columns();
    int n = 0;
    const bool expand = option_on(opt_expand_look);
    const int pr = player->grid_row, pc = player->grid_column;
    for (int row = panel_first_row; row <= panel_last_row && n < view_grid_capacity; row++) {
        for (int column = panel_first_col; column <= panel_last_col && n < view_grid_capacity; column++) {
            if (!grid_on_level(row, column)) continue;
            if (!expand && !(cave_flags[pack_grid(row, column)] & grid_in_view)) continue;
            if (!is_interesting_grid(row, column)) continue;
            // In targeting mode being interesting is not enough: a grid with only an object or a
            // door is dropped here.
            if ((flags & target_mode_targeting) &&
                !is_targetable_monster(cave_monster_index[layer_index(row, column)]))
                continue;
            rows[n] = static_cast<uint8_t>(row);
            columns[n] = static_cast<uint8_t>(column);
            n++;
        }
    }
    // A counting sort by look distance: equal distances keep panel order.
    static uint16_t keys[view_grid_capacity];
    static uint8_t sorted_rows[view_grid_capacity], sorted_columns[view_grid_capacity];
    static int key_starts[look_distance_limit + 1];
    // The table is static and still holds the last call's positions, so it has to be cleared each
    // time.
    std::fill(std::begin(key_starts), std::end(key_starts), 0);
    for (int i = 0; i < n; i++) {
        keys[i] = static_cast<uint16_t>(std::min(look_distance(rows[i], columns[i], pr, pc), look_distance_limit - 1));
        // Counting one slot higher makes the running sum give, for each key, the number of grids
        // with smaller keys, which is that key's first place. Keys 3, 1, 3 put 1 in slot 2 and 2
        // in slot 4; after the sum key 1 starts at 0 and key 3 at 1. The largest key is 459, so
        // slot 460 has to exist.
        key_starts[keys[i] + 1]++;
    }
    for (int k = 1; k <= look_distance_limit; k++) key_starts[k] += key_starts[k - 1];
    for (int i = 0; i < n; i++) {
        // The start moves up after each use, so the next grid with the same key goes right behind
        // this one.
        const int at = key_starts[keys[i]]++;
        sorted_rows[at] = rows[i];
        sorted_columns[at] = columns[i];
    }
    std::copy(sorted_rows, sorted_rows + n, rows);
    std::copy(sorted_columns, sorted_columns + n, columns);
    temp_grid_count = n;
    return n;
}

// Looks for the nearest listed grid on the side the step points to. A diagonal step accepts the
// open quadrant, with both axes strictly ahead. A straight step accepts a wedge of 45 degrees to
// each side, edges included: going right from (10, 10), grid (12, 13) passes with distance 8,
// while (14, 12) fails because it lies further down than across.
int find_grid_in_direction(int row, int column, int dy, int dx) {
    const uint8_t* rows = list_rows();
    const uint8_t* columns = list_columns();
    int best = -1, best_distance = 0;
    for (int i = 0; i < temp_grid_count; i++) {
        const int ry = rows[i] - row, rx = columns[i] - column;
        if (dx && (rx * dx <= 0)) continue;
        if (dy && (ry * dy <= 0)) continue;
        if (!dx && dy && std::abs(ry) < std::abs(rx)) continue;
        if (!dy && dx && std::abs(rx) < std::abs(ry)) continue;
        const int d = look_distance(rows[i], columns[i], row, column);
        // The strict comparison keeps the earlier entry on a tie, which is the one no further from
        // the player when the list is sorted around him.
        if (best < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// Turns hit points into one of five levels and picks the word from a table by screen size and kind
// of monster. The result points to a string literal, so the caller need not copy or free it.
const char* describe_monster_health(int monster) {
    const ::monster& m = monster_list[monster];
    const monster_race* race = race_record(m.race);
    bool damaged = false;
    if (race) {
        damaged = (race->flags3 & (mon3_UNDEAD | mon3_DEMON)) || std::strchr("Egv", race->default_char);
    }
    int level = 4;
    // Level 4 means no loss at all: 59 of 60 points is 98 percent and already level 3. With 7 of
    // 30 the integer division gives 23, so level 1, "badly wounded". The test of the maximum
    // prevents a division by zero.
    if (m.hit_points < m.max_hit_points) {
        const int pct = m.max_hit_points > 0 ? m.hit_points * 100 / m.max_hit_points : 0;
        level = pct >= 60 ? 3 : pct >= 25 ? 2 : pct >= 10 ? 1 : 0;
    }
    static const char* const long_words[2][5] = {
        {"almost dead", "badly wounded", "wounded", "somewhat wounded", "unhurt"},
        {"almost destroyed", "badly damaged", "damaged", "somewhat damaged", "undamaged"}};
    static const char* const short_words[2][5] = {{"aldd", "bdwd", "wnd", "slwd", "unht"},
                                                  {"aldd", "bddm", "dmg", "sldm", "undm"}};
    return (small_screen_flag ? short_words : long_words)[damaged ? 1 : 0][level];
}

// "a cave spider" becomes "a cs". A character that is neither letter nor space is kept and ends
// the word, so the letter after it is kept too: a later word "orc's" gives "o's".
void squeeze_text(char* text) {
    char out[80];
    int n = 0;
    bool first_word = true, space_kept = false, in_word = false;
    for (const char* p = text; *p && n < 79; p++) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (ch == ' ') {
            if (first_word && !space_kept) {
                out[n++] = ' ';
                space_kept = true;
            }
            first_word = false;
            in_word = false;
        } else if (std::isalpha(ch)) {
            if (first_word || !in_word) out[n++] = static_cast<char>(ch);
            in_word = true;
        } else {
            out[n++] = static_cast<char>(ch);
            in_word = false;
        }
    }
    out[n] = 0;
    // The result is never longer than the input, so writing it back with its terminator fits the
    // caller's buffer.
    std::memcpy(text, out, n + 1);
}

// Saves each cell of the path, then covers it with the picture of what the player knows about that
// grid. The returned count includes leading grids off the panel, so that index i means the same
// grid in all three arrays. With 2 grids off the panel, 3 on it and 1 beyond, it is 5. The arrays
// need room for target_path_limit entries.
int draw_target_path(uint16_t* path, uint8_t* saved_chars, uint8_t* saved_colours, int from_row, int from_column,
                     int to_row, int to_column) {
    const int count = trace_projection_path(path, target_path_limit, path_range(), from_row, from_column, to_row,
                                            to_column, proj_through);
    const map_geometry g = current_map_geometry();
    bool drawn = false;
    int kept = 0;
    for (int i = 0; i < count; i++) {
        const int row = packed_row(path[i]), column = packed_column(path[i]);
        if (!grid_on_panel(g, row, column)) {
            // Once the path has been on the panel, the first grid outside ends it. Before that,
            // outside grids are skipped, as the source itself may be off the panel.
            if (drawn) break;
            saved_chars[i] = saved_colours[i] = 0;
            kept = i + 1;
            continue;
        }
        const int x = grid_screen_column(g, column), y = grid_screen_row(g, row);
        // The cell must be read before it is overwritten, or there would be nothing to restore.
        term_query_cell(x, y, &saved_colours[i], &saved_chars[i]);
        const int picture = path_picture(row, column);
        term_put_char_at(x, y, special_glyph_attrs[picture], static_cast<char>(special_glyph_chars[picture]));
        drawn = true;
        kept = i + 1;
    }
    return kept;
}

// Has to run while the panel is the same as when the path was drawn, since the screen positions
// are worked out again from it. The grids skipped in drawing are skipped here by the same panel
// test.
void restore_path_cells(int count, const uint16_t* path, const uint8_t* saved_chars, const uint8_t* saved_colours) {
    const map_geometry g = current_map_geometry();
    for (int i = 0; i < count; i++) {
        const int row = packed_row(path[i]), column = packed_column(path[i]);
        if (!grid_on_panel(g, row, column)) continue;
        term_put_char_at(grid_screen_column(g, column), grid_screen_row(g, row), saved_colours[i],
                         static_cast<char>(saved_chars[i]));
    }
    term_refresh();
}

// Describes a grid in stages: monster, what it carries, floor objects, terrain. Each stage waits
// for an event. Return goes on to the next stage, and so does space when target_mode_looking is
// set; otherwise the event goes back to the caller. Return at the terrain starts over from the
// top. The variables opening and preposition carry the sentence from stage to stage, so "You see"
// can turn into "She is carrying" and then "She is on".
term_event describe_grid(int row, int column, int flags, const char* key_help) {
    char text[240];
    char name[object_name_size];
    term_event event{};
    const bool on_player = row == player->grid_row && column == player->grid_column;
    for (;;) {
        const char* opening = on_player ? "You are " : "You see ";
        const char* preposition = on_player ? "on " : "";
        bool described = false;
        // While hallucinating the player gets the same words for whatever is there, and the real
        // contents are not looked at.
        if (player->timer_hallucination > 0) {
            std::snprintf(text, sizeof text, "%s%s%s%s [%s]", opening, preposition, "something strange", "", key_help);
            event = show_and_read(text, row, column);
            if (is_return(event)) continue;
            return event;
        }
        const int who = visible_monster_at(row, column);
        bool restart = false;
        if (who) {
            char monster_name[monster_name_size];
            format_monster_name(monster_name, who, name_indefinite_visible);
            if (small_screen_flag) squeeze_text(monster_name);
            // Tracking is set and the pending updates are run before the prompt, because the
            // prompt then blocks until there is input.
            track_monster_race(monster_list[who].race);
            track_monster_health(who);
            handle_pending_updates();
            bool recall = false;
            for (;;) {
                std::snprintf(text, sizeof text, "%s%s%s (%s) [r,%s]", opening, preposition, monster_name,
                              describe_monster_health(who), key_help);
                // The recall is drawn over a pushed screen and the prompt is written again on top.
                // The screen is popped as soon as the event is read, so each way out of the loop
                // leaves the map as it was.
                if (recall) {
                    term_push_screen();
                    show_monster_recall(monster_list[who].race);
                    std::snprintf(text, sizeof text, "%s%s%s (%s)  [r,%s]", opening, preposition, monster_name,
                                  describe_monster_health(who), key_help);
                    event = show_and_read(text, row, column);
                    term_pop_screen();
                } else {
                    event = show_and_read(text, row, column);
                }
                int tr = -1, tc = -1;
                // While targeting, a tap on the monster picks it instead.
                const bool tap_here = is_tap(event) && !(flags & target_mode_targeting) &&
                                      grid_from_tap(event, &tr, &tc) && tr == row && tc == column;
                // Toggles the recall and asks again, so a second "r" or tap shows the plain
                // prompt.
                if ((!is_tap(event) && event.key == 'r') || tap_here) {
                    recall = !recall;
                    continue;
                }
                break;
            }
            const bool go_on = is_return(event) || (!is_tap(event) && event.key == ' ' && (flags & target_mode_looking));
            if (!go_on) return event;
            // From here on plain terrain (feature 2 or below) is left out, as the grid has already
            // been described.
            described = true;
            const monster_race* race = race_record(monster_list[who].race);
            const char* pronoun = "It is ";
            if (race && (race->flags1 & mon1_FEMALE)) pronoun = "She is ";
            else if (race && (race->flags1 & mon1_MALE)) pronoun = "He is ";
            opening = pronoun;
            bool first = true;
            for (int i = monster_list[who].first_object; i; i = object_list[i].next_object) {
                describe_object(name, &object_list[i], true, name_mode_full);
                std::snprintf(text, sizeof text, "%s%s%s [%s]", opening, first ? "carrying " : "also carrying ", name,
                              key_help);
                first = false;
                event = show_and_read(text, row, column);
                const bool next = is_return(event) || (!is_tap(event) && event.key == ' ' && (flags & target_mode_looking));
                if (!next) return event;
            }
            preposition = "on ";
        }
        (void)restart;
        // The floor pile.
        int listed[23];
        int listed_count = 0;
        int marked = 0;
        // Counted first, so that a grid with only squelched or unnoticed objects goes straight on
        // to the terrain.
        for (int i = cave_object_index[layer_index(row, column)]; i; i = object_list[i].next_object)
            if (marked_floor_object(object_list[i])) marked++;
        if (marked) {
            collect_floor_items(listed, &listed_count, row, column, 0);
            // A single item ends the description: whatever event follows goes to the caller, and
            // the terrain below is not named.
            if (listed_count == 1) {
                describe_object(name, &object_list[listed[0]], true, name_mode_full);
                std::snprintf(text, sizeof text, "%s%s%s [%s]", opening, preposition, name, key_help);
                return show_and_read(text, row, column);
            }
            if (listed_count > 1) {
                const uint8_t list_key = option_on(opt_rogue_like_commands) ? 'x' : 'l';
                for (;;) {
                    std::snprintf(text, sizeof text, "%s%s%sa pile of %d items [%c,%s]", opening, preposition, "",
                                  listed_count, list_key, key_help);
                    event = show_and_read(text, row, column);
                    // The list key, space, "*" and "?" open the pile, and any key closes it and
                    // brings this prompt back. Other input leaves for the caller.
                    if (is_tap(event) || (event.key != list_key && event.key != ' ' && event.key != '*' && event.key != '?'))
                        return event;
                    term_push_screen();
                    list_floor_for_prompt(listed, listed_count, true);
                    erase_and_draw_white_text("Hit any key to continue", 0, 0);
                    term_event any{};
                    read_input_event(&any);
                    term_pop_screen();
                }
            }
            for (int i = cave_object_index[layer_index(row, column)]; i; i = object_list[i].next_object) {
                if (!marked_floor_object(object_list[i])) continue;
                describe_object(name, &object_list[i], true, name_mode_full);
                std::snprintf(text, sizeof text, "%s%s%s [%s]", opening, preposition, name, key_help);
                event = show_and_read(text, row, column);
                const bool next = is_return(event) || (!is_tap(event) && event.key == ' ' && (flags & target_mode_looking));
                if (!next) return event;
                opening = object_list[i].number > 1 ? "They are " : "It is ";
                preposition = "on ";
            }
            described = true;
        }
        // The terrain.
        const uint8_t grid_flags = cave_flags[pack_grid(row, column)];
        // Terrain that is neither remembered nor seen counts as feature 0, "unknown grid". Known
        // terrain is named by its mimic, so a feature that passes for another is described as what
        // it looks like.
        const int feature = (grid_flags & (grid_remembered | grid_seen))
                                ? terrain_table[cave_feature[layer_index(row, column)]].mimic
                                : 0;
        if (!described || feature > 2) {
            // Only an existing preposition is changed: "You are on" becomes "You are in", while
            // "You see" stays without one.
            if (preposition[0] && feature > 31) preposition = "in ";
            const char* feature_name =
                feature ? get_record_name(data_terrain, terrain_table[feature].name) : "unknown grid";
            const char* article = (feature >= 8 && feature <= 10)   ? ""
                                  : (feature >= 64 && feature <= 72) ? "the entrance to the "
                                                                     : article_for(feature_name);
            std::snprintf(text, sizeof text, "%s%s%s%s [%s]", opening, preposition, article, feature_name, key_help);
            event = show_and_read(text, row, column);
            if (is_return(event)) continue;
            return event;
        }
        // Reached when the terrain was left out. Return repeats the description; a space goes to
        // the caller, which moves to the next grid.
        if (is_return(event)) continue;
        return event;
    }
}

// Each round shows one grid, either the current list entry or the free cursor, and acts on one
// event. The old target is cleared first, so leaving without a choice ends with no target set. The
// variable current is an index into the list and has to be set anew whenever the list is collected
// again.
bool run_target_mode(int flags) {
    player->target_is_set = 0;
    player->target_monster = 0;
    player->target_row = 0;
    player->target_column = 0;
    uint16_t path[target_path_limit];
    uint8_t saved_chars[target_path_limit], saved_colours[target_path_limit];
    const bool targeting = flags & target_mode_targeting;
    bool free_mode = flags & target_mode_free;
    int current = 0;
    int cursor_row = player->grid_row, cursor_column = player->grid_column;
    collect_interesting_grids(flags);
    bool done = false;
    while (!done) {
        // An empty list falls through to the free cursor even though free_mode stays false. If a
        // later scroll collects some grids, the next round returns to the list.
        if (!free_mode && temp_grid_count > 0) {
            const int row = list_rows()[current], column = list_columns()[current];
            const int who = cave_monster_index[layer_index(row, column)];
            const bool targetable = is_targetable_monster(who);
            const char* help = targetable ? "q,t,p,o,+,-,<dir>, ESC" : "q,p,o,+,-,<dir>, ESC";
            int kept = 0;
            if (targeting) kept = draw_target_path(path, saved_chars, saved_colours, player->grid_row,
                                                   player->grid_column, row, column);
            const term_event event = describe_grid(row, column, flags, help);
            // The path must come off before the event is handled, because handling it may scroll
            // the panel and the saved cells would then land in the wrong places.
            restore_path_cells(kept, path, saved_chars, saved_colours);
            if (is_tap(event)) {
                int tr, tc;
                // A tap on the prompt line leaves the mode.
                if (event.row == 0) {
                    done = true;
                } else if (grid_from_tap(event, &tr, &tc)) {
                    if (targeting) {
                        // While targeting, the tapped grid counts and not the listed one. It is
                        // checked against the level before it is used as an index.
                        const int tapped = grid_on_level(tr, tc) ? cave_monster_index[layer_index(tr, tc)] : 0;
                        if (is_targetable_monster(tapped)) {
                            track_monster_health(tapped);
                            choose_target_monster(tapped);
                            done = true;
                        } else {
                            ring_error_bell("Illegal target!");
                        }
                    } else {
                        // When only looking, a tap turns to the free cursor at the tapped grid.
                        free_mode = true;
                        cursor_row = tr;
                        cursor_column = tc;
                    }
                }
                continue;
            }
            switch (event.key) {
            case key_escape:
            case 'q':
                done = true;
                break;
            case ' ':
            case '*':
            case '+':
                // Past the last entry the list wraps under opt_expand_list, and otherwise the mode
                // ends. With 3 grids, current goes from 2 to 3 and then to 0.
                if (++current >= temp_grid_count) {
                    if (option_on(opt_expand_list)) current = 0;
                    else done = true;
                }
                break;
            case '-':
                if (--current < 0) {
                    if (option_on(opt_expand_list)) current = temp_grid_count - 1;
                    else done = true;
                }
                break;
            case 't':
            case '5':
            case '0':
            case '.':
                // Without the targeting flag these keys do nothing here.
                if (!targeting) break;
                if (targetable) {
                    track_monster_health(who);
                    choose_target_monster(who);
                    done = true;
                } else {
                    ring_error_bell("Illegal target!");
                }
                break;
            case 'm':
                break;
            case 'p':
                free_mode = true;
                cursor_row = player->grid_row;
                cursor_column = player->grid_column;
                break;
            case 'o':
                free_mode = true;
                cursor_row = row;
                cursor_column = column;
                break;
            default: {
                const int d = direction_from_key(event.key);
                if (!d) {
                    ring_error_bell("Illegal command for target mode!");
                    break;
                }
                // The panel corner is kept because the search below may scroll several times and
                // still find nothing.
                const int saved_first_row = panel_first_row, saved_first_col = panel_first_col;
                int found = find_grid_in_direction(row, column, direction_dy[d], direction_dx[d]);
                // Each scroll replaces the list, so the search runs again on the new panel until
                // it finds a grid or the panel does not scroll.
                while (found < 0 && scroll_map_panel(direction_dy[d], direction_dx[d])) {
                    collect_interesting_grids(flags);
                    found = find_grid_in_direction(row, column, direction_dy[d], direction_dx[d]);
                }
                if (found >= 0) {
                    current = found;
                } else {
                    // Nothing was found, so the old view comes back. The corner is set first, then
                    // the panel size, the map and the list, each of which depends on the step
                    // before.
                    if (panel_first_row != saved_first_row || panel_first_col != saved_first_col) {
                        panel_first_row = static_cast<int16_t>(saved_first_row);
                        panel_first_col = static_cast<int16_t>(saved_first_col);
                        compute_panel_size();
                        refresh_map_after_mode();
                        collect_interesting_grids(flags);
                    }
                    // The current grid stays: find it again in the list.
                    for (int i = 0; i < temp_grid_count; i++)
                        if (list_rows()[i] == row && list_columns()[i] == column) current = i;
                }
                break;
            }
            }
            continue;
        }
        // Free mode.
        int kept = 0;
        if (targeting) kept = draw_target_path(path, saved_chars, saved_colours, player->grid_row, player->grid_column,
                                               cursor_row, cursor_column);
        // Space steps through everything on the grid here, whatever mode was asked for.
        const term_event event = describe_grid(cursor_row, cursor_column, flags | target_mode_looking,
                                               "q,t,p,m,+,-,<dir>, ESC");
        restore_path_cells(kept, path, saved_chars, saved_colours);
        if (is_tap(event)) {
            int tr, tc;
            if (event.row == 0) {
                done = true;
            } else if (grid_from_tap(event, &tr, &tc)) {
                // The first tap moves the cursor, and a second one on the same grid picks it.
                if (tr == cursor_row && tc == cursor_column) {
                    choose_target_grid(tr, tc);
                    done = true;
                } else {
                    cursor_row = tr;
                    cursor_column = tc;
                }
            }
            continue;
        }
        switch (event.key) {
        case key_escape:
        case 'q':
            done = true;
            break;
        case '5':
        case '0':
        case 't':
            // Targets the place itself, so no monster need be there.
            choose_target_grid(cursor_row, cursor_column);
            done = true;
            break;
        case 'p':
            cursor_row = player->grid_row;
            cursor_column = player->grid_column;
            break;
        case 'm':
            // The free cursor may have scrolled the panel, so the list is collected again and
            // starts at its nearest grid.
            free_mode = false;
            current = 0;
            collect_interesting_grids(flags);
            break;
        case ' ':
        case '*':
        case '+':
        case '-':
        case 'o':
            break;
        default: {
            const int d = direction_from_key(event.key);
            if (!d) {
                ring_error_bell("Illegal command for target mode!");
                break;
            }
            int dy = direction_dy[d], dx = direction_dx[d];
            // At depth 0 permanent walls stop the cursor. Each axis is tested alone from the
            // present grid, so a diagonal step against a wall slides along it: with the wall
            // above, up and right becomes right.
            if (player->current_depth == 0) {
                if (grid_on_level(cursor_row + dy, cursor_column) &&
                    cave_feature[layer_index(cursor_row + dy, cursor_column)] == feat_solid_permanent)
                    dy = 0;
                if (grid_on_level(cursor_row, cursor_column + dx) &&
                    cave_feature[layer_index(cursor_row, cursor_column + dx)] == feat_solid_permanent)
                    dx = 0;
            }
            cursor_row += dy;
            cursor_column += dx;
            const int middle_row = (panel_first_row + panel_last_row) / 2;
            const int middle_col = (panel_first_col + panel_last_col) / 2;
            // From here dy and dx are the scroll direction, no longer the step. An axis scrolls
            // only if the cursor has reached the half it is heading for. With columns 0 to 79 the
            // middle is 39, so leaving the bottom down and right at column 20 scrolls down only.
            if ((dx > 0 && cursor_column < middle_col) || (dx < 0 && cursor_column > middle_col)) dx = 0;
            if ((dy > 0 && cursor_row < middle_row) || (dy < 0 && cursor_row > middle_row)) dy = 0;
            if (!grid_in_panel_rectangle(cursor_row, cursor_column) && (dy || dx)) {
                if (scroll_map_panel(dy, dx)) collect_interesting_grids(flags);
            }
            // The outermost rows and columns stay out of reach: a level 66 rows high allows rows 1
            // to 64.
            cursor_row = std::clamp(cursor_row, 1, level_height - 2);
            cursor_column = std::clamp(cursor_column, 1, level_width - 2);
            break;
        }
        }
    }
    temp_grid_count = 0;
    clear_prompt_line();
    // The mode may have scrolled away from the player, so the panel goes back to him before the
    // map is redrawn.
    keep_player_in_panel();
    refresh_map_after_mode();
    return player->target_is_set != 0;
}

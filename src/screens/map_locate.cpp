/*
 * Lets the player look around the map and then returns the view to the character. Each pass builds
 * a prompt from the current panel corner, reads a key or tap and hands its direction to
 * scroll_map_panel. The corner found on entry serves as home for the comparison, so the wording
 * depends on panel positions and not on the character's exact grid.
 */
#include "screens/map_locate.h"

#include <algorithm>
#include <cstdio>

#include "effects/directions.h"
#include "foundation/term.h"
#include "game/disturb.h"
#include "interface/command_input.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "world/level_grids.h"
#include "world/map_panel.h"

namespace {

bool is_tap_event(const term_event& event) { return (event.kind & event_pointer) || event.key == key_tap; }

// " North East of", " South of"... against the player's sector; "" on it.
void describe_offset(char* out, int size, int first_row, int first_col, int home_row, int home_col) {
    const bool small = small_screen_flag;
    const char* vertical = first_row < home_row   ? (small ? "N" : " North")
                           : first_row > home_row ? (small ? "S" : " South")
                                                  : "";
    const char* across = first_col < home_col   ? (small ? "W" : " West")
                         : first_col > home_col ? (small ? "E" : " East")
                                                : "";
    // The long names carry their own leading spaces and the short ones do not, so the short format
    // adds one: " North East of" against " NE of". The longest result, 14 characters, fits the
    // caller's 24.
    if (!*vertical && !*across)
        out[0] = '\0';
    else
        std::snprintf(out, size, small ? " %s%s of" : "%s%s of", vertical, across);
}

}  // namespace

void cmd_locate_map_sector() {
    const int home_row = panel_first_row, home_col = panel_first_col;
    for (;;) {
        const map_geometry g = current_map_geometry();
        // A sector is half a panel, and at least 1 so that the divisions below cannot be by zero.
        // With a sector height of 22, first row 33 shows as 1(11).
        const int sector_height = std::max(g.panel_height / 2, 1), sector_width = std::max(g.panel_width / 2, 1);
        char where[24];
        describe_offset(where, sizeof where, panel_first_row, panel_first_col, home_row, home_col);
        char prompt[120];
        std::snprintf(prompt, sizeof prompt,
                      small_screen_flag ? "Sector [%d(%02d),%d(%02d)], %s yours.  Dir or ESC?"
                                        : "Map sector [%d(%02d),%d(%02d)], which is%s your sector.  Direction?",
                      panel_first_row / sector_height, panel_first_row % sector_height,
                      panel_first_col / sector_width, panel_first_col % sector_width, where);
        term_event event{};
        if (!ask_event(prompt, &event)) break;
        const bool tap = is_tap_event(event);
        if (tap && event.row == 0) break;
        const int direction = tap ? direction_from_tap(event, false) : direction_from_key(event.key);
        // Must precede the table lookups, which are indexed by direction. 5 is the centre and
        // would not move the view.
        if (direction < 1 || direction > 9 || direction == 5) {
            ring_error_bell(nullptr);
            continue;
        }
        scroll_map_panel(direction_dy[direction], direction_dx[direction]);
    }
    // Scrolling may have left the player out of view, so the panel is put right before the redraw
    // is requested; the flags are set before the call that handles them.
    keep_player_in_panel();
    player->update_flags |= update_monster_views;
    player->redraw_flags |= redraw_map;
    player->subwindow_flags |= window_overhead_map;
    handle_pending_updates();
}

/*
 * Turns a key or a tap into a keypad direction and lets a repeated command supply one without
 * asking. ask_step_direction builds on ask_repeat_direction, which tries the repeat buffer, then
 * command_heading, then the prompt; an answer that did not come from the buffer is stored in both.
 * apply_confusion_to_direction works on a direction already chosen and leaves both stores alone.
 */
#include "effects/directions.h"

#include <cstdlib>

#include "foundation/random.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

namespace {

// The eight directions a stagger picks from.
constexpr int random_directions[8] = {2, 8, 6, 4, 3, 1, 9, 7};

int sign(int v) { return (v > 0) - (v < 0); }

bool is_tap(const term_event& event) { return (event.kind & event_pointer) || event.key == key_tap; }

}  // namespace

// Both outputs are written even when the answer is false; direction_from_tap relies on that and
// ignores the answer.
bool grid_from_tap(const term_event& tap, int* row, int* column) {
    const map_geometry g = current_map_geometry();
    *row = (tap.row - 1) / g.row_scale + panel_first_row;
    *column = (tap.column - g.sidebar_width) / g.column_scale + panel_first_col;
    return tap.row >= 1 && tap.column >= g.sidebar_width;
}

int direction_from_tap(const term_event& tap, bool from_centre) {
    int dy, dx;
    if (from_centre) {
        int width = 0, height = 0;
        term_query_size(&width, &height);
        dy = tap.row - height / 2;
        dx = tap.column - width / 2;
    } else {
        int row, column;
        grid_from_tap(tap, &row, &column);
        dy = row - player->grid_row;
        dx = column - player->grid_column;
    }
    if (!dy && !dx) return 0;
    // An offset more than twice as long one way as the other loses the shorter part. With dy 1 and
    // dx 5 the result is straight sideways; with dy 3 and dx 5 it stays diagonal.
    if (std::abs(dy) > 1 || std::abs(dx) > 1) {
        if (std::abs(dx) > 2 * std::abs(dy)) dy = 0;
        else if (std::abs(dy) > 2 * std::abs(dx)) dx = 0;
        dy = sign(dy);
        dx = sign(dx);
    }
    return keypad_direction_of(dy, dx);
}

bool ask_repeat_direction(int* direction) {
    int32_t recorded;
    if (pull_repeat_value(&recorded)) {
        *direction = recorded;
        return true;
    }
    int d = player->command_heading;
    while (!d) {
        term_event event{};
        if (!ask_event("Direction (Escape to cancel)? ", &event)) return false;
        d = is_tap(event) ? direction_from_tap(event, false) : direction_from_key(event.key);
        if (!d) ring_error_bell("Illegal repeatable direction!");
    }
    player->command_heading = static_cast<int16_t>(d);
    *direction = d;
    push_repeat_value(d);
    return true;
}

bool ask_step_direction(int* direction) {
    if (!ask_repeat_direction(direction)) return false;
    if (is_step_direction(*direction)) return true;
    // Both stores must be emptied, or the second call would take the same value again without
    // asking.
    drop_repeat_value();
    player->command_heading = 0;
    return ask_repeat_direction(direction);
}

bool apply_confusion_to_direction(int* direction) {
    if (player->timer_confusion <= 0) return false;
    // A step direction escapes one time in four. The random pick may also equal the old direction,
    // so about 66 percent of steps really change.
    if (*direction != 5 && random_below(100) >= 75) return false;
    int d = random_directions[random_below(8)];
    if (d == *direction) return false;
    show_message("You are confused.");
    *direction = d;
    return true;
}

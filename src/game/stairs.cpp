/*
 * Moves the player between levels by staircase and handles searching. A staircase only sets the
 * new depth and raises flags; the level itself is replaced later, once the leaving flag is seen.
 * Both refusals come before any energy is charged.
 */
#include "game/stairs.h"

#include "foundation/random.h"
#include "game/game_state.h"
#include "game/movement.h"
#include "game/walking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "world/level_layers.h"

namespace {

constexpr int message_type_stairs = 28;

// A staircase the player takes: up by -1, down by +1.
void take_staircase(int way) {
    player_record* p = player;
    const bool down = way > 0;
    if (cave_feature[layer_index(p->grid_row, p->grid_column)] != (down ? feat_down_staircase : feat_up_staircase)) {
        show_message(down ? "I see no down staircase here." : "I see no up staircase here.");
        return;
    }
    if (p->themed_level_now && !ask_yes_no("This level will never appear again.  Really leave?")) return;
    p->energy_spent = 100;
    show_message_with_sound(message_type_stairs,
                            down ? "You enter a maze of down staircases." : "You enter a maze of up staircases.");
    // The staircase asked for leads back the way the player came.
    if (down) p->make_up_stair = 1;
    else p->make_down_stair = 1;

    // The depth stays inside the dungeon whatever staircase a damaged level holds.
    auto step_depth = [&] {
        int depth = p->current_depth + way;
        p->current_depth = static_cast<int16_t>(depth < 0 ? 0 : depth > dungeon_depth_max ? dungeon_depth_max : depth);
    };
    step_depth();
    // Whether the stairs go on depends only on the staircase's square.
    random_state.quick_state = static_cast<uint32_t>(p->grid_row * p->grid_column);
    // Quick mode makes the roll below follow from the seed just set: row 10, column 20 seeds 200,
    // and the same square repeats its answer.
    random_quick_mode = 1;
    // The depth has already moved one step. Going down from 126 reaches 127 and going up from 1
    // reaches 0, and neither offers a second step.
    const bool may_continue = down ? p->current_depth < dungeon_depth_max : p->current_depth > 0;
    // Stairs go on one time in two downwards and one in three upwards, but never past a quest
    // level.
    if (may_continue && !depth_has_quest(p->current_depth) && random_below(down ? 2 : 3) == 0) {
        if (ask_yes_no(down ? "The stairs continue down.  Go down another level?"
                            : "The stairs continue up.  Go up another level?"))
            step_depth();
    }
    // Left on, this would keep later rolls on the seeded sequence.
    random_quick_mode = 0;
    p->leaving_level_flag = 1;
}

}  // namespace

void cmd_go_up_stairs() { take_staircase(-1); }
void cmd_go_down_stairs() { take_staircase(1); }

void cmd_search() {
    take_count_as_repeats();
    player->energy_spent = 100;
    search_adjacent_grids();
}

void cmd_toggle_search_mode() {
    player_record* p = player;
    p->search_mode_on = !p->search_mode_on;
    p->update_flags |= update_bonuses;
    p->redraw_flags |= redraw_state;
    if (p->search_mode_on) p->redraw_flags |= redraw_speed;
}

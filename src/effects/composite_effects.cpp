/*
 * Chains area projections into three larger effects, with random picks choosing the grids and the
 * kinds. The two scattering effects start each round from the player's own grid and try up to 19
 * times to replace it with a grid from pick_open_grid, so a failed search still lands on the
 * player. The third rolls one of six outcomes and may roll again.
 */
#include "effects/composite_effects.h"

#include "effects/aimed_effects.h"
#include "effects/ball_at_grid.h"
#include "effects/effect_types.h"
#include "effects/level_shaking.h"
#include "effects/stat_changes.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/player_turn.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "world/level_layers.h"
#include "world/sight.h"

namespace {

bool glows(int row, int column) { return cave_flags[pack_grid(row, column)] & grid_glowing; }

// A grid within the spread of the player and in its sight that is open to the eye (or a tree
// or rubble); with monster_only only one a monster stands on. False when the tries ran out.
bool pick_open_grid(int spread, bool monster_only, int* row, int* column) {
    // Makes a single attempt; the callers do the retrying. The output coordinates are written just
    // on success, so a failed attempt leaves the caller's fallback grid intact.
    const int pr = player->grid_row, pc = player->grid_column;
    int r, c;
    if (!pick_nearby_visible_grid(&r, &c, pr, pc, spread)) return false;
    if (r == pr && c == pc) return false;
    const int feature = cave_feature[layer_index(r, c)];
    // Trees and rubble carry the wall flag too, so they are let through by feature.
    if ((cave_flags[pack_grid(r, c)] & grid_wall) && feature != feat_tree && feature != feat_rubble) return false;
    if (monster_only && cave_monster_index[layer_index(r, c)] <= 0) return false;
    *row = r;
    *column = c;
    return true;
}

}  // namespace

void scatter_effects_around_player(int count, int damage, bool wide) {
    // Read once before the first projection, so light cast in an early round cannot change the
    // darkness decision of later ones.
    const bool player_glows = glows(player->grid_row, player->grid_column);
    const int w = wide ? 1 : 0;
    for (int n = 0; n < count; n++) {
        int row = player->grid_row, column = player->grid_column;
        for (int tries = 0; tries < 19; tries++) {
            const int spread = 2 + random_below(4);
            if (pick_open_grid(spread, false, &row, &column)) break;
        }
        // The target's glow is tested before this round's light reaches it.
        if (!glows(row, column)) project_at_grid(0, effect_confusion, row, column, damage, w, false);
        project_at_grid(0, effect_weak_light, row, column, damage, w + 1, false);
        project_at_grid(0, effect_light, row, column, damage, w, false);
        if (!player_glows) project_at_grid(0, effect_weak_dark, row, column, 0, w + 1, false);
    }
    action_noise = 10000;
}

void unleash_random_effect(int direction) {
    do {
        // Rolls 0 to 17: bolt 8 in 18, balls 2, devastation 1, storm 1, cone 5, stat loss 1.
        const int pick = static_cast<int>(random_below(18));
        if (pick <= 7) {
            aim_bolt(effect_chaos, direction, static_cast<int>(random_below(500)) + 1);
        } else if (pick <= 9) {
            // Keypad directions without 5, the centre: eight balls, each rolling its own damage.
            for (int d = 1; d <= 9; d++)
                if (d != 5) aim_ball(effect_chaos, d, static_cast<int>(random_below(400)) + 1, 2, false);
        } else if (pick == 10) {
            devastate_area(player->grid_row, player->grid_column, static_cast<int>(random_below(20)) + 6);
        } else if (pick == 11) {
            aim_storm(effect_chaos, 0, static_cast<int>(random_below(400)) + 1, 6);
        } else if (pick <= 16) {
            aim_cone(effect_chaos, direction, static_cast<int>(random_below(600)) + 1, 8, 90);
        } else {
            for (int stat = 0; stat < stat_count; stat++) lower_player_stat(stat, 20, one_in(3));
        }
    } while (random_below(4) == 0);
}

void unleash_air_storm() {
    show_message("The powers of Air rain down destruction!");
    for (int n = 0; n < 8; n++) {
        int row = player->grid_row, column = player->grid_column;
        // The first four tries insist on a monster; the other fifteen accept an open grid without
        // one, at a spread of 1 to 3.
        for (int tries = 0; tries < 19; tries++) {
            const int spread = 1 + random_below(3);
            if (pick_open_grid(spread, tries < 4, &row, &column)) break;
        }
        // Gravity stays when the roll of three gives 0; the other two thirds split evenly, so each
        // kind has a one in three chance.
        int effect = effect_gravity;
        if (random_below(3)) effect = random_below(2) ? effect_light : effect_lightning;
        project_at_grid(0, effect, row, column, 100, 1, true);
        term_request_action(term_action_sleep, 10);
    }
    action_noise = 10000;
}

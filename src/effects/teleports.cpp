/*
 * Finds a landing grid for a teleport and swaps the occupants of the two grids. Each mover checks
 * that the level layers exist and the start lies on the level, then uses one of three finders:
 * rings for a random jump, growing squares of clean floor for a jump to a grid, and floor near a
 * grid for a creature sent to another. The finders draw at random first and end with a scan, so a
 * search finishes even when few grids fit. Sounds, gauge charges and landing damage come only
 * after a grid is found. The level shift moves nobody on the map: it changes the depth and raises
 * the leaving flag.
 */
#include "effects/teleports.h"

#include <algorithm>

#include "effects/player_damage.h"
#include "effects/resistance.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_terrain.h"
#include "world/level_layers.h"

namespace {

constexpr int widest_window = 200;
constexpr int teleport_sound = 9;
constexpr int monster_teleport_sound = 14;
constexpr int level_shift_type = 24;
constexpr int monster_tries_per_pass = 500;
constexpr int near_tries_per_window = 16;
// The interior: rows 1..64, columns 1..196.
constexpr int interior_top = 1, interior_bottom = level_height - 2;
constexpr int interior_left = 1, interior_right = level_width - 2;

bool in_interior(int row, int column) { return grid_fully_inside(row, column); }

// The monster, object and feature layers are indexed by layer_index, but cave_flags by pack_grid.
// Keep each layer with its own index function.
bool occupied(int row, int column) { return cave_monster_index[layer_index(row, column)] != 0; }

// Stricter than the test in find_free_floor_next_to, which accepts floor with an object on it.
bool clean_floor(int row, int column) {
    const int g = layer_index(row, column);
    return cave_feature[g] == feat_floor && !cave_object_index[g] && !cave_monster_index[g];
}

// The helpers here index these layers without testing them, so a mover must ask this before it
// searches.
bool level_live() { return cave_feature && cave_flags && cave_monster_index && cave_object_index; }

// Only involuntary moves (mode 0) can be resisted, and only with the phasewalk specialty. With a
// saving throw the resistance may fail; without one it holds outright.
bool resists_teleport(int mode, bool with_saving_throw) {
    if (mode != 0 || !player_has_specialty(specialty_phasewalk)) return false;
    if (with_saving_throw && !roll_saving_throw(100)) return false;
    show_message("Teleport Resistance!");
    return true;
}

// The nearest interior grid.
void clamp_to_interior(int* row, int* column) {
    *row = std::clamp(*row, interior_top, interior_bottom);
    *column = std::clamp(*column, interior_left, interior_right);
}

// The farthest interior grid by grid_distance: one of the corners.
int farthest_interior_distance(int row, int column) {
    int most = 0;
    for (int y : {interior_top, interior_bottom})
        for (int x : {interior_left, interior_right}) most = std::max(most, grid_distance(row, column, y, x));
    return most;
}

struct grid_found {
    int row = 0, column = 0;
};

// A square round a centre cut to the interior.
struct window {
    int top, bottom, left, right;
    // A centre at row 3 with half-width 5 gives rows 1 to 8, since row -2 is cut to the interior's
    // first row.
    window(int row, int column, int g)
        : top(std::max(row - g, interior_top)), bottom(std::min(row + g, interior_bottom)),
          left(std::max(column - g, interior_left)), right(std::min(column + g, interior_right)) {}
    bool holds(int y, int x) const { return y >= top && y <= bottom && x >= left && x <= right; }
    bool whole_interior() const {
        return top == interior_top && bottom == interior_bottom && left == interior_left && right == interior_right;
    }
    // A candidate drawn at random; drawing again outside the interior comes to the same.
    void draw(int* y, int* x) const {
        *y = top + static_cast<int>(random_below(bottom - top + 1));
        *x = left + static_cast<int>(random_below(right - left + 1));
    }
    // Counts the acceptable grids, then walks them again in the same order to reach the drawn one.
    // The accept test must therefore give the same answers on both passes and have no side
    // effects.
    template <class Accept>
    bool pick_any(Accept accept, grid_found* out) const {
        int count = 0;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++)
                if (accept(y, x)) count++;
        if (count == 0) return false;
        // The pick is lowered only at acceptable grids, so with 5 of them a pick of 2 passes over
        // two and takes the third.
        int pick = static_cast<int>(random_below(count));
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++)
                if (accept(y, x) && pick-- == 0) {
                    *out = {y, x};
                    return true;
                }
        return false;
    }
};

// Draws grids in rings around the centre, least..width away, widening after each failed pass
// of tries; once the widest ring (half-width 200, least below 2) fails, one scan picks one of
// its acceptable grids at random. False when there is none.
template <class Accept, class Tries>
bool find_ring_grid(int row, int column, int least, int width, Tries tries_of, Accept accept, grid_found* out) {
    width = std::clamp(width, 1, widest_window);
    // The inner limit may not exceed the outer one, or the draw loop below could never end.
    least = std::clamp(least, 0, width);
    for (;;) {
        const int tries = tries_of(width);
        for (int t = 0; t < tries; t++) {
            int y, x;
            // Draws outside the ring are repeated without using up a try. A grid in the ring that
            // lies off the interior or is refused does use one.
            do {
                y = row + static_cast<int>(random_below(2 * width + 1)) - width;
                x = column + static_cast<int>(random_below(2 * width + 1)) - width;
                const int d = grid_distance(row, column, y, x);
                if (d >= least && d <= width) break;
            } while (true);
            // The interior test comes first because accept indexes the level layers, and a drawn
            // row or column may be negative or past the edge.
            if (!in_interior(y, x) || !accept(y, x)) continue;
            *out = {y, x};
            return true;
        }
        // A start of 5..10 widens to 2..20, 1..40, 0..80, 0..160 and 0..200 before the loop ends.
        // A start of 100..200 keeps its width and repeats while the inner limit halves down to 1.
        if (width >= widest_window && least < 2) break;
        least /= 2;
        width = std::min(width * 2, widest_window);
    }
    auto fits = [&](int y, int x) {
        const int d = grid_distance(row, column, y, x);
        return d >= least && d <= width && accept(y, x);
    };
    // A half-width of 200 exceeds both sides of the interior, so from a centre on the level this
    // scan covers all of it.
    return window(row, column, width).pick_any(fits, out);
}

// Clean floor in growing squares round the grid: g x (4 + 4g) + 2 draws at half-width g, then
// g grows. A square with no clean floor in it is passed over without its doomed draws (the
// acceptable grids are counted ring by ring). Once the square holds the whole interior and
// fails, one scan picks one of its grids.
bool find_clean_floor_near(int row, int column, grid_found* out) {
    // Running total over all squares so far. It stays right only because each pass adds just the
    // grids outside the previous square.
    int clean = 0;
    window before(row, column, -1);
    // An empty previous square makes the first pass count the centre grid itself.
    before.bottom = before.top - 1;  // empty
    for (int g = 0;; g++) {
        const window w(row, column, g);
        for (int y = w.top; y <= w.bottom; y++)
            for (int x = w.left; x <= w.right; x++)
                if (!before.holds(y, x) && clean_floor(y, x)) clean++;
        if (clean > 0) {
            // This gives 2 draws at half-width 0, 10 at 1 and 26 at 2. Draws may miss clean floor
            // that is there, in which case the square grows and a farther grid can win.
            const int tries = g * (4 + 4 * g) + 2;
            for (int t = 0; t < tries; t++) {
                int y, x;
                w.draw(&y, &x);
                if (!clean_floor(y, x)) continue;
                *out = {y, x};
                return true;
            }
        }
        // The only way to fail: the square holds the whole interior and no clean floor was
        // counted.
        if (w.whole_interior()) return clean > 0 && w.pick_any(clean_floor, out);
        before = w;
    }
}

// Floor without an occupant next to the grid: 16 draws at each half-width from 4, at least 2
// away below half-width 6 and never farther than the half-width; once every interior grid lies
// within it and that fails, one scan.
bool find_free_floor_next_to(int row, int column, grid_found* out) {
    // At least 6, so that the closing scan runs without the rule of 2 grids' distance and can
    // still use floor right beside the grid, or the grid itself.
    const int last = std::max(6, farthest_interior_distance(row, column));
    for (int g = 4;; g++) {
        // Captures the half-width by value, so the distance limits belong to this pass. The
        // closing scan uses the same test with the last half-width.
        auto accept = [row, column, g](int y, int x) {
            if (cave_feature[layer_index(y, x)] != feat_floor || occupied(y, x)) return false;
            const int d = grid_distance(row, column, y, x);
            return d >= (g < 6 ? 2 : 0) && d <= g;
        };
        const window w(row, column, g);
        for (int t = 0; t < near_tries_per_window; t++) {
            int y, x;
            w.draw(&y, &x);
            if (!accept(y, x)) continue;
            *out = {y, x};
            return true;
        }
        if (g >= last) return w.pick_any(accept, out);
    }
}

void move_player_to(int row, int column) {
    // The swap also serves an empty landing grid: the finders the player's moves use accept no
    // occupied one.
    swap_grid_occupants(player->grid_row, player->grid_column, row, column);
    cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_temporary);
}

// The setters take a new total, so the amount is added to the present severity here. They also cut
// the sum to the allowed range.
void raise_stun(int amount) { set_stun_level(player->stun_severity + amount); }
void raise_cut(int amount) { set_cut_level(player->cut_severity + amount); }

// An involuntary landing on a tree, rubble or lava hurts.
void land_hard(int row, int column) {
    // Tree and rubble hurt on half of the landings, lava on each one. Other features do nothing.
    switch (cave_feature[layer_index(row, column)]) {
        case feat_tree:
            if (!one_in(2)) break;
            show_message("You hit a tree!");
            hurt_player(roll_dice(2, 8), "hurtled into a tree by gravity");
            if (chance_in(2, 3)) raise_stun(roll_dice(2, 8));
            break;
        case feat_rubble:
            if (!one_in(2)) break;
            show_message("You slam into jagged rock!");
            hurt_player(roll_dice(2, 14), "slammed into rubble by gravity");
            if (one_in(3)) raise_stun(roll_dice(2, 14));
            // The cut roll is independent of the stun roll, so one landing may bring both.
            // Doubling two 14-sided dice gives a cut of 4 to 56.
            if (chance_in(2, 3)) raise_cut(2 * roll_dice(2, 14));
            break;
        case feat_lava:
            show_message("You land in molten lava!");
            hurt_player_fire(roll_dice(4, 100), "thrown into molten lava");
            break;
        default: break;
    }
}

}  // namespace

bool teleport_player_random(int distance, int mode) {
    if (!level_live()) return false;
    // Copied before the move, because the gauge charge further down measures the jump from the
    // starting grid.
    const int row = player->grid_row, column = player->grid_column;
    if (!grid_on_level(row, column)) return false;
    if (resists_teleport(mode, true)) return false;
    distance = std::max(distance, 1);
    // An involuntary jump may end in a vault, and on a tree or rubble even when the grid carries
    // the wall flag; land_hard deals with those. A voluntary one refuses walls and vaults alike.
    auto accept = [mode](int y, int x) {
        if (occupied(y, x)) return false;
        const uint8_t f = cave_flags[pack_grid(y, x)];
        if (mode != 0) return !(f & (grid_wall | grid_vault));
        const int feature = cave_feature[layer_index(y, x)];
        return !(f & grid_wall) || feature == feat_tree || feature == feat_rubble;
    };
    grid_found to;
    // A distance of 10 searches the ring 5..10 with 50 tries, then 2..20 with 80. The inner limit
    // starts at 1 or more, so the first pass leaves out the player's own grid.
    if (!find_ring_grid(row, column, std::max(1, distance / 2), std::min(distance, widest_window),
                        [](int w) { return 3 * w + 20; }, accept, &to))
        return false;
    play_message_sound(teleport_sound);
    move_player_to(to.row, to.column);
    if (mode != 0 && player_has_specialty(specialty_phasewalk))
        charge_combat_gauge(grid_distance(row, column, to.row, to.column) + 20);
    if (mode == 0) land_hard(to.row, to.column);
    if (mode != 0) handle_pending_updates();
    return true;
}

bool teleport_player_to_grid(int row, int column, int mode) {
    if (!level_live() || !grid_on_level(player->grid_row, player->grid_column)) return false;
    if (resists_teleport(mode, true)) return false;
    // The search squares are cut to the interior, so the centre must lie inside it for the nearest
    // grids to be tried first.
    clamp_to_interior(&row, &column);
    grid_found to;
    if (!find_clean_floor_near(row, column, &to)) return false;
    // Charged before the move, since the distance is read from the player's present position.
    if (mode != 0 && player_has_specialty(specialty_phasewalk))
        charge_combat_gauge(grid_distance(player->grid_row, player->grid_column, to.row, to.column) + 20);
    play_message_sound(teleport_sound);
    move_player_to(to.row, to.column);
    handle_pending_updates();
    return true;
}

bool teleport_monster_away(int monster, int distance) {
    if (!level_live() || monster <= 0 || monster >= monster_list_end || !is_live_monster(monster)) return false;
    const ::monster& m = monster_list[monster];
    // Copied out because m refers to the live record, while the search and the swap need the
    // starting grid and race.
    const int row = m.row, column = m.column, race = m.race;
    if (!grid_on_level(row, column)) return false;
    distance = std::max(distance, 1);
    grid_found to;
    // The tries stay at 500 for every ring width, unlike the player's. The inner limit has no
    // lower bound of 1, so a distance of 1 gives the ring 0..1.
    if (!find_ring_grid(row, column, distance / 2, std::min(distance, widest_window),
                        [](int) { return monster_tries_per_pass; },
                        [race](int y, int x) { return can_race_occupy_grid(race, y, x, false); }, &to))
        return false;
    play_message_sound(monster_teleport_sound);
    swap_grid_occupants(row, column, to.row, to.column);
    cave_flags[pack_grid(to.row, to.column)] &= static_cast<uint8_t>(~grid_temporary);
    return true;
}

bool teleport_creature_near(int from_row, int from_column, int to_row, int to_column) {
    // Works on whoever stands on the first grid, so an empty one is refused before any search or
    // sound.
    if (!level_live() || !grid_on_level(from_row, from_column) || !occupied(from_row, from_column)) return false;
    clamp_to_interior(&to_row, &to_column);
    grid_found to;
    if (!find_free_floor_next_to(to_row, to_column, &to)) return false;
    play_message_sound(monster_teleport_sound);
    swap_grid_occupants(from_row, from_column, to.row, to.column);
    handle_pending_updates();
    return true;
}

void shift_player_level(int mode) {
    // No saving throw is asked for, so an involuntary shift is always resisted by a player with
    // the specialty.
    if (resists_teleport(mode, false)) return;
    const int depth = player->current_depth;
    // Depth 0 can only sink; a quest depth, or 127 and deeper, can only rise. Elsewhere a coin
    // decides, and it is tossed only when the other tests leave the matter open.
    const bool rise = depth > 0 && (depth_has_quest(depth) || depth >= 127 || one_in(2));
    show_message_with_sound(level_shift_type, rise ? "You rise up through the ceiling." : "You sink through the floor.");
    player->current_depth = static_cast<int16_t>(depth + (rise ? -1 : 1));
    // The level is not replaced here; the flag asks for that, and the new depth is already stored
    // when it is raised.
    player->leaving_level_flag = 1;
    play_message_sound(level_shift_type);
}

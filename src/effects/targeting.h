#pragma once
// The player's target (a monster or a grid), the closest monsters for the "." key, and the
// direction of an aimed action.
#include <cstdint>

// A live, visible monster a projection from the player reaches, while not hallucinating.
bool is_targetable_monster(int monster);
// No target: false; a grid target: true; a monster target while it is targetable, its grid
// copied into the target.
bool is_target_valid();
// A targetable monster becomes the target; anything else clears it.
void choose_target_monster(int monster);
// A grid of rows 1..64 and columns 1..196 becomes the target; anything else clears it.
void choose_target_grid(int row, int column);

// A monster target's grid, taken before a projection that may kill it (kept only when the
// direction is 5 at a valid monster target).
struct kept_target_grid {
    bool kept;
    int row, column;
};
kept_target_grid keep_target_grid(int direction);
// A kept target lost since becomes its grid, so that a second projection lands there too.
void retarget_kept_grid(const kept_target_grid& kept);

// The monster slots of the qualifying monsters, closest first (equal distances by slot),
// written to out (room for the whole monster list); their count. From the player's own grid a
// monster qualifies in view, by its stored distance; from any other grid within the projection
// range and in its line of sight.
int sort_closest_monsters(int row, int column, bool visible_only, int16_t* out);
// The grid of the n-th (from 1) closest qualifying monster; the outputs stay 0 when fewer
// qualify.
void find_nth_closest_monster(int n, int row, int column, int* out_row, int* out_column, bool visible_only);

#pragma once
// Line of sight, projection paths and visible grids near a point. Walls are known only by
// grid_wall, occupants (the player too) by a nonzero cave_monster_index.
#include <cstdint>

// Nothing with grid_wall lies strictly between the two grids; the ends may be walls. Computed
// from the first grid to the second, so not always symmetric. Off-level ends: false.
bool in_line_of_sight(int row1, int column1, int row2, int column2);

// Writes the packed grids a projection passes from the source toward the target, the source
// left out, at most range grids and never more than capacity (a diagonal step counts one and a
// half against the range). Stops on the target (unless proj_through), on the first wall (kept)
// and with proj_stop_at_monster on the first occupant (kept); a step off the level ends it.
// Returns the count, negated when proj_note_monster was given and an occupant was passed; 0
// for the same grid or a source off the level. The target may lie off the level.
int trace_projection_path(uint16_t* path, int capacity, int range, int row1, int column1, int row2, int column2,
                          uint32_t flags);

// Range of can_project: 20 grids, 10 with adult_small_device.
int projection_range();

// Whether a projection from the first grid reaches the second: 0 not; 2 when the flags hold
// proj_stop_at_monster or proj_note_monster and no occupant stood in the way; else 1. A wall
// target is reached only when it is a tree or rubble.
int can_project(int row1, int column1, int row2, int column2, uint32_t flags);

// A random grid fully inside, within the spread of the centre and in its sight; spread 0 (or
// less) gives the centre. After 1000 refused draws, or for a centre off the level, stores the
// centre and returns false.
bool pick_nearby_visible_grid(int* out_row, int* out_column, int row, int column, int spread);

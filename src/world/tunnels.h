#pragma once
// Corridors between rooms. A digging head walks from one room's centre toward another's
// through the granite fill, remembering the granite it crosses (floored when the tunnel ends),
// piercing room outlines where it enters and stepping around solid and permanent walls. It
// notes junctions with older corridors and dead ends fit for staircases, and keeps the rooms'
// connection flags so that digging stops once both rooms are joined to the network.
// Everything it records is in level_build_state.

// A unit orthogonal step.
struct tunnel_direction {
    int dy, dx;
};

// Along the axis of the longer distance, toward the target.
void tunnel_dir_toward(tunnel_direction& direction, int row, int column, int target_row, int target_column);
// Turns to the other axis, toward the target (at random when level with it on that axis).
void tunnel_dir_alternate(tunnel_direction& direction, int row, int column, int target_row, int target_column);
// One of the four orthogonal directions at random. Turning right round inside solid rock
// records the grid as a stair candidate.
void tunnel_dir_random(tunnel_direction& direction, int row, int column);

// The 0-based room owning the block of the grid; -1 for a free block or a grid off the map.
int room_at_block(int row, int column);

// Looks along the blocked wall at (row, column), across the direction of travel, for the
// nearest way round; true with the grid replaced by the way found.
bool tunnel_find_detour(tunnel_direction direction, int& row, int& column);

// A random door where at least 3 of the 4 orthogonal neighbours are walls.
void tunnel_door_check(int row, int column);
// Three times in ten, a door in an open grid beside a junction that sits between two walls.
void try_junction_door(int row, int column);

// Why a tunnel stopped digging.
enum tunnel_end : int {
    tunnel_reached_target,
    tunnel_aborted,        // both rooms joined, or no way round a permanent wall
    tunnel_corridor_full,  // 300 granite grids recorded
    tunnel_step_limit,     // 400 steps
    tunnel_stuck,          // pushed aside four steps running
    tunnel_at_edge,        // no step left inside the level
};
struct tunnel_outcome {
    tunnel_end end;
    int steps;
};

// Digs one corridor from the start room toward the end room (0-based room numbers).
tunnel_outcome dig_tunnel_between_rooms(int start_room, int end_room);

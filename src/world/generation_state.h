#pragma once
// The dungeon builder's working record: the rooms recorded so far with their centres and
// connection flags, the 6 x 18 map of 11 x 11 blocks that rooms reserve, and what the current
// tunnel has crossed. One static record, reached through one pointer while a level is built.
// Also how the last level went: its refused tries and the big rooms the accepted try built.
#include <cstdint>

#include "foundation/random.h"

// Room types by number.
enum room_type : int {
    room_none = 0,
    room_simple = 1,
    room_overlapping = 2,
    room_cross = 3,
    room_large = 4,
    room_monster_pit = 5,
    room_chambers = 6,
    room_interesting = 7,
    room_lesser_vault = 8,
    room_greater_vault = 9,
    room_huge_irregular = 10,
};
constexpr int room_type_count = 11;

constexpr int build_room_max = 30;
constexpr int build_junction_max = 100;
constexpr int build_pierced_max = 40;
constexpr int build_corridor_max = 300;
constexpr int build_stair_candidate_max = 30;

constexpr int block_size = 11;
constexpr int block_row_count = 6;
constexpr int block_column_count = 18;

struct build_grid {
    uint8_t row, column;
};

struct level_build_record {
    int32_t room_count;
    build_grid room_centres[build_room_max];
    uint8_t room_flags[build_room_max];  // the tunneller's: joined to the network
    int32_t junction_count;
    build_grid junctions[build_junction_max];  // where a tunnel ran into an older corridor
    int32_t pierced_count;
    build_grid pierced_walls[build_pierced_max];  // outer walls the current tunnel opened
    int32_t corridor_count;
    build_grid corridor_grids[build_corridor_max];  // granite the current tunnel crossed
    int32_t stair_candidate_count;
    build_grid stair_candidates[build_stair_candidate_max];  // corridor dead ends
    int32_t block_rows;
    int32_t block_columns;
    int32_t block_map[block_row_count][block_column_count];  // 1-based room number; 0 free
};

// Null outside level building.
extern level_build_record* level_build_state;

// Points level_build_state at the cleared record: no rooms, every block free.
level_build_record* start_level_build();
// The record must not be used after the level is built.
void finish_level_build();

constexpr build_grid make_build_grid(int row, int column) {
    return build_grid{static_cast<uint8_t>(row), static_cast<uint8_t>(column)};
}

// A room of types 5-10 and its rectangle.
struct built_room {
    uint8_t type;
    uint8_t top, left, bottom, right;
};

// How the last generate_new_level went: the tries it refused, and why, and the rooms of types
// 5-10 the try being built (in the end the accepted one) has built.
struct level_generation_record {
    int refused_tries;
    int too_many_objects;
    int too_many_monsters;
    int boring;
    int disconnected;   // the player's start did not reach every staircase
    int no_start_grid;  // no grid could take the player
    int room_count;
    built_room rooms[build_room_max];
};
extern level_generation_record level_generation;

// Notes a room of types 5-10 that was built; past 30 rooms nothing is noted.
void note_built_room(int type, int top, int left, int bottom, int right);
// How many rooms of the type the notes hold.
int built_room_count(int type);

// With cheat_room on, tells the player what the builder made.
void cheat_room_note(const char* text);

// The builders' rolls: 0..n-1, and true one time in n.
inline int build_roll(int n) { return static_cast<int>(random_below(n)); }
inline bool build_chance(int n) { return random_below(n) == 0; }

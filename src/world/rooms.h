#pragma once
// Rooms of the dungeon: the builder of each room type, the rectangular rooms (simple,
// overlapping, cross and large rooms, and the Murkdeep room), and what goes near a point inside
// a room: themed monsters, hidden traps, treasure and staircases.
#include <cstdint>

#include "world/generation_state.h"

// Builds one room of the type; false when none was built. Pits, chambers, interesting rooms,
// vaults and huge rooms are refused while the object or monster list is more than three
// quarters full.
bool build_room_of_type(int type);

bool build_simple_room();
// The wide, irregular room that stands for every simple room of a Murkdeep level.
bool build_murkdeep_room(bool lit);
bool build_overlapping_rooms();
bool build_cross_room();
bool build_large_room();

// Up to count monsters of the theme (a theme code, 0 none) chosen at the level, on open grids
// within dy rows and dx columns of the centre.
void place_room_monsters(char theme, int level, int count, int cy, int cx, int dy, int dx);
// Up to count hidden traps on bare floor near the centre.
void scatter_traps(int count, int cy, int cx, int dy, int dx);
// Up to count objects or gold (one in three) on floor without objects near the centre.
void scatter_treasure(int level, int count, int cy, int cx, int dy, int dx);
// A staircase on a floor grid without objects: down half the time where a level below exists
// and no quest holds the player, else up; always down in the town.
void place_room_stairs(int row, int column);
void set_up_staircase(int row, int column);
void set_down_staircase(int row, int column);

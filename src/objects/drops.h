#pragma once
// Objects reaching the floor: placed on one chosen grid (level building) or dropped near a
// grid (the player's drops, missiles, monster drops, rewards, chest contents), with the pile
// insertion every floor object passes through, breakage, and the rescue of artifacts that
// find no room.
#include <cstdint>

struct object;

constexpr int floor_pile_limit = 23;       // objects in one floor pile, hidden ones counted
constexpr int never_breaks = -1;           // breakage chance of a drop that never breaks
constexpr int player_drop = 0;             // the player's own drop: no breakage, no roll message
constexpr int drop_reach = 3;              // a dropped object lands at most this far off
constexpr int rescue_local_steps = 1000;   // an artifact's walk to an empty floor grid:
constexpr int rescue_level_steps = 20000;  // near steps, then steps anywhere, then a scan

// Stacks the object onto a pile object it can join, or puts a copy at the head of the grid's
// pile. The index holding it; 0 when no record is free or the grid is off the level.
int16_t add_to_floor_pile(int y, int x, const object* obj);

// Breaks a copy of the object with the chance in percent, or drops it on the best floor grid
// near (y, x); an artifact never breaks and is never lost while the level has an empty floor
// grid. The object itself is not changed.
void drop_object_near(const object* obj, int breakage_chance, int y, int x);

// Makes count good objects (great ones when asked) and drops each near the grid.
void create_reward_objects(int y, int x, int count, bool great);

// One new object or one heap of gold on exactly that grid: only plain floor without objects.
void place_new_object(int y, int x, bool good, bool great, bool use_required_tval);
void place_new_gold(int y, int x);

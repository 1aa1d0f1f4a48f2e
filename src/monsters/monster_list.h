#pragma once
// The level's monster list: taking a slot, building a monster of a race and storing it on a
// grid, removing it, moving records between slots, compacting and emptying the list, and the
// small grid operations every monster part shares (exchanging occupants, putting the player
// down, giving a monster an object).
#include <cstdint>

#include "monsters/monster_record.h"
#include "monsters/monster_slots.h"

struct object;

// monster_list (the level-monster limit of records) with its counters; released once. Start-up
// stops when the limits ask for more slots than a 16-bit index names.
void allocate_monster_list();
void release_monster_list();


// The distance at which a monster counts as fleeing: 25, 15 with adult_small_device.
int flee_range();

// A free slot counted live, or 0 ("Too many monsters!" on a live level).
int16_t allocate_monster_slot();
// Copies a prepared record onto an empty grid of the level; the new slot, or 0.
int16_t store_new_monster(int row, int column, const monster* record);
// Builds one monster of the race (asleep when asked and the race sleeps) and stores it; false
// when the race may not stand there or may not appear now.
bool place_single_monster(int row, int column, int race, bool asleep);

void remove_monster_by_index(int slot);
// Nothing when nobody (or the player) stands there or the grid is off the level.
void remove_monster_on_grid(int row, int column);
// The only way a record changes slot: the grid, the carried objects, the target and the health
// bar follow it. Nothing unless from holds a monster and to is free.
void move_monster_record(int from, int to);
// Removes about count monsters, the shallow and the distant first, then closes the gaps; 0 only
// closes the gaps.
void shrink_monster_list(int count);
// Removes every monster, leaving their carried objects to the object list.
void clear_monster_list();

// Exchanges whoever stands on the two grids; callers moving the player pass his old grid first.
void swap_grid_occupants(int row1, int column1, int row2, int column2);
// The grid and its open neighbours inside the level all lie in a trap-detected area.
bool is_inside_trap_detect_area(int row, int column);
// True when the grid was empty and now holds the player.
bool put_player_on_grid(int row, int column);
// Adds a copy of the object to the monster's pile, merged into a like one when it can; the
// object's index, or 0.
int16_t give_object_to_monster(int slot, const object* obj);

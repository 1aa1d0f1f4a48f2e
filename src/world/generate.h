#pragma once
// Making the level the player enters: whole tries until one is accepted, the level feeling, and
// the dungeon builder with its rooms, tunnels, veins, destruction, staircases, the player's
// start and the scattered floor contents.
#include <cstdint>

#include "world/generation_state.h"
#include "world/level_fill.h"
#include "world/player_start.h"

// Builds and accepts one level for the current depth (the town at depth 0) and sets
// level_ready. After 1000 refused tries it stops the game with "Cannot build a level (%s).".
void generate_new_level();
// One try of a dungeon level; the reason it must be refused, or none.
const char* generate_dungeon_level();

// The feeling of the level just built, from level_rating and the depth: 1 for a special level
// (unless artifacts are preserved), 0 in the town or within 1000 turns of the last level.
int16_t compute_level_feeling();
// A feeling dull enough for auto_scum to try again at the depth.
bool level_feeling_is_dull(int feeling, int depth);

// The room types the dungeon builder tries, in order, into order (at most 11); how many.
int dungeon_room_order(int* order, bool murkdeep, bool destroyed);
// How many rooms of the type to attempt at the current depth.
int room_count_for_type(int type);
// The same, but no vaults on a quest depth.
int room_attempts_for_type(int type);
// The type's chance at the depth (interpolated between the tens), and its rolls for a chance.
int room_type_chance(int type, int depth);
int room_type_rolls(int type, int chance);

// Puts the recorded rooms in a random order, their blocks following.
void shuffle_level_rooms();
// Digs a tunnel from each recorded room to the next (the last to the first), then tries doors
// beside the junctions.
void join_level_rooms();
// Destruction of several round areas: while the level is built (true), or set off on a live
// level (false), which spares the player's grid and asks for the view to be worked out again.
void blast_level_areas(bool generating);
// Up to count staircases of the feature on floor with at least wall_need walls beside them; up
// staircases only on quest depths and at the bottom, down ones only in the town.
void place_level_staircases(uint8_t feature, int count, int wall_need);
// The level's own monsters, asleep at random grids; on a Murkdeep level twice as many, all of
// the dungeon-monster theme but the last four.
void place_level_monsters(bool murkdeep);
// The quest monsters of the current depth that are not alive, each with its company where it
// may stand; one that may stand nowhere is left out and its quest stays open.
void place_quest_monsters();
// The last pass over a built level: clears grid_temporary everywhere; false when a staircase
// lies out of the player's reach over crossable grids (features 1-49, doors, rubble and traps
// included, and the shop entrances), in all eight directions.
bool finish_level_grids();
// Where: 1 corridors, 2 rooms, 3 anywhere. What: 1 rubble, 3 a hidden trap, 4 gold, 5 an
// object. A grid is found for each of count items, or the item is skipped.
void scatter_floor_contents(int where, int what, int count);
// One vein of magma (50) or quartz (51) through the granite, with treasure about one grid in
// chance.
void lay_mineral_vein(uint8_t feature, int chance);


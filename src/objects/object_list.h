#pragma once
// The level's objects, all in object_list: floor piles headed by cave_object_index and linked
// through next_object, carried piles headed by their monster's first_object. Free records,
// unlinking and deletion, compaction, moving a record, and emptying the list.
#include <cstdint>

#include "objects/object_record.h"

// object_list (the level-object limit of records) and the inventory; released once.
void allocate_object_lists();
void release_object_lists();

// Records in object_list: the level-object limit.
int object_list_limit();
// A record 1..object_max-1 that holds an object.
bool is_live_object_index(int index);

// The head of monster m's carried pile; none for a monster outside the list.
int16_t* carried_pile_head(int monster);
// The head of the pile that holds the object: its monster's, or its grid's; none when neither
// exists.
int16_t* object_pile_head(const object* obj);

// A free record (the caller fills it), counted live; 0 when the list is full, with
// "Too many objects!" on a live level.
int16_t claim_object_slot();
// Takes the object out of its pile; nothing else changes.
void unlink_object_from_pile(int index);
// Unlinks, redraws a floor object's grid, clears the record and counts it gone.
void remove_object_index(int index);
// Deletes the whole floor pile of a grid.
void clear_grid_objects(int y, int x);
// Deletes about size objects, the least interesting first, then squeezes out free records.
void shrink_object_list(int size);
// Moves a live record to a free one, keeping every link to it.
void relocate_object_index(int from, int to);
// Deletes everything, releasing artifacts that were never known while the level was being
// built or under adult_preserve.
void reset_object_list();

// The first record of the grid's floor pile; 0 for none, a grid off the level or a bad link.
int floor_pile_first(int y, int x);
// Some object of the grid's pile is an artifact.
bool pile_holds_artifact(int y, int x);

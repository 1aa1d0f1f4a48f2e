#pragma once
// Stand-ins for what the savefile needs of parts of the game that are not built yet. Each is
// weak and does the least that is true, so the owner's real one replaces it:
// - savefile_path: declared here, defined by the front end's game entry stand-in;
// - character_saved, reuse_dead_character: the game entry's flags;
// - flavour_seed: the seed the flavours are dealt from;
// - notes_opening_line: the birth note;
// - shrink_monster_list, clear_monster_list: the monster list is kept closed and emptied by
//   hand here; store_new_monster copies a record into the next free slot of its empty grid;
//   put_player_on_grid puts the player on an empty grid;
// - read_bones_into_ghost: refuses every ghost race;
// - reapply_worn_sets: nothing (no item set is worn);
// - restore_default_visuals: declared here, defined by the front end's stand-in.
#include <cstddef>
#include <cstdint>

struct monster;

constexpr size_t savefile_path_capacity = 1024;
extern char savefile_path[savefile_path_capacity];
extern uint8_t character_saved;
extern uint8_t reuse_dead_character;
extern uint32_t flavour_seed;
constexpr int notes_opening_line_size = 80;
extern char notes_opening_line[notes_opening_line_size];

void shrink_monster_list(int count);
void clear_monster_list();
int16_t store_new_monster(int row, int column, const monster* record);
bool put_player_on_grid(int row, int column);
bool read_bones_into_ghost(int race, monster* record, bool force);
void reapply_worn_sets();
void restore_default_visuals();

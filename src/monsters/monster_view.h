#pragma once
// Whether the player perceives each monster (telepathy, infravision, light and sight,
// detection), what perceiving it teaches, and the list of the visible monsters' races.
#include <cstdint>

// How far the player perceives monsters: 20 grids, 10 with adult_small_device, halved again on
// a themed level.
int monster_view_range();

// Recomputes what the player perceives of the monster in the slot; full also recomputes its
// distance to the player.
void refresh_monster_view(int monster, bool full);
// The same for every monster of the level.
void refresh_all_monster_views(bool full);

// The races of the visible monsters with their symbols and counts, on the current term from
// row 0; the rows below are erased.
void show_visible_monster_list();

// The list's count per race, kept from start-up.
void allocate_visible_list_counts();
void release_visible_list_counts();

// A race's glyph: a tile (both high bits) is stored as it is, text goes through the term's own
// writer. Cells outside the term are not drawn.
void draw_list_glyph(int column, int row, uint8_t colour, uint8_t character);

// Installs the monster-view pending work.
void install_monster_view_work();

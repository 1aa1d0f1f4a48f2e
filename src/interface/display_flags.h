#pragma once
// The display settings the map and the glyph rules read: the tile set and the tile scaling.
// The front end sets them from its settings and its menus.
#include <cstdint>

extern uint8_t graphics_mode;  // 0 text, 1 the 8x8 tiles, 2 the 16x16 set, 3 the 32x32 set
extern uint8_t big_tile_flag;
extern uint8_t double_tile_flag;
extern uint8_t triple_tile_flag;

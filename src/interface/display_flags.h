#pragma once
// The display settings the map, the glyph rules and a few screens read: the tile set, the tile
// scaling and the small-screen layout. The front end sets them from its settings and menus;
// they start in text mode.
#include <cstdint>

extern uint8_t graphics_mode;         // 0 text, 1 the 8x8 tiles, 2 the 16x16 set, 3 the 32x32 set
extern uint8_t graphics_active_flag;  // a tile set is loaded and drawn
extern uint8_t big_tile_flag;
extern uint8_t double_tile_flag;
extern uint8_t triple_tile_flag;
extern uint8_t small_screen_flag;  // the layout for narrow screens

// The tile set's keyword: "old", "new" or "tessellis" ($GRAF of the preference lines).
extern const char* tile_set_keyword;

/*
 * Defines the display settings, which start as text mode with nothing scaled.
 */
#include "interface/display_flags.h"

uint8_t graphics_mode = 0;
uint8_t graphics_active_flag = 0;
uint8_t big_tile_flag = 0;
uint8_t double_tile_flag = 0;
uint8_t triple_tile_flag = 0;
uint8_t small_screen_flag = 0;

const char* tile_set_keyword = "old";

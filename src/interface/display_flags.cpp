#include "interface/display_flags.h"

uint8_t graphics_mode = 0;
uint8_t big_tile_flag = 0;
uint8_t double_tile_flag = 0;
uint8_t triple_tile_flag = 0;

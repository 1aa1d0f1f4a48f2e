#pragma once
// The rectangle of the level the map shows, rows and columns inclusive.
#include <cstdint>

extern int16_t panel_first_row;
extern int16_t panel_last_row;
extern int16_t panel_first_col;
extern int16_t panel_last_col;

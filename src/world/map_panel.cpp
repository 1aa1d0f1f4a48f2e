#include "world/map_panel.h"

int16_t panel_first_row = 0;
int16_t panel_last_row = 0;
int16_t panel_first_col = 0;
int16_t panel_last_col = 0;

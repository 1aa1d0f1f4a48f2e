#include "monsters/ghosts.h"

uint8_t bones_number = 0;
char ghost_name[ghost_name_size] = "";
int16_t ghost_race = 0;

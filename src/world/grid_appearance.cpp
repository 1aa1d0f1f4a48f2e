#include "world/grid_appearance.h"

int32_t hallucination_countdown = 0;

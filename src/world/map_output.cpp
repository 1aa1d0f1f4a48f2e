#include "world/map_output.h"

// Weak, so a test program can count the calls until the map is drawn.
[[gnu::weak]] void redraw_grid(int, int) {}

#include "world/light_memory.h"

// Weak, so a test program can count the calls until the memory is kept.
[[gnu::weak]] void remember_grid(int, int) {}

#include "savefile/savefile_stubs.h"

[[gnu::weak]] uint8_t character_saved = 0;
[[gnu::weak]] uint8_t reuse_dead_character = 0;
[[gnu::weak]] char notes_opening_line[notes_opening_line_size] = "";

[[gnu::weak]] void reapply_worn_sets() {}

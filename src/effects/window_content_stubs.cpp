#include "effects/window_content_stubs.h"

[[gnu::weak]] void draw_character_extra_subwindow() {}
[[gnu::weak]] void show_monster_recall_window(int) {}

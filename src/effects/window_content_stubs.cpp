#include "effects/window_content_stubs.h"

[[gnu::weak]] void show_monster_recall_window(int) {}

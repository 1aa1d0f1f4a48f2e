/*
 * Both calls ignore the race number and return at once.
 */
#include "effects/window_content_stubs.h"

void show_monster_recall_window(int) {}
void show_monster_recall(int) {}

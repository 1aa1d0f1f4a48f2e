/*
 * Supplies an empty body, so a call returns at once.
 */
#include "effects/visible_monster_list_stand_in.h"

void show_visible_monster_list() {}

/*
 * Holds the single hook table, zero-initialised so that its entry starts empty.
 */
#include "monsters/monster_hooks.h"

monster_hook_table monster_hooks{};

#include "game/prayers_and_lore.h"

cast_outcome cast_prayer_or_lore_spell(int, cast_context*) { return undefined_spell(); }

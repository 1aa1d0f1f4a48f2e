#include "game/spell_effect_stubs.h"

cast_outcome cast_prayer_or_lore_spell(int, cast_context*) { return undefined_spell(); }

cast_outcome cast_ritual_or_technique_spell(int, cast_context*) { return undefined_spell(); }

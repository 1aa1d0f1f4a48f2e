#pragma once
// Stand-ins for the effects of the other realms until they are written.
#include "game/spell_effects.h"

cast_outcome cast_prayer_or_lore_spell(int spell_number, cast_context* cast);       // 64..191
cast_outcome cast_ritual_or_technique_spell(int spell_number, cast_context* cast);  // 192..286

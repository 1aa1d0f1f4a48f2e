#pragma once
// The effects of prayers (holy books) and druidic lore (stones of lore).
#include "game/spell_effects.h"

// Numbers 64..191; a number without an effect shows "Undefined Spell".
cast_outcome cast_prayer_or_lore_spell(int spell_number, cast_context* cast);

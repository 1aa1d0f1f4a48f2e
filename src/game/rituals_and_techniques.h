#pragma once
// The effects of necromantic rituals (tomes) and class techniques (special shots, Vile Dart).
#include "game/spell_effects.h"

// Numbers 192..286; a number without an effect shows "Undefined Spell".
cast_outcome cast_ritual_or_technique_spell(int spell_number, cast_context* cast);

#pragma once
// The effects of the spells of magic books.
#include "game/spell_effects.h"

// Numbers 0..63; the blank pages and any other number show "Undefined Spell".
cast_outcome cast_magic_spell(int spell_number, cast_context* cast);

/*
 * Takes any spell cast handed to it and does nothing.
 */
#include "monsters/spell_stubs.h"

void cast_spell_160_223(spell_cast&) {}

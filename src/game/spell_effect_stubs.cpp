/*
 * Answers spell numbers from 192 up with the undefined-spell message.
 */
#include "game/rituals_and_techniques.h"

cast_outcome cast_ritual_or_technique_spell(int, cast_context*) { return undefined_spell(); }

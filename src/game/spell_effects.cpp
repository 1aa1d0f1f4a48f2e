/*
 * Gives spell numbers without an effect a shared, visible answer.
 */
#include "game/spell_effects.h"

#include "interface/message_line.h"

cast_outcome undefined_spell() {
    show_message("Undefined Spell");
    return cast_done;
}

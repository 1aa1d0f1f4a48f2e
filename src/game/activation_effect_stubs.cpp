/*
 * Refuses every activation number as unrecognised and gives the random aura no effect.
 */
#include "game/activation_effects.h"

#include "interface/message_line.h"

activation_result run_activation(object*, int) {
    show_message("Oops.  Activation type unrecognized.");
    return activation_unrecognised;
}

void random_aura_effect(int) {}

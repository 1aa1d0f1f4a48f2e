/*
 * Supplies print_spell_list with an empty body, so calls draw nothing.
 */
#include "objects/pack_stubs.h"

void print_spell_list(int, int, int, int) {}

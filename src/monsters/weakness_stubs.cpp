/*
 * Accepts what a monster learned of the player and ignores it.
 */
#include "monsters/weakness_stubs.h"

void learn_player_weakness(int, int) {}

/*
 * Holds what the monster pass reports, zero at the start.
 */
#include "effects/projection_passes.h"

int projected_monster_row = 0;
int projected_monster_column = 0;
int projected_monster_count = 0;

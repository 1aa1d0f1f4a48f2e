#pragma once
// Moving the player and monsters about the level or off it, the specialties' two gauges, and a
// new race for a polymorphed monster. Mode 0 is involuntary, 1 the player's own doing. Each
// teleport answers whether anyone moved.
#include "effects/gauges.h"  // the gauges: charge_spell_gauge, charge_combat_gauge

bool teleport_player_random(int distance, int mode);
// To a free floor grid as near as possible to the given grid.
bool teleport_player_to_grid(int row, int column, int mode);
bool teleport_monster_away(int monster, int distance);
// Whoever stands on the first grid goes next to the second.
bool teleport_creature_near(int from_row, int from_column, int to_row, int to_column);
// One dungeon level up or down.
void shift_player_level(int mode);

// A race for a polymorphed monster of this race; the same race when no other fits.
int choose_polymorph_race(int race);

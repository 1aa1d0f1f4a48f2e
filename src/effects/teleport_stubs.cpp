/*
 * Satisfies callers without acting: movers answer false, the shift and gauges do nothing, and a
 * polymorph gets its race back.
 */
#include "effects/teleport_stubs.h"

bool teleport_player_random(int, int) { return false; }
bool teleport_player_to_grid(int, int, int) { return false; }
bool teleport_monster_away(int, int) { return false; }
bool teleport_creature_near(int, int, int, int) { return false; }
void shift_player_level(int) {}
void charge_spell_gauge(int) {}
void charge_combat_gauge(int) {}
int choose_polymorph_race(int race) { return race; }

#pragma once
// Stand-ins for what traps call whose owners have not landed. Each does the least that is
// true and goes when its owner lands:
// - hurt_player_fire: the damage without resistance or harm to the pack.

void hurt_player_fire(int damage, const char* cause);

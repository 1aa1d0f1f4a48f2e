#pragma once
// What the health bar and the two recall windows show; disturb_player comes with it.
#include "game/disturb.h"

// 0 shows none.
void track_monster_health(int monster);
void track_monster_race(int race);
void track_object_kind(int kind);

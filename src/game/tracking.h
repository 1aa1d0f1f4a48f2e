#pragma once
// What the health bar and the two recall windows show, and the one routine that
// interrupts the player.

// 0 shows none.
void track_monster_health(int monster);
void track_monster_race(int race);
void track_object_kind(int kind);

// Stops repeating, resting and running; from level 1 also the searching mode (and automatic
// pickup while a pickup waits and the hit points are below the warning); at level 2 also the
// queued command. Under flush_disturb the pending input is discarded.
void disturb_player(int level);

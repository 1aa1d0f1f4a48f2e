#pragma once
// What the health bar and the two recall windows show, and the one routine that
// interrupts the player.

// 0 shows none.
void track_monster_health(int monster);
void track_monster_race(int race);
void track_object_kind(int kind);

// Stand-in until the player's turn exists: it only counts its calls by level (0, 1, 2).
void disturb_player(int level);
extern int disturb_player_calls[3];

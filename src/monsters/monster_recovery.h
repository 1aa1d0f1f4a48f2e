#pragma once
// How far a monster wants to stay from the player, and its upkeep every tenth game turn:
// holding, Black Breath, mana and hit points, waking by noise, stun, confusion, fear and speed.

// How far the monster sees the player: its race's vision, halved with adult_small_device.
int monster_vision(int monster);

// Recomputes min_range (flee_range when it flees) and best_range, the distance it prefers to
// fight from.
void set_monster_ranges(int monster);

// The every-tenth-turn upkeep before the monster's energy gain; regenerate (every hundredth
// turn) also restores mana and hit points. Messages only for visible monsters.
void tick_monster_states(int monster, bool regenerate);

#pragma once
// What one step of a monster does: striking the player, breaking glyphs, passing or dissolving
// walls, opening, unlocking and bashing doors, killing or pushing past other monsters, walking
// into the player's traps, alerting its pack, disturbing the player, picking up or crushing
// objects, and what the player learns of its race on the way. Also blundering into terrain and
// shoving another monster aside.

// Carries out the monster's step onto the grid; bash is the choice rate_grid_entry made for a
// door there. Nothing for a grid off the level.
void perform_monster_step(int monster, int row, int column, bool bash);

// Pushes the other monster out of the mover's way, onto the first grid its race may stand on in
// the direction the mover pushes; false when there is none.
bool shove_monster_aside(int mover, int other);

// A confused monster blunders into the grid: lava burns, water drowns, walls stun.
void stumble_into_terrain(int monster, int row, int column);

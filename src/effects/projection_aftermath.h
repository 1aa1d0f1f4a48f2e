#pragma once
// What a projection leaves for after its passes (apply_projection_aftermath, declared with the
// passes), and the two moves it uses: a creature thrown away from the caster, and nexus on the
// player.

// Pushes the creature on the grid the given number of steps away from the caster (a live
// monster's grid, otherwise the player's), then it lands. Nothing when no one stands there.
void throw_creature(int who, int row, int column, int steps);

// One of nexus's outcomes on the player: a teleport near or far, one next to the casting
// monster (a far one when there is no live caster), a level shift or two stats swapped.
void inflict_nexus_on_player(int caster);

// The angle windows of the eight step directions (adjacent_dx/adjacent_dy order).
bool throw_direction_accepts(int direction, int angle);

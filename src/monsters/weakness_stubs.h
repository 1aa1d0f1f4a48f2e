#pragma once
// Stand-ins for what the monster spell choice owns. Each goes when its owner lands.

// The monster learns how the player fares against the kind of attack. Stands in: nothing.
void learn_player_weakness(int monster, int kind);

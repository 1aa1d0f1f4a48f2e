#pragma once
// Harm done to the player beyond the plain loss of hit points.

// Poisons the player by the amount, less what his poison resistance removes: a fresh poisoning
// lasts longer than one added to a running one. Nothing for an amount of 0 or less, or at 80%
// resistance or more. True when the counter's change was noticed.
bool poison_player(int amount);

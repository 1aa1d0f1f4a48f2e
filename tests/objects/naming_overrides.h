#pragma once
// The player state the object names read in these tests: the attunement.
struct object;

// Gives the player Attunement, attuned to the object's kind of device.
void attune_player_to(const object& obj);
// Back to the state before the first attunement.
void reset_naming_overrides();

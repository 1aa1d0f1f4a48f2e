#pragma once
// A stand-in for the abilities menu, until it is built.

// Stands in: over a cleared screen the display names of the character's learned
// specialties, then the class's and the race's abilities, one a row, until a key.
void list_player_abilities();

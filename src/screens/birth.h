#pragma once
// Character creation, the game's road to a new life: a clean character, the menus, the stats,
// the name and the confirmation, then the birth note, the starting kit and stocked stores.

constexpr int notes_opening_line_size = 80;
// The birth note, the first line of the notes; the savefile keeps it.
extern char notes_opening_line[notes_opening_line_size];

// Makes the new character, ready for the town.
void create_character();
// The steps from the menus (or the stats, for a reused dead character) to the confirmation.
void run_birth_steps();

#pragma once
// The character sheet as creation and the end of the game show it: who the character is,
// its body and background, its stats, hit points, mana, level, experience and gold. Page 0
// is built into its canvas and copied to the screen; the compact sheet of a small screen is
// drawn in place.

// Erases the screen and shows the page's lines 0..24 (page 0; other pages show nothing yet).
void show_character_sheet(int page);
// The compact sheet character creation shows on a small screen.
void show_birth_sheet();

#pragma once
// Stand-in for the list of visible monsters, whose owner is being built; it goes when the
// real one lands.

// Draws nothing yet.
void show_visible_monster_list();

#pragma once
// What the sub-windows show that later work builds: the two pages of the character sheet and
// the monster recall. Until then each draws nothing; they are weak so the real routine takes
// their place.

void draw_character_subwindow();        // the sheet's first page
void draw_character_extra_subwindow();  // its second page
void show_monster_recall_window(int race);

#pragma once
// What the sub-windows show. The character sheet draws its first page itself; the sheet's
// second page and the monster recall come with later work, and until then each draws nothing.
// They are weak so the real routine takes their place.

void draw_character_subwindow();        // the sheet's first page (screens/character_sheet.cpp)
void draw_character_extra_subwindow();  // its second page
void show_monster_recall_window(int race);

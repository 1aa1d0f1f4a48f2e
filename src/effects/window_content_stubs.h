#pragma once
// What the sub-windows show that later work builds: the pack and equipment lists, the two
// pages of the character sheet and the recall texts. Until then each draws nothing; they are
// weak so the real routine takes their place.

void draw_pack_subwindow();
void draw_equipment_subwindow();
void show_character_sheet(int page);  // 0 or 1
void show_monster_recall_window(int race);
void show_kind_recall(int kind);

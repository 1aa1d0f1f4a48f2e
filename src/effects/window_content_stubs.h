#pragma once
// What the sub-windows show that the game cannot draw yet: the monster recall comes with
// later work, and until then it draws nothing. It is weak so the real routine takes its place.

void show_monster_recall_window(int race);

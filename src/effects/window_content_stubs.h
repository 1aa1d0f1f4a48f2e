#pragma once
// What the game cannot draw yet: the monster recall comes with later work, and until then
// these draw nothing.

// The recall sub-window of the race.
void show_monster_recall_window(int race);
// The recall of the race over the map, as the look command's "r" shows it.
void show_monster_recall(int race);

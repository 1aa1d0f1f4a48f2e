#pragma once
// Which slots of the level's monster list may hold a monster, and which do.

// Records in monster_list: the level-monster limit.
int monster_list_limit();
// A slot 1..limit-1 that holds a monster.
bool is_live_monster(int slot);

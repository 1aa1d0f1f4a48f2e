#pragma once
// Two class gifts reached through the alter command: picking a visible monster's pockets and
// setting a monster trap on bare floor, later made into one of twelve advanced kinds.

constexpr int theft_lookout_count = 5;       // thefts on a level after which none is possible
constexpr int advanced_trap_kind_count = 12;

// The advanced kinds' menu texts, feature 81 + index.
extern const char* const advanced_trap_names[advanced_trap_kind_count];
// The twenty cries of a robbed monster.
extern const char* const robbed_monster_cries[20];

// One theft attempt on the monster on the grid.
void steal_from_monster(int row, int column);
// How many monster traps the player may have set at once.
int monster_trap_limit();
void set_monster_trap(int row, int column);
void modify_monster_trap(int row, int column);
// The advanced trap menu for the grid modify_monster_trap stored; true when a kind was chosen.
bool choose_advanced_monster_trap();

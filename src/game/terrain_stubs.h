#pragma once
// Stand-ins for the class abilities the alter command reaches whose owner has not landed:
// steal_from_monster, set_monster_trap and modify_monster_trap each say "That command is not
// available yet." and take no time. They go when their owner lands.

void steal_from_monster(int row, int column);
void set_monster_trap(int row, int column);
void modify_monster_trap(int row, int column);

#pragma once
// Stand-ins for what the door, chest, digging and disarming commands call whose owners have
// not landed. Each does the least that is true and goes when its owner lands; the weak ones
// give way to the real routine as soon as it is linked in. The calls that change nothing are
// recorded, so that the commands can be watched asking for them:
// - poison_player (weak): the poison counter grows by the amount; true when it changed;
// - roll_saving_throw (weak): random_below(difficulty) under the saving throw;
// - drain_player_stat, disenchant_worn_item: nothing ('d' with the stat, 'e');
// - steal_from_monster, set_monster_trap, modify_monster_trap: "That command is not available
//   yet." and no time.
#include <cstdint>

bool poison_player(int amount);
bool roll_saving_throw(int difficulty);
bool drain_player_stat(int stat);
void disenchant_worn_item();
void steal_from_monster(int row, int column);
void set_monster_trap(int row, int column);
void modify_monster_trap(int row, int column);

// The recorded calls, oldest first: the routine's letter and its values.
struct terrain_stub_call {
    char routine;
    int16_t value;  // the stat drained
};
constexpr int terrain_stub_call_limit = 128;
extern terrain_stub_call terrain_stub_calls[terrain_stub_call_limit];
extern int terrain_stub_call_count;  // calls past the limit are counted, not kept

#pragma once
// Stand-ins for what the door, chest, digging and disarming commands call whose owners have
// not landed. Each does the least that is true and goes when its owner lands; the calls that
// change nothing are recorded, so that the commands can be watched asking for them:
// - ask_repeat_direction: the repeat buffer, else command_heading, else the question;
// - apply_confusion_to_direction: the confused stagger;
// - attack_monster_at: no blow is struck ('a');
// - spring_trap_on_player: the trap does nothing ('t');
// - poison_player: the poison counter grows by the amount; true;
// - roll_saving_throw: random_below(difficulty) under the saving throw;
// - drain_player_stat, disenchant_worn_item: nothing ('d' with the stat, 'e');
// - search_adjacent_grids: nothing is found ('s');
// - steal_from_monster, set_monster_trap, modify_monster_trap: "That command is not available
//   yet." and no time.
#include <cstdint>

bool ask_repeat_direction(int* direction);
bool apply_confusion_to_direction(int* direction);
void attack_monster_at(int row, int column);
void spring_trap_on_player(int row, int column);
bool poison_player(int amount);
bool roll_saving_throw(int difficulty);
bool drain_player_stat(int stat);
void disenchant_worn_item();
void search_adjacent_grids();
void steal_from_monster(int row, int column);
void set_monster_trap(int row, int column);
void modify_monster_trap(int row, int column);

// The recorded calls, oldest first: the routine's letter and its values.
struct terrain_stub_call {
    char routine;
    int16_t values[6];
};
constexpr int terrain_stub_call_limit = 128;
extern terrain_stub_call terrain_stub_calls[terrain_stub_call_limit];
extern int terrain_stub_call_count;  // calls past the limit are counted, not kept

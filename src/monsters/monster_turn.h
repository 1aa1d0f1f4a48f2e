#pragma once
// The monsters' share of a game turn: each gains energy by its speed once per game turn and
// acts on every 100. One action, in a fixed order: sleep and holding, ranges, activity, breeding,
// noticing the player, speech, spells and missiles, erratic moves, then the step.
#include <cstdint>

// One pass over the monster list, top slot down: every monster that has not moved this game
// turn and holds at least minimum_energy gains its energy and acts on 100. The level loop
// passes the player's energy + 1 before his actions and 0 after them.
void run_monster_turns(uint8_t minimum_energy);
// After the last pass of a game turn: the moved marks go, and every tenth turn the player's
// noise totals.
void reset_monster_turn_marks();

// One action of the monster in the slot.
void take_monster_turn(int monster);

// How far a monster casts at the player from: 20 grids, 10 with adult_small_device.
int monster_spell_range();

#pragma once
// Choosing an object kind for a level from the object allocation table, and the generation
// state the choice reads and the generators set around one generation.
#include <cstdint>

// A predicate on a kind index; none lets every kind pass.
using kind_filter = bool (*)(int kind);
extern kind_filter kind_filter_hook;
extern uint8_t required_tval;     // the class being made, 0 any; chest contents (7) roll deep
extern uint8_t no_chests_flag;    // while set no chest is chosen
extern int16_t generation_level;  // the level objects and gold are made for

// Filtered chance of every entry: the base chance where the hook accepts the kind, else 0.
void filter_kind_allocation();

// A kind for level L, weighted by the filtered chances and nudged toward deeper entries;
// 0 when nothing can be chosen.
int16_t roll_object_kind(int level);

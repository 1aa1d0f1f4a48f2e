#pragma once
// Stand-ins for the slot labels, the item filter, the window swap and item sets, until their
// owner lands: each follows the rule as far as the pack bookkeeping and the prompt need it
// (the set rules answer "not complete" and change nothing).
#include <cstdint>

#include "screens/death_stubs.h"

struct object;

using item_filter = bool (*)(const object* obj);
extern uint8_t item_filter_tval;
extern item_filter item_filter_hook;

char slot_label(int slot);
int label_to_pack_slot(int label);
int label_to_equip_slot(int label);
bool passes_item_filter(const object* obj);
void toggle_pack_equipment_windows();
bool set_is_complete(int set);
void revoke_set_bonus(int set);

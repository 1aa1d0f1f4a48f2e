/*
 * Bounds monster slot numbers and tests occupancy; with no limits record the bound is 0, so every
 * slot fails.
 */
#include "monsters/monster_slots.h"

#include <algorithm>
#include <cstdint>

#include "data/records.h"
#include "monsters/monster_record.h"

int monster_list_limit() { return limits ? std::min<int>(limits->level_monster_max, INT16_MAX) : 0; }

bool is_live_monster(int slot) { return monster_list && slot > 0 && slot < monster_list_limit() && monster_list[slot].race; }

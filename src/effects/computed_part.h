#pragma once
// What the steps rebuilding the computed part of the player record share: the stat rows as
// the tables read them, and the combat values that change in their real and shown forms.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "effects/resist_table.h"
#include "effects/stat_tables.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_record.h"

// The character sheet windows, redrawn with every shown change.
constexpr uint32_t sheet_windows = window_character | window_character_extra;

// The stat's row in the adjustment tables, whatever the record holds.
inline int stat_row(int stat) { return std::clamp<int>(player->stat_table_index[stat], 0, stat_table_rows - 1); }

inline void add_to(int16_t& value, int amount) { value = static_cast<int16_t>(value + amount); }

// Adds to an element in both resistance arrays, then caps it there.
inline void raise_resistance(int element, int amount, int cap = UINT8_MAX) {
    for (uint8_t* levels : {player->resist_levels, player->known_resist_levels})
        levels[element] = static_cast<uint8_t>(std::clamp(levels[element] + amount, 0, cap));
}

// Keeps both resistance arrays within 10..49.
inline void clamp_resist_levels() {
    for (uint8_t* levels : {player->resist_levels, player->known_resist_levels})
        for (int e = 0; e < player_element_count; e++)
            levels[e] = static_cast<uint8_t>(std::clamp<int>(levels[e], resist_level_min, resist_level_max));
}

// Tenth-pounds of body armour, cloak, shield, helm, gloves and boots.
inline int worn_armour_weight() {
    if (!inventory) return 0;
    int weight = 0;
    for (int slot = slot_body_armour; slot <= slot_boots; slot++)
        if (inventory[slot].kind) weight += inventory[slot].weight;
    return weight;
}

// Both the real and the shown value.
inline void add_armour_bonus(int amount) {
    add_to(player->real_armour_bonus, amount);
    add_to(player->shown_armour_bonus, amount);
}
inline void add_to_hit(int amount) {
    add_to(player->real_to_hit, amount);
    add_to(player->shown_to_hit, amount);
}
inline void add_to_dam(int amount) {
    add_to(player->real_to_dam, amount);
    add_to(player->shown_to_dam, amount);
}

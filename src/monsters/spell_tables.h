#pragma once
// What each monster spell costs and how much a caster wants it, indexed by spell number - 96.
#include <cstdint>

// Mana a cast takes.
extern const uint8_t spell_mana_costs[128];
// Eight bytes per spell, in the order of the desire_ names below.
extern const uint8_t spell_desire_table[128][8];
// Spells 96-159 keep their full rating up to this distance; 0 means no decay.
extern const uint8_t spell_full_range[64];

enum spell_desire_byte : int {
    desire_base = 0,   // base desirability
    desire_open = 1,   // weight of open ground around the player
    desire_hurt = 2,   // weight of the caster's wounds
    desire_mana = 3,   // weight of the caster's lack of mana
    desire_fear = 4,   // weight of the caster's fear
    desire_range = 5,  // weight of the player standing too close
    desire_kind = 6,   // the weakness kind the spell tests, 0 none; what a cast teaches
    desire_decay = 7,  // percent kept per grid beyond the full range
};

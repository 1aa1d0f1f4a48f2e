#pragma once
// The player's monster traps as monsters walk into them: who sets each kind off, who finds or
// avoids it, the damage and effect of each kind, what the monster learns, and when the trap
// breaks.
#include <cstdint>

// The trap features, plain first.
enum player_trap_feature : uint8_t {
    trap_plain = 80,
    trap_sturdy = 81,
    trap_netted = 82,
    trap_confusion = 83,
    trap_poison_gas = 84,
    trap_spirit = 85,
    trap_lightning = 86,
    trap_explosive = 87,
    trap_portal = 88,
    trap_stasis = 89,
    trap_drain_life = 90,
    trap_unmagic = 91,
    trap_dispelling = 92,
};

// The monster on the grid meets the player's trap there (features 80-95); true when it died.
bool spring_player_set_trap(int monster, int row, int column);

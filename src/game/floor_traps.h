#pragma once
// Floor traps acting on the player: each visible trap feature has its effect, with variants
// that grow with the depth. A trap's own choices come from the quick generator seeded by its
// grid, so a trap grid chooses alike every time it is sprung; most damage rolls are normal.
#include <cstdint>

// What a visible trap feature (16 + row) does.
enum trap_effect : uint8_t {
    trap_effect_trap_door,
    trap_effect_pit,
    trap_effect_dart,
    trap_effect_elemental,
    trap_effect_gas,
    trap_effect_summoning,
    trap_effect_falling_rock,
    trap_effect_magic,
    trap_effect_teleport,
    trap_effect_missile,
    trap_effect_thrown_dagger,
};

struct floor_trap_row {
    trap_effect effect;
    const char* keyword;  // the terrain file's name of the feature says it
};
constexpr int floor_trap_count = 16;
extern const floor_trap_row floor_trap_table[floor_trap_count];  // by feature - 16

// The race a magic trap's software bugs are made of.
constexpr int software_bug_race = 453;

// The trap of the grid (normally the player's) acts on the player; any other feature does
// nothing. The generator is normal again afterwards.
void spring_trap_on_player(int row, int column);
// Whether a trap aiming at the player hits: 5% always, and by power against 3/4 of his armour.
// Rolls on the normal generator and leaves the quick one switched on.
bool roll_trap_strike(int power);

#pragma once
// Putting doors and traps on grids. A hidden trap (feature 2) gets its visible kind only when
// it is found or sprung, from the kinds allowed at the current depth.

// Trap kinds by their visible feature, 16 + kind.
enum trap_kind : int {
    trap_trap_door = 0,
    trap_pit = 1,
    trap_dart = 2,
    trap_elemental = 3,
    trap_gas = 4,
    trap_summoning = 5,
    trap_falling_rock = 6,
    trap_magic = 7,
    trap_teleport = 8,
    trap_missile = 9,
};
constexpr int revealed_trap_kinds = 10;  // kinds 10-15 are never chosen for a hidden trap

// Whether a hidden trap at the depth may turn into the kind.
bool trap_kind_allowed(int kind, int depth);
// A hidden trap on the grid becomes a visible kind allowed at the current depth; any other
// feature is left alone.
void reveal_trap_kind(int row, int column);
// Floor without object or occupant becomes a hidden trap; anything else, or a grid off the
// level, is left alone.
void put_hidden_trap(int row, int column);

void put_secret_door(int row, int column);
void put_closed_door(int row, int column);
// Mostly closed, a quarter locked, one in 400 jammed.
void put_locked_door(int row, int column);
// Open, broken, secret, or through put_locked_door.
void put_random_door(int row, int column);

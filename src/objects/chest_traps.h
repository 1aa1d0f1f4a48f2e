#pragma once
// The traps of each chest: a chest's pval (1..99 locked, its negation once disarmed or
// unlocked) picks its set of trap bits from one table.
#include <cstdint>

constexpr uint16_t chest_trap_lose_str = 0x001;     // poison needle
constexpr uint16_t chest_trap_lose_con = 0x002;     // poison needle
constexpr uint16_t chest_trap_poison = 0x004;       // green gas
constexpr uint16_t chest_trap_paralyze = 0x008;     // yellow gas
constexpr uint16_t chest_trap_explode = 0x010;
constexpr uint16_t chest_trap_summon = 0x020;       // smoke and monsters
constexpr uint16_t chest_trap_scatter = 0x040;      // the contents fly about the level
constexpr uint16_t chest_trap_elementals = 0x080;
constexpr uint16_t chest_trap_birds = 0x100;
constexpr uint16_t chest_trap_greater_summon = 0x200;
constexpr uint16_t chest_trap_dispel = 0x400;       // hideous voices

constexpr int chest_trap_table_size = 100;
extern const uint16_t chest_trap_table[chest_trap_table_size];

// The trap set of table entry index; 0 (no traps) for an index outside the table.
uint16_t chest_trap_set(int index);

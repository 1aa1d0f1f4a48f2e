#pragma once
// Small routines that particular spells call: conjured food, the chosen jump out of the astral
// plane, probing one monster, the temporary brand question and rebalancing a throwing weapon.

// Healing herbs, known and marked as conjured, dropped near the player.
void conjure_food_near_player();
// The player picks a grid and jumps there; a wall, a monster, a vault, a grid too far or bad
// luck sends him astray instead. False only when the targeting was cancelled.
bool exit_astral_plane();
// Estimates the target monster's hit points (and mana) and teaches most of its race's kinds and
// immunities.
void probe_monster();
// True when a brand was chosen.
bool cancel_or_choose_brand();
// Balances the wielded throwing weapon, or, one time in five, curses it.
void rebalance_weapon();

// Tuning of the routines.
constexpr int conjured_food_tval = 80;
constexpr int conjured_food_sval = 40;
constexpr int conjured_discount = 80;
constexpr int astral_jump_range = 25;

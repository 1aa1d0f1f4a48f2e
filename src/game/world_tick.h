#pragma once
// The world's clock work, every tenth game turn: the autosave, the stores, day and night, new
// monsters, harm from poison, cuts and hunger, digestion, regeneration, the timed effects
// running down, recovery, light fuel, recharging, sensing carried arms, teleports and recall.
#include <cstdint>

// Called by the level loop once per game turn; works only when game_turn is a multiple of 10.
// Points at run_world_tick_work; the game tests point it at a recorder.
extern void (*run_world_tick)();
void run_world_tick_work();

// The tick's regeneration: the base by nourishment, fainting below 500, then the hit points
// and mana by the base, resting, searching, REGEN and the specialties.
void regenerate_by_nourishment();
// The regeneration base by nourishment: 197, 98, 33 or 0.
int regeneration_base(int nourishment);
// Hit points and mana come back by the amount per tick (in 1/65536 of the maximum) plus a
// little, the fraction kept in the remainders.
void regenerate_hitpoints(int amount);
void regenerate_mana(int amount);

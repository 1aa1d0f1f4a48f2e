#pragma once
// What monsters learn of the player's resistances and saves (the bits of a monster's
// learned_weaknesses), and how much that knowledge spoils a spell. A weakness kind names what a
// spell or blow tests: 14 free action, 15 mana, 16-20 the basic elements, 21 fear, 22-31 the
// high elements, 39 saves, 40-49 missiles, ice, plasma, force, storm, water, nexus teleport and
// the blinding and confusing spells; 0 nothing.
#include <cstdint>

// Bits of learned_weaknesses: 0-4 acid, lightning, fire, cold, poison at 80 percent; 8, 9
// saving throw 75, 100 or more; 10 free action; 11 no mana; 12-15 acid, lightning, fire, cold at
// 100 percent; 16-20 the same five resisted; 21 fear; 22, 23 light and darkness resisted; 24
// blindness; 25-31 confusion, sound, shards, nexus, nether, chaos, disenchantment resisted.

// After a spell or blow of the kind: the monster sets the kind's bits the player's state
// justifies and clears the others (but a few it only ever sets). A STUPID race never learns;
// one without SMART learns half the time.
void learn_player_weakness(int monster, int kind);
// Sets, never clears, every bit the player's state justifies.
void learn_all_player_weaknesses(int monster);
// Percent 0-100 by which the monster's knowledge spoils a spell of the kind; 0 when it knows
// nothing.
int rate_resist_reduction(int monster, int kind);
// Every bit the player's current state justifies.
uint32_t justified_weaknesses();

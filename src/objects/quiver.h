#pragma once
// The quiver, slots 37..46: its load in missiles and the pack slots that load takes, its
// merging and its order, which keeps "@" digit tags at their own positions.
struct object;

// Missiles in the quiver; a throwing weapon counts 5.
int count_quiver_load();
// quiver_slots_used from the load: one pack slot per 99 missiles or part of it.
void update_quiver_slots();
// Merges the quiver's stacks and orders it. With an amount, also the quiver slot that will take
// that many of the object (a stack to join, else a free slot placed in order), or 0 with
// nothing changed when none can; with no amount (and no object) it only tidies.
int arrange_quiver(int amount, const object* obj);
// The digit 0..9 an "@" tag of the slot's inscription names ("@3" or "@v3"), or -1.
int quiver_tag_digit(int slot);

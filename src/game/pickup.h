#pragma once
// What lies on the player's grid: gold is always taken, objects go into the quiver or the pack
// by their inscriptions or by the player's choice, and the rest is described.
struct object;

// Floor handling modes.
constexpr int floor_describe = 0;    // only describe
constexpr int floor_pick_up = 1;     // pick up, confirming under query_floor or in danger
constexpr int floor_pick_command = 2;  // the pick-up command: no confirmation
constexpr int floor_pick_more = 3;   // go on after a chosen pickup

// The number of objects picked up.
int pick_up_floor(int mode);
// The floor object went into the quiver: ammunition or a throwing weapon that joins a quiver
// stack, or takes an empty slot by its inscription.
bool pick_up_into_quiver(object* obj, int index);
// "=g" on the object, or an '@' followed by f or v; with pack, also "=g" on a pack stack the
// object would join.
bool has_pickup_inscription(const object* obj, bool pack);
// Moves floor object index into the pack with "You have ... (x).".
void carry_floor_object(int index);
// The same for an object chosen beforehand: false, with nothing done, unless it lies on the
// player's grid and the pack has room for it.
bool carry_chosen_floor_object(int index);

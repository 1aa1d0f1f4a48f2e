#pragma once
// Stand-ins the object names ask of rules not built yet; each answers false.
struct object;

// The object is squelched: its kind, ego type or quality is marked for squelching.
bool object_is_squelched(const object* obj);
// The object is the device the player is attuned to.
bool is_attuned_device(const object* obj);

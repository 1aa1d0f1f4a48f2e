#pragma once
// A stand-in the object names ask of a rule not built yet; it answers false.
struct object;

// The object is the device the player is attuned to.
bool is_attuned_device(const object* obj);

#pragma once
// The effects of worn objects' activations, by activation number.
#include <cstdint>

struct object;

// What an activation did.
enum activation_result : uint8_t {
    activation_done,          // carried out (its recharge, if any, is set)
    activation_cancelled,     // a direction or item prompt was escaped: no recharge
    activation_unrecognised,  // no such activation: the "Oops" message was shown, no recharge
};

// Runs activation `number` of the worn object `obj`; a carried-out effect sets obj->timeout
// to its recharge.
activation_result run_activation(object* obj, int number);

// One of four outcomes by a roll, aimed in `direction`.
void random_aura_effect(int direction);

#pragma once
// What every spell effect is handed and what it answers.
#include <cstdint>

// What a spell's effect answers.
enum cast_outcome : uint8_t {
    cast_done,                   // the spell took effect
    cast_cancelled,              // a question was escaped: nothing is spent
    cast_done_though_cancelled,  // escaped, but the cast still counts
};

// Worked out once per cast and handed to the effect.
struct cast_context {
    int level = 0;  // the casting level
    int beam = 0;   // the percent chance that a bolt becomes a beam
    int shape = 0;  // a shape the player takes once the costs are paid, 0 none
};

// Shown for a spell number without an effect; the cast counts.
cast_outcome undefined_spell();

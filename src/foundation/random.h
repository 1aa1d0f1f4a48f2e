#pragma once
// The game's one random generator: an additive generator over a 63-word table (saved with the
// game), and a quick mode that replays a fixed linear-congruential sequence from a given seed.
#include <cstdint>

constexpr int random_table_size = 63;

struct random_state_record {
    uint16_t random_index;  // 0..62
    uint32_t quick_state;
    uint32_t random_table[random_table_size];
};

extern random_state_record random_state;
// While set, random_below draws from the quick generator. Set at program start, until the
// generator is first seeded from the clock.
extern uint8_t random_quick_mode;

extern const int16_t normal_table[256];

void seed_random(uint32_t seed);
// Seeds from the clock and leaves quick mode, when still in the start-up quick mode.
void seed_random_from_clock();

// Uniform in 0..m-1; 0 for m below 2 (negative included).
int64_t random_below(int64_t m);
// Normally distributed around mean, about spread per standard deviation.
int16_t random_normal(int32_t mean, int32_t spread);
// Sum of count dice of the given sides; 0 when either is not positive.
int32_t roll_dice(int32_t count, int32_t sides);
int32_t compute_dice_maximum(int32_t count, int32_t sides);

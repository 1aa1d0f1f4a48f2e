#pragma once
// The game's one random generator: an additive generator over a 63-word table (saved with the
// game), and a quick mode that replays a fixed linear-congruential sequence from a given seed.
#include <cstdint>
#include <initializer_list>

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
// random_below for a range that fits an int.
inline int rand_below(int n) { return static_cast<int>(random_below(n)); }
// True with chance a in b (always for b below 2 when a is positive).
inline bool chance_in(int64_t a, int64_t b) { return random_below(b) < a; }
inline bool one_in(int64_t n) { return random_below(n) == 0; }
// Normally distributed around mean, about spread per standard deviation.
int16_t random_normal(int32_t mean, int32_t spread);
// Sum of count dice of the given sides; 0 when either is not positive.
int32_t roll_dice(int32_t count, int32_t sides);
int32_t compute_dice_maximum(int32_t count, int32_t sides);

// ---- Fed values (tests) -------------------------------------------------------------------
// While fed values remain, random_below answers each call from them in turn, clamped to
// 0..m-1, instead of drawing; a range below 2 still answers 0 and takes none. Once they are
// used up it draws again. Feeding replaces what was left and forgets the asked ranges.
constexpr int fed_random_capacity = 256;
void feed_random_values(const int64_t* values, int count);
inline void feed_random_values(std::initializer_list<int64_t> values) {
    feed_random_values(values.begin(), static_cast<int>(values.size()));
}
int fed_random_values_left();
// The ranges (m) that took fed values, oldest first; count out.
const int64_t* fed_random_ranges(int* count);
// Drops what is left; random_below draws again.
void stop_feeding_random();

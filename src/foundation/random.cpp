/*
 * Supplies random numbers from one of two generators, chosen by random_quick_mode, and builds
 * normal values and dice sums on them. random_below is the centre: it answers from fed values
 * while some remain, and otherwise scales a 32-bit value from next_value to the range asked.
 * random_normal and roll_dice draw through it, so fed values reach them too. seed_random fills the
 * additive table, and seed_random_from_clock also switches over to it when quick mode is on.
 */
#include "foundation/random.h"

#include "foundation/clock.h"

random_state_record random_state = {};
uint8_t random_quick_mode = 1;

// Entry i: 32768 times the chance that a normal value lies within (i + 1/2) / 64 standard
// deviations of its mean.
const int16_t normal_table[256] = {
    206, 613, 1022, 1430, 1838, 2245, 2652, 3058, 3463, 3867, 4270, 4673,
    5074, 5474, 5873, 6271, 6667, 7061, 7454, 7845, 8234, 8621, 9006, 9389,
    9769, 10148, 10524, 10898, 11269, 11638, 12004, 12367, 12728, 13085, 13440, 13792,
    14141, 14486, 14829, 15168, 15504, 15837, 16166, 16492, 16815, 17134, 17449, 17761,
    18069, 18374, 18675, 18973, 19266, 19556, 19842, 20125, 20403, 20678, 20949, 21216,
    21479, 21739, 21994, 22246, 22494, 22738, 22978, 23214, 23446, 23675, 23899, 24120,
    24337, 24550, 24760, 24965, 25167, 25365, 25559, 25750, 25937, 26121, 26300, 26477,
    26649, 26818, 26984, 27146, 27305, 27460, 27612, 27761, 27906, 28048, 28187, 28323,
    28456, 28585, 28712, 28835, 28956, 29073, 29188, 29300, 29409, 29515, 29619, 29720,
    29818, 29914, 30007, 30098, 30187, 30273, 30356, 30437, 30516, 30593, 30668, 30740,
    30811, 30879, 30946, 31010, 31073, 31133, 31192, 31249, 31304, 31358, 31410, 31460,
    31509, 31556, 31602, 31646, 31689, 31730, 31770, 31809, 31846, 31882, 31917, 31950,
    31983, 32014, 32045, 32074, 32102, 32129, 32155, 32181, 32205, 32228, 32251, 32273,
    32294, 32314, 32333, 32352, 32370, 32387, 32404, 32420, 32435, 32450, 32464, 32477,
    32491, 32503, 32515, 32527, 32538, 32548, 32558, 32568, 32577, 32586, 32595, 32603,
    32611, 32618, 32625, 32632, 32639, 32645, 32651, 32657, 32662, 32667, 32672, 32677,
    32682, 32686, 32690, 32694, 32698, 32702, 32705, 32708, 32711, 32714, 32717, 32720,
    32722, 32725, 32727, 32729, 32731, 32733, 32735, 32737, 32739, 32740, 32742, 32743,
    32744, 32746, 32747, 32748, 32749, 32750, 32751, 32752, 32753, 32754, 32755, 32756,
    32756, 32757, 32758, 32758, 32759, 32759, 32760, 32760, 32761, 32761, 32762, 32762,
    32762, 32763, 32763, 32763, 32764, 32764, 32764, 32765, 32765, 32765, 32765, 32766,
    32766, 32766, 32766, 32767,
};

namespace {

// Adds the current entry to its neighbour in a ring of 63 and returns the sum; index 62 is
// followed by 0. Overflow wraps, as unsigned arithmetic does.
inline uint32_t step_additive() {
    uint16_t i = random_state.random_index;
    uint16_t j = i + 1 == random_table_size ? 0 : i + 1;
    random_state.random_table[j] += random_state.random_table[i];
    random_state.random_index = j;
    return random_state.random_table[j];
}

inline uint32_t step_quick() {
    random_state.quick_state = random_state.quick_state * 1103515245u + 12345u;
    return random_state.quick_state;
}

inline uint32_t next_value() { return random_quick_mode ? step_quick() : step_additive(); }

// Of the count values held, the first used ones are spent; ranges[i] holds the m that took
// values[i].
struct fed_values_record {
    int64_t values[fed_random_capacity];
    int64_t ranges[fed_random_capacity];
    int count;
    int used;
};
fed_values_record fed{};

}  // namespace

void seed_random(uint32_t seed) {
    random_state.random_table[0] = seed;
    for (int i = 1; i < random_table_size; i++)
        random_state.random_table[i] = random_state.random_table[i - 1] * 1103515245u + 12345u;
    // These 630 steps go round the table ten times, mixing the seed sequence and leaving
    // random_index where it stood before.
    for (int i = 0; i < random_table_size * 10; i++) step_additive();
}

void seed_random_from_clock() {
    if (!random_quick_mode) return;
    seed_random(read_clock_seconds(nullptr));
    random_quick_mode = 0;
}

int64_t random_below(int64_t m) {
    if (m < 2) return 0;
    if (fed.used < fed.count) {
        fed.ranges[fed.used] = m;
        int64_t v = fed.values[fed.used++];
        return v < 0 ? 0 : v >= m ? m - 1 : v;
    }
    if (m <= 0x10000000) {
        // The top 28 bits; values in the uneven remainder are rolled again.
        uint32_t span = static_cast<uint32_t>(m);
        // Gives every result an equally wide slice: with m at 100, n is 2684354, so the 56 values
        // from 268435400 up would give 100 and are rolled again.
        uint32_t n = 0x10000000u / span;
        for (;;) {
            uint32_t r = (next_value() >> 4) / n;
            if (r < span) return r;
        }
    }
    // Wider ranges use all 32 bits the same way.
    uint64_t span = m > 0xFFFFFFFFll ? 0xFFFFFFFFull : static_cast<uint64_t>(m);
    uint64_t n = 0x100000000ull / span;
    for (;;) {
        uint64_t r = next_value() / n;
        if (r < span) return static_cast<int64_t>(r);
    }
}

int16_t random_normal(int32_t mean, int32_t spread) {
    if (spread < 1) return static_cast<int16_t>(mean);
    int64_t t = random_below(32768);
    // Finds the first entry not below t. The last entry, 32767, is also the largest t, so low ends
    // at 255 or less.
    int low = 0, high = 256;
    while (low < high) {
        int mid = (low + high) / 2;
        if (normal_table[mid] < t) low = mid + 1;
        else high = mid;
    }
    // low counts 64ths of a spread: a t of 22300 lands on entry 64, so a spread of 10 gives an
    // offset of 10.
    int16_t offset = static_cast<int16_t>(static_cast<int64_t>(spread) * low / 64);
    if (random_below(100) < 50) return static_cast<int16_t>(mean - offset);
    return static_cast<int16_t>(mean + offset);
}

int32_t roll_dice(int32_t count, int32_t sides) {
    if (sides <= 0) return 0;
    int32_t sum = 0;
    // A die with one side adds 1 without drawing a number.
    for (int32_t i = 0; i < count; i++) sum += static_cast<int32_t>(random_below(sides)) + 1;
    return sum;
}

int32_t compute_dice_maximum(int32_t count, int32_t sides) { return count * sides; }

void feed_random_values(const int64_t* values, int count) {
    if (count < 0) count = 0;
    if (count > fed_random_capacity) count = fed_random_capacity;
    for (int i = 0; i < count; i++) fed.values[i] = values[i];
    fed.count = count;
    fed.used = 0;
}

int fed_random_values_left() { return fed.count - fed.used; }

// The pointer leads to the live record: later fed answers append to it, and after a new feed it is
// overwritten from the start.
const int64_t* fed_random_ranges(int* count) {
    *count = fed.used;
    return fed.ranges;
}

// Also forgets the recorded ranges, because used is their count.
void stop_feeding_random() { fed.count = fed.used = 0; }

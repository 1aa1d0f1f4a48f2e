/*
 * Turns a speed into energy per game turn through a table filled at compile time from a short list
 * of bands, so that a lookup is one clamped array read.
 */
#include "game/energy.h"

#include <array>
#include <cstddef>

namespace {

struct speed_band {
    uint8_t last_speed;
    uint8_t energy;  // 0: speed - 100
};

// Each band starts just after the one before it, so the rows must ascend and end at fastest_speed.
// The zero row covers 110 to 136, giving 10 to 36.
constexpr speed_band speed_bands[] = {
    {69, 1},   {86, 2},   {94, 3},   {99, 4},   {103, 5},  {105, 6},  {107, 7},  {108, 8},
    {109, 9},  {136, 0},  {137, 36}, {139, 37}, {141, 38}, {143, 39}, {146, 40}, {149, 41},
    {152, 42}, {155, 43}, {159, 44}, {164, 45}, {169, 46}, {174, 47}, {179, 48}, {199, 49},
};

constexpr std::array<uint8_t, fastest_speed + 1> build_energy_table() {
    std::array<uint8_t, fastest_speed + 1> table{};
    int speed = 0;
    for (const speed_band& band : speed_bands)
        for (; speed <= band.last_speed; speed++)
            table[speed] = band.energy ? band.energy : static_cast<uint8_t>(speed - 100);
    return table;
}

constexpr auto energy_table = build_energy_table();
static_assert(energy_table[normal_speed] == 10 && energy_table[fastest_speed] == 49);

}  // namespace

uint8_t energy_by_speed(int speed) {
    if (speed < 0) speed = 0;
    if (speed > fastest_speed) speed = fastest_speed;
    return energy_table[static_cast<std::size_t>(speed)];
}

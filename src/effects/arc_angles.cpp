#include "effects/arc_angles.h"

#include <cmath>
#include <numbers>

namespace {

struct angle_rows {
    uint8_t angle[arc_angle_side][arc_angle_side];
};

// The row just above the centre keeps its traditional values, which lean toward the axis
// more than the exact angles do.
constexpr uint8_t row_above_centre[arc_angle_side] = {
    87, 88, 88, 88, 88, 88, 88, 88, 88, 87, 87, 87, 86, 86, 85, 84, 83, 81, 77, 67, 45,
    22, 13, 9,  7,  6,  5,  4,  4,  3,  3,  3,  2,  2,  2,  2,  2,  2,  2,  2,  1,
};

// The exact angle in units of 2 degrees, rounded to nearest with halves down. Only the
// diagonals land on a half, so a small allowance for rounding error settles them.
uint8_t exact_units(int row_offset, int column_offset) {
    double units = std::atan2(-row_offset, column_offset) * 90.0 / std::numbers::pi;
    if (units < 0) units += 180.0;
    int rounded = static_cast<int>(std::ceil(units - 0.5 - 1e-9));
    return static_cast<uint8_t>(rounded % 180);
}

angle_rows make_angle_rows() {
    angle_rows table{};
    auto entry = [&table](int dy, int dx) -> uint8_t& {
        return table.angle[dy + arc_angle_reach][dx + arc_angle_reach];
    };
    for (int dx = -arc_angle_reach; dx <= arc_angle_reach; dx++) {
        for (int dy = -arc_angle_reach; dy <= -2; dy++) entry(dy, dx) = exact_units(dy, dx);
        entry(-1, dx) = row_above_centre[dx + arc_angle_reach];
        entry(0, dx) = dx < 0 ? 90 : dx > 0 ? 0 : arc_angle_centre;
    }
    // The south mirrors the north.
    for (int dy = 1; dy <= arc_angle_reach; dy++)
        for (int dx = -arc_angle_reach; dx <= arc_angle_reach; dx++)
            entry(dy, dx) = static_cast<uint8_t>((180 - entry(-dy, dx)) % 180);
    return table;
}

const angle_rows angle_storage = make_angle_rows();

}  // namespace

const uint8_t (&arc_angle_table)[arc_angle_side][arc_angle_side] = angle_storage.angle;

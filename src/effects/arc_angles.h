#pragma once
// The direction of every grid offset within 20 of a centre, in units of 2 degrees over the
// full circle: 0 east, 45 north, 90 west, 135 south, up to 179; 255 at the centre. Shared by
// the arc-shaped rooms and by arcs of projections. Made once, before the game starts.
#include <cstdint>

constexpr int arc_angle_reach = 20;
constexpr int arc_angle_side = 2 * arc_angle_reach + 1;
constexpr uint8_t arc_angle_centre = 255;

// Indexed by (row offset + 20, column offset + 20).
extern const uint8_t (&arc_angle_table)[arc_angle_side][arc_angle_side];

// The entry for an offset; both offsets must lie within -20..20.
inline int arc_angle(int row_offset, int column_offset) {
    return arc_angle_table[row_offset + arc_angle_reach][column_offset + arc_angle_reach];
}

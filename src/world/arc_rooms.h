#pragma once
// Irregular, roughly round areas of one feature: arcs of different reach around the centre of
// a rectangle. Floor and wall-like features replace what is there; water, lava, trees and
// rubble are scattered over the floor. A rectangle much longer than wide becomes two
// overlapping areas. Rooms, pools, gardens, lava and rubble patches and the huge irregular
// room are made of them.
#include <cstdint>

constexpr int area_arc_max = 45;

// The arcs of one area, by start angle (units of 2 degrees, the first at 0) and reach.
struct area_arcs {
    int count;
    bool twelve_arc_form;  // twelve arcs, the four diagonal ones empty
    int16_t start[area_arc_max];
    int16_t distance[area_arc_max];
};

// Rolls the arcs for an area of the height and width.
void plan_area_arcs(area_arcs& arcs, int height, int width, int feature, bool twelve_arc_allowed);

// Builds an area of the feature over the rectangle; grids of a vault and grids with a monster
// or an object are never changed. False when a corner lies off the level or the rectangle is
// less than 4 grids high or wide.
bool build_split_room(int top, int left, int bottom, int right, bool lit, uint8_t feature, bool twelve_arc_allowed);

// The huge irregular room of the deep levels, with its rubble patches; false above depth 41
// or when no space is free.
bool build_huge_irregular_room();

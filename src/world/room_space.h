#pragma once
// Where rooms go and the rectangles they are drawn with. A room reserves whole 11 x 11 blocks
// of the level's block map; the rectangle routines draw features and flags over inclusive
// bounds (top, left, bottom, right), keeping to the level.
#include <cstdint>

// Finds free blocks for a room of the height and width (walls included), records the room and
// its centre and marks its blocks. False after 25 refused places, or once 30 rooms are
// recorded.
bool reserve_room_space(int& centre_row, int& centre_column, int height, int width);

// Sets grid_room, and grid_glowing when lit, over the rectangle; false (and nothing set) when
// any bound lies off the level.
bool mark_room_area(int top, int left, int bottom, int right, bool lit);

// Every grid of the rectangle gets the feature.
void fill_rect_feature(int top, int left, int bottom, int right, uint8_t feature);
// ORs the bits into cave_flags over the rectangle.
void set_rect_flags(int top, int left, int bottom, int right, uint8_t bits);
// The four sides.
void draw_rect_outline(int top, int left, int bottom, int right, uint8_t feature);
// The middle column over all rows and the middle row over all columns.
void draw_centre_cross(int top, int left, int bottom, int right, uint8_t feature);
// The middle grid of each side.
void mark_side_midpoints(int top, int left, int bottom, int right, uint8_t feature);
// The middle grid of one side, chosen at random: top, left, bottom or right.
void mark_random_side_midpoint(int top, int left, int bottom, int right, uint8_t feature);

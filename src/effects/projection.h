#pragma once
// The one road of every bolt, beam, ball, breath and arc: the path from the source, the grids
// it affects with the damage at each distance, the pictures on the map, and the passes.
#include <cstdint>

#include "world/sight.h"  // projection_range

// Whose projection: negative the player, 0 none (it starts at the target), positive a monster
// slot. `radius` is 0 for a bolt, the blast radius of a ball or arc, or for a beam the most
// path grids it affects (0 the whole path). `degrees` is an arc's width; the low byte of
// `source_diameter` gives a breath's falloff in tenths (0 the ordinary falloff). True when the
// player noticed anything.
bool cast_projection(int who, int radius, int target_row, int target_column, int damage, int effect, int flags,
                     int degrees, int source_diameter);

// The picture of a step between two grids for the effect: the character in the low byte, the
// attribute in the high one. The same grid gives the blast picture.
uint16_t pick_projection_glyph(int from_row, int from_column, int to_row, int to_column, int effect);
// The effect's colour number, 1..15.
int pick_projection_colour(int effect);

// The largest blast radius and the last distance of the damage table.
constexpr int projection_radius_limit = 20;
// A blast stops growing at this many grids.
constexpr int projection_grid_limit = 255;

// The passes by kind, as the seam sees them.
enum projection_pass_kind : uint8_t {
    pass_grid,
    pass_objects,
    pass_monster,
    pass_player,
    pass_aftermath,
};
// One pass call. `extent` is the grid's distance for the grid pass and the projection's radius
// for the player pass; `flags` reaches the monster pass and the aftermath.
struct projection_pass_call {
    projection_pass_kind pass;
    int who, extent, row, column, damage, effect, flags;
};
// For tests: when set, every pass call goes here instead of to the pass. Null in the game.
extern bool (*projection_pass_seam)(const projection_pass_call& call);

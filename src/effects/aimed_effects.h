#pragma once
// Effects aimed in a keypad direction, each one projection from the player: bolts and beams
// one step out and on to the full range, balls, storms, arcs and cones 99 steps out; direction
// 5 at a valid target aims at the target. True when the player noticed anything.

// What a wrapper hands to cast_projection (the player as the caster).
struct aimed_projection_call {
    int radius, row, column, damage, effect, flags, degrees, source_diameter;
};
// For tests: when set, every wrapper's projection goes here instead. Null in the game.
extern bool (*aimed_projection_seam)(const aimed_projection_call& call);

// The aim point of the direction: the target for 5 when it is valid (target set true), else
// steps grids along the direction from the player. Exposed for the composite effects.
void aim_point(int direction, int steps, int* row, int* column, bool* at_target);

bool aim_ball(int effect, int direction, int damage, int radius, bool from_target);
bool aim_arc(int effect, int direction, int damage, int radius, int source_diameter);
bool aim_storm(int effect, int direction, int damage, int radius);
bool aim_cone(int effect, int direction, int damage, int radius, int degrees);
bool aim_projection(int effect, int direction, int damage, int flags);
bool aim_bolt(int effect, int direction, int damage);
bool aim_beam(int effect, int direction, int damage);
// A beam when random_below(100) is below the chance, else a bolt.
void aim_bolt_or_beam(int chance, int effect, int direction, int damage);

void aim_light_beam(int direction);
bool aim_annihilation(int direction, int damage);
bool aim_stone_to_mud(int direction);
bool aim_stone_to_mud_power(int direction, int damage);
bool aim_door_destruction(int direction);
// The grid next to the player in the direction (5: the player's own), never the target.
bool disarm_adjacent_grid(int direction);
bool aim_heal_monster(int direction);
bool aim_haste_monster(int direction);
bool aim_slow_monster(int direction, int power);
bool aim_sleep_monster(int direction, int power);
bool aim_confuse_monster(int direction, int power);
bool aim_polymorph(int direction);
bool aim_clone_monster(int direction);
bool aim_scare_monster(int direction, int power);
bool aim_dispel_undead(int direction, int damage);
bool aim_dispel_demons(int direction, int damage);
bool aim_dispel_dragons(int direction, int damage);
bool aim_teleport_other(int direction, int distance);

bool make_doors_around_player();
bool make_traps_around_player();
bool destroy_doors_around_player();
bool sleep_adjacent_monsters(int power);

/*
 * Turns a keypad direction into a grid and a set of flags, and makes one projection from the
 * player per call. aim_point picks the grid, from_player sends the projection to cast_projection
 * or to the test seam, and the functions between choose radius, flags and distance. Balls, arcs,
 * storms and cones go through aim_ball or ball_shape, bolts and beams through aim_projection, and
 * effects around the player through around_player. Power, level or distance travels in the damage
 * argument where an effect needs one instead of damage.
 */
#include "effects/aimed_effects.h"

#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/targeting.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

bool (*aimed_projection_seam)(const aimed_projection_call& call) = nullptr;

namespace {

constexpr int bolt_flags = proj_stop_at_monster | proj_monsters | proj_through;
constexpr int beam_flags = proj_beam | proj_monsters | proj_through;
// Leaves out proj_stop_at_monster, so a ball with a target is not ended by a monster on the way to
// it.
constexpr int ball_at_target_flags = proj_grids | proj_objects | proj_monsters;
constexpr int ball_flags = proj_stop_at_monster | ball_at_target_flags;
// Has no proj_stop_at_monster, so ball_shape gives a cone the same flags with or without a target.
constexpr int cone_flags = proj_arc | proj_grids | proj_objects | proj_monsters;
constexpr int burst_flags = proj_grids | proj_objects | proj_no_animation;
constexpr int sleep_flags = proj_monsters | proj_no_animation;

constexpr int ball_steps = 99;

bool from_player(int radius, int row, int column, int damage, int effect, int flags, int degrees = 0,
                 int diameter = 0) {
    if (aimed_projection_seam)
        return aimed_projection_seam({radius, row, column, damage, effect, flags, degrees, diameter});
    return cast_projection(-1, radius, row, column, damage, effect, flags, degrees, diameter);
}

// A ball-family projection: the ball flags, or the at-target ones at a valid target.
bool ball_shape(int effect, int direction, int damage, int radius, int extra, int degrees, int diameter,
                int base_flags) {
    int row, column;
    bool at_target;
    aim_point(direction, ball_steps, &row, &column, &at_target);
    // Clearing the one bit turns ball_flags into ball_at_target_flags; extra is added afterwards,
    // so it is kept either way.
    const int flags = (at_target ? base_flags & ~proj_stop_at_monster : base_flags) | extra;
    return from_player(radius, row, column, damage, effect, flags, degrees, diameter);
}

bool around_player(int effect, int damage, int flags) {
    return from_player(1, player->grid_row, player->grid_column, damage, effect, flags);
}

}  // namespace

void aim_point(int direction, int steps, int* row, int* column, bool* at_target) {
    *at_target = direction == 5 && is_target_valid();
    if (*at_target) {
        *row = player->target_row;
        *column = player->target_column;
        return;
    }
    // Keeps the index inside the direction entries 0 to 9. The result is not clipped to the level:
    // from column 10, direction 4 with 99 steps gives column -89.
    const int d = direction >= 0 && direction <= 9 ? direction : 0;
    *row = player->grid_row + steps * direction_dy[d];
    *column = player->grid_column + steps * direction_dx[d];
}

bool aim_ball(int effect, int direction, int damage, int radius, bool from_target) {
    int row, column;
    bool at_target;
    aim_point(direction, ball_steps, &row, &column, &at_target);
    // Starting at the aim point only makes sense on a real target grid: without one this is an
    // ordinary ball rather than a blast 99 grids away.
    int flags = at_target ? ball_at_target_flags : ball_flags;
    if (from_target && at_target) flags = ball_flags | proj_from_target;
    return from_player(radius, row, column, damage, effect, flags);
}

bool aim_arc(int effect, int direction, int damage, int radius, int source_diameter) {
    return ball_shape(effect, direction, damage, radius, 0, 0, source_diameter, ball_flags);
}

bool aim_storm(int effect, int direction, int damage, int radius) {
    return ball_shape(effect, direction, damage, radius, proj_player, 0, 0, ball_flags);
}

bool aim_cone(int effect, int direction, int damage, int radius, int degrees) {
    // A full circle has no direction, so 0 is passed, which also keeps a target from being used.
    if (degrees >= 360) return aim_arc(effect, 0, damage, radius, 20);
    int diameter = 20;
    // Narrower cones get a larger source diameter: 60 degrees or more gives 20, 40 gives 30, and 4
    // gives 300, cut to 250 below. Zero degrees would divide by zero, so it uses the radius: 7
    // gives 70.
    if (degrees < 60) diameter = degrees == 0 ? radius * 10 : 1200 / degrees;
    if (diameter > 250) diameter = 250;
    return ball_shape(effect, direction, damage, radius, 0, degrees, diameter, cone_flags);
}

bool aim_projection(int effect, int direction, int damage, int flags) {
    int row, column;
    bool at_target;
    // One step is enough to set the line, as proj_through carries the projection on past that
    // grid; callers may leave the flag out, as aim_door_destruction does.
    aim_point(direction, 1, &row, &column, &at_target);
    return from_player(0, row, column, damage, effect, flags | proj_through);
}

bool aim_bolt(int effect, int direction, int damage) { return aim_projection(effect, direction, damage, bolt_flags); }
bool aim_beam(int effect, int direction, int damage) { return aim_projection(effect, direction, damage, beam_flags); }

void aim_bolt_or_beam(int chance, int effect, int direction, int damage) {
    // The roll is 0 to 99, so a chance of 0 always gives a bolt and 100 always a beam.
    if (random_below(100) < chance) aim_beam(effect, direction, damage);
    else aim_bolt(effect, direction, damage);
}

void aim_light_beam(int direction) {
    // The dice give 4 to 20 damage; proj_grids is added because beam_flags covers monsters but not
    // grids.
    aim_projection(effect_weak_light, direction, roll_dice(4, 5), beam_flags | proj_grids);
}
bool aim_annihilation(int direction, int damage) { return aim_bolt(effect_annihilate, direction, damage); }
// Damage is 21 to 50.
bool aim_stone_to_mud(int direction) { return aim_stone_to_mud_power(direction, random_below(30) + 21); }
bool aim_stone_to_mud_power(int direction, int damage) {
    // With radius 0, ball_flags still stops at a monster as a bolt does, but also takes in grids
    // and objects, which bolt_flags leaves out.
    return aim_projection(effect_stone_to_mud, direction, damage, ball_flags);
}
bool aim_door_destruction(int direction) {
    return aim_projection(effect_destroy_doors, direction, 0, proj_beam | proj_grids | proj_objects);
}
bool disarm_adjacent_grid(int direction) {
    // aim_point is not used, because it would swap direction 5 for a valid target. proj_through is
    // left out below, so the projection is not carried past the adjacent grid.
    const int d = direction >= 0 && direction <= 9 ? direction : 0;
    return from_player(0, player->grid_row + direction_dy[d], player->grid_column + direction_dx[d], 0, effect_disarm,
                       proj_stop_at_monster | proj_grids | proj_objects);
}
bool aim_heal_monster(int direction) { return aim_bolt(effect_heal_monster, direction, roll_dice(4, 6)); }
bool aim_haste_monster(int direction) { return aim_bolt(effect_haste_monster, direction, player->character_level); }
bool aim_slow_monster(int direction, int power) { return aim_bolt(effect_slow_monster, direction, power); }
bool aim_sleep_monster(int direction, int power) { return aim_bolt(effect_sleep_monster, direction, power); }
bool aim_confuse_monster(int direction, int power) { return aim_bolt(effect_confuse_monster, direction, power); }
bool aim_polymorph(int direction) { return aim_bolt(effect_polymorph, direction, player->character_level); }
bool aim_clone_monster(int direction) { return aim_bolt(effect_clone, direction, 0); }
bool aim_scare_monster(int direction, int power) { return aim_bolt(effect_scare, direction, power); }
bool aim_dispel_undead(int direction, int damage) { return aim_bolt(effect_dispel_undead, direction, damage); }
bool aim_dispel_demons(int direction, int damage) { return aim_bolt(effect_dispel_demons, direction, damage); }
bool aim_dispel_dragons(int direction, int damage) { return aim_bolt(effect_dispel_dragons, direction, damage); }
bool aim_teleport_other(int direction, int distance) {
    return aim_bolt(effect_teleport_other, direction, distance);
}

// burst_flags has no proj_monsters and sleep_flags has no proj_grids or proj_objects, so the door
// and trap bursts leave monsters out and the sleep burst leaves grids and objects out.
bool make_doors_around_player() { return around_player(effect_make_doors, 0, burst_flags); }
bool make_traps_around_player() { return around_player(effect_make_traps, 0, burst_flags); }
bool destroy_doors_around_player() { return around_player(effect_destroy_doors, 0, burst_flags); }
bool sleep_adjacent_monsters(int power) { return around_player(effect_sleep_monster, power, sleep_flags); }

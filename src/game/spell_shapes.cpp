/*
 * Joins the direction prompt to the aimed effects, so that a spell can tell a cancelled cast from
 * a finished one. Each shape asks first and hands the direction on with its own numbers unchanged.
 * An escape returns before any effect has run. True means that the effect was launched, whatever
 * it hit.
 */
#include "game/spell_shapes.h"

#include "effects/aimed_effects.h"
#include "effects/aiming.h"
#include "foundation/random.h"


bool cast_bolt(int effect, int damage) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return false;
    aim_bolt(effect, direction, damage);
    return true;
}

bool cast_beam(int effect, int damage) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return false;
    aim_beam(effect, direction, damage);
    return true;
}

bool cast_bolt_or_beam(int chance, int effect, int damage) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return false;
    // The chance is passed on as given; the choice between bolt and beam is left to the called
    // routine.
    aim_bolt_or_beam(chance, effect, direction, damage);
    return true;
}

bool cast_ball(int effect, int damage, int radius) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return false;
    aim_ball(effect, direction, damage, radius, false);
    return true;
}

bool cast_cone(int effect, int damage, int radius, int degrees) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return false;
    aim_cone(effect, direction, damage, radius, degrees);
    return true;
}

bool cast_aimed_burst(int effect, int damage, int radius, int spread) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return false;
    aim_arc(effect, direction, damage, radius, spread);
    return true;
}

bool cast_aimed(bool (*routine)(int, int), int value) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return false;
    // The routine's own answer is dropped, so true here does not say that it achieved anything.
    routine(direction, value);
    return true;
}

bool cast_aimed(bool (*routine)(int)) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return false;
    routine(direction);
    return true;
}

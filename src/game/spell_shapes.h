#pragma once
// The shapes spell effects share: the aimed bolts, balls and cones, and what an aimed or
// prompted effect answers. Each aimed shape asks the direction first; false when it was escaped.
#include "game/spell_effects.h"

constexpr int spell_detect_range = 30;
constexpr int spell_voluntary = 1;

bool cast_bolt(int effect, int damage);
bool cast_beam(int effect, int damage);
bool cast_bolt_or_beam(int chance, int effect, int damage);
bool cast_ball(int effect, int damage, int radius);
bool cast_cone(int effect, int damage, int radius, int degrees);
// An explosion centred on the player, in the given direction.
bool cast_aimed_burst(int effect, int damage, int radius, int spread);
// An aimed routine taking the direction and one value, or the direction alone.
bool cast_aimed(bool (*routine)(int, int), int value);
bool cast_aimed(bool (*routine)(int));

inline cast_outcome done_unless(bool cancelled) { return cancelled ? cast_cancelled : cast_done; }
inline cast_outcome aimed_outcome(bool aimed_done) { return aimed_done ? cast_done : cast_cancelled; }

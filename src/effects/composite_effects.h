#pragma once
// Effects made of many projections: lights and confusion scattered about the player, and the
// storm of air bursts.

// Count times a grid near the player in its sight (the player's own when none is found) gets
// confusion (where it does not glow), light and, around a dark player, darkness; wide adds
// one to every radius.
void scatter_effects_around_player(int count, int damage, bool wide);
// A chain of random chaos in the direction: bolts, balls all round, devastation, a storm on
// the player, cones or lowered stats; after each effect one in four goes on.
void unleash_random_effect(int direction);
// "The powers of Air rain down destruction!": eight bursts of gravity, lightning or light near
// the player, monsters first, that hit the player too.
void unleash_air_storm();

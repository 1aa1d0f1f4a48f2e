#pragma once
// Monsters casting at the player: the frame every cast runs (mana, messages, siphon, learning,
// lore), the four launches, and the innate attacks, breaths, balls, bolts, beams and arcs
// (numbers 96-159).
#include "monsters/spell_cast.h"

// The caster in the slot casts the spell at the player: 1 for a number in 96..223 (whatever
// it achieved), else 0. A free slot or a caster off the level also gives 0; nothing changes.
int perform_monster_spell(int monster, int spell);

// The four launches at the player's grid; `caster` is the caster's slot.
void launch_bolt_at_player(int caster, int effect, int damage);
void launch_beam_at_player(int caster, int effect, int damage, int length);
void launch_ball_at_player(int caster, int effect, int damage, int radius);
void launch_breath_at_player(int caster, int effect, bool spare_kin, int damage, int radius, int degrees);

// The grids of a monster's launch: 20, 10 with small devices.
int monster_launch_range();

// For tests: when set, each launch hands its projection here instead of to the engine. Null in
// the game.
extern bool (*spell_launch_seam)(int who, int radius, int target_row, int target_column, int damage, int effect,
                                 int flags, int degrees, int source_diameter);

#pragma once
// What a monster's cast carries to its spell's action, and the damage roll the actions share.
#include "monsters/monster_names.h"

constexpr int monster_spell_last = 223;

// What the frame makes for a spell's action. The action may set `seen` (a caster that blinks
// into view); the frame reads it afterwards.
struct spell_cast {
    int slot;
    int spell;
    int power;  // the race's spell power, at least 1
    int level;  // the race's level, at least 1
    bool seen;   // the player is not blind and the caster is visible
    bool blind;  // the player is blind
    char name[monster_name_size];        // "the Cave orc", "it"
    char possessive[monster_name_size];  // "his", "her", "its"
    char killer[monster_name_size];      // "a Cave orc", as if seen
};

// Damage around the average; `dice` (2 or more) spreads it.
int roll_spell_damage(int average, int dice);

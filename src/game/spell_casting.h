#pragma once
// Casting: the one command every realm casts through, what a cast costs, and the dispatch of
// spell effects by spell number, one switch per realm.
#include <cstdint>

struct magic_spell;

// What a spell's effect answers.
enum cast_outcome : uint8_t {
    cast_done,                   // the spell took effect
    cast_cancelled,              // a question was escaped: nothing is spent
    cast_done_though_cancelled,  // escaped, but the cast still counts
};

// Worked out once per cast and handed to the effect.
struct cast_context {
    int level = 0;  // the casting level
    int beam = 0;   // the percent chance that a bolt becomes a beam
    int shape = 0;  // a shape the player takes once the costs are paid, 0 none
};

// The effects, by realm; every number outside a realm's table shows "Undefined Spell".
cast_outcome cast_magic_spell(int spell_number, cast_context* cast);  // 0..63
// Any spell number: the realm's switch, or "Undefined Spell" (and done) above the last.
cast_outcome cast_spell_number(int spell_number, cast_context* cast);
cast_outcome undefined_spell();

// The energy of a cast by the entry's energy class (no side effects).
int cast_energy(const magic_spell& entry);
// Pays the entry's cost out of the current mana, or over-exerts when it exceeds it; a
// successful cast paid in full heals with harmony. realm_tval picks the collapse message.
void pay_spell_mana(int cost, int realm_tval, bool succeeded);

// "Cast a spell" and "Pray a prayer"; a class without a realm probes.
void cmd_cast();

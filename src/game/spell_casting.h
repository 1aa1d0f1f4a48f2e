#pragma once
// Casting: the one command every realm casts through, what a cast costs, and the dispatch of
// spell effects by spell number, one switch per realm.
#include <cstdint>

#include "game/spell_effects.h"

struct magic_spell;

// Any spell number: the realm's switch, or "Undefined Spell" (and done) above the last.
cast_outcome cast_spell_number(int spell_number, cast_context* cast);
// The energy of a cast by the entry's energy class (no side effects).
int cast_energy(const magic_spell& entry);
// Pays the entry's cost out of the current mana, or over-exerts when it exceeds it; a
// successful cast paid in full heals with harmony. realm_tval picks the collapse message.
void pay_spell_mana(int cost, int realm_tval, bool succeeded);

// "Cast a spell" and "Pray a prayer"; a class without a realm probes.
void cmd_cast();

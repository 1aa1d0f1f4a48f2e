#pragma once
// Stand-ins for the spells the monster casting frame runs but whose actions live elsewhere.
// Each goes when its owner lands.
struct spell_cast;

// The action of a self-help, teleport, curse, mind or summoning spell (160-223). Stands in:
// nothing.
void cast_spell_160_223(spell_cast& cast);

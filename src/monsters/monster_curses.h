#pragma once
// Monster spells 160-223: the caster helping itself, moving the player, curses and mind
// attacks, and the summons. Run inside perform_monster_spell's frame.
struct spell_cast;

// The action of the cast's spell; a free number does nothing.
void cast_curse_or_summon(spell_cast& cast);

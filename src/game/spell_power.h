#pragma once
// The bonus the specialties add to the character level for spell power.

// Heightened magic grows with the spell gauge; channelling adds its mana part.
int spell_power_bonus();
// The channelling part: it grows with the share of mana kept; 0 without the specialty or
// without mana.
int spell_power_mana_bonus();

// The level that spell effects are computed from: the character level with the bonus.
int casting_level();
// The percent chance that a bolt becomes a beam: the casting level with the beam specialty,
// half of it without.
int beam_chance();

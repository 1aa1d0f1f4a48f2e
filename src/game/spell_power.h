#pragma once
// The bonus the specialties add to the character level for spell power.

// Heightened magic grows with the spell gauge; channelling adds its mana part.
int spell_power_bonus();
// The channelling part: it grows with the share of mana kept; 0 without the specialty or
// without mana.
int spell_power_mana_bonus();

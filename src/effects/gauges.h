#pragma once
// The specialties' two gauges, each charged up to a cap that grows with the character level.

// The spell gauge's row is redrawn in every case.
void charge_spell_gauge(int amount);
// Below its cap the combat gauge takes the amount (none below 0) and the bonuses are
// recalculated.
void charge_combat_gauge(int amount);

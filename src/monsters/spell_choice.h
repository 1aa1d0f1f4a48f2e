#pragma once
// Which of its race's spells a monster uses now, or none: what the line of fire, its mana and
// its situation allow, then a random pick or the best desirability rating.
#include <cstdint>

// A race's four spell words; bit b of words[k] is spell 96 + 32 k + b.
struct spell_sets {
    uint32_t words[4];
    bool empty() const { return !(words[0] | words[1] | words[2] | words[3]); }
};

// A spell number 96-223 for the monster to use now, or 0. innate_only (archers) picks an innate
// missile at random, only with a clear line of fire.
int choose_monster_spell(int monster, bool innate_only);

// Removes what the monster's mana cannot pay for; a SMART race misjudges its reserve. Both
// prunings leave the sets alone for a slot without a monster.
void prune_spells_by_mana(int monster, spell_sets& sets);
// Removes what would be pointless now: mana at full, healing unhurt, haste when fast ...
void prune_spells_by_situation(int monster, spell_sets& sets, bool line_of_fire);
// In random mode one of the spells at random, else (and with none left) 0.
int pick_random_spell(const spell_sets& sets, bool random_mode);
// The open grids within 2 of the player's grid that he can see: no wall, warding glyph or
// occupant.
int count_open_grids_near_player(int row, int column);

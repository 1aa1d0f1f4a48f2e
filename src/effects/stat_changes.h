#pragma once
// The player's stats raised, lowered, restored, drained, cured and gained, his mana drained,
// his temporary enhancements dispelled and his worn equipment disenchanted. A stat outside
// 0..5 changes nothing.

// The words a stat change is told with, by stat.
extern const char* const stat_gain_words[6];
extern const char* const stat_loss_words[6];

// One step up, larger below 18/50; at most 18/100. True when raised.
bool raise_player_stat(int stat);
// Down by an amount-dependent loss, never below 3; permanent lowers the maximum too. True when
// either changed.
bool lower_player_stat(int stat, int amount, bool permanent);
// The current value back to the maximum. True when it differed.
bool restore_player_stat(int stat);

// Lowers the stat by 10 unless it is sustained (the feeling passes, still true); false for a
// stat already at its lowest. Messages tell each.
bool drain_player_stat(int stat);
// Restores a drained stat.
bool cure_drained_stat(int stat);
// Restores the stat, then raises it: one message.
bool gain_player_stat(int stat);

// Takes up to the amount of mana; the mana taken.
int drain_player_mana(int amount);
// Each active enhancement in a fixed order ends on a failed saving throw against the power,
// a fresh throw each. How many ended.
int dispel_player_enhancements(int power);
// Weakens a worn item picked at random (a shape may end first): true when one was chosen.
bool disenchant_worn_item(int damage);

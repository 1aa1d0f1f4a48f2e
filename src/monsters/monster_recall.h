#pragma once
// The recall: what the player has learnt of a monster race, as a paragraph of coloured
// sentences, with its title line; on the main screen and in the recall sub-window.

// The recall of the race from the cursor, through the text sink (nothing for no race).
void write_race_recall(int race);
// The title on row 0: "The", the name, the race's glyphs.
void show_recall_title(int race);
// On the main screen, under the title; the caller reads the key.
void show_monster_recall(int race);
// The whole of the current term, for the recall sub-window.
void show_monster_recall_window(int race);

// The rarity words ("common", "seldom encountered"); a shared buffer.
const char* describe_race_rarity(int rarity, bool unique);

// Whether the lore reveals the race's armour, its mana, the damage of blow j (0-3).
bool is_armour_revealed(int race);
bool is_mana_revealed(int race);
bool is_blow_damage_revealed(int race, int blow);

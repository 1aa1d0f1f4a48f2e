#pragma once
// What the player knows about each monster race: sightings, deaths and kills, what was seen
// of its sleep, drops, spells and blows, and which of its flags he has learnt. One record per
// race, kept by the savefile.
#include <cstdint>

constexpr int lore_flag_word_count = 7;  // flag words 1-3, then spell words 1-4
constexpr int lore_spell_word_first = 3;
// The lore words of the three flag words.
constexpr int lore_flags1 = 0;
constexpr int lore_flags2 = 1;
constexpr int lore_flags3 = 2;

struct race_lore {
    int16_t sightings;
    int16_t deaths;  // characters it has killed, over all lives
    int16_t life_kills;
    int16_t total_kills;
    uint8_t wake_count;
    uint8_t ignore_count;
    uint8_t reserved[2];  // carried through save and load only
    uint8_t gold_drops;  // the most seen from one monster
    uint8_t item_drops;
    uint8_t drop_quality;  // only while a full recall is written; not saved
    uint8_t innate_casts;
    uint8_t spell_casts;
    uint8_t blow_counts[4];
    uint32_t known_flags[lore_flag_word_count];  // only bits the race really has
};

// One record per race; none until start-up allocates it.
extern race_lore* monster_lore;

// The record of race r, none for a race past the file or before start-up.
race_lore* lore_record(int r);

void allocate_monster_lore();
void release_monster_lore();

// Counts that stop at their largest value.
inline void raise_lore_count(int16_t& count) {
    if (count < INT16_MAX) count++;
}
inline void raise_lore_count(uint8_t& count) {
    if (count < UINT8_MAX) count++;
}

// The lore of race r learns these bits of flag word (or spell word) n, 0-6, as far as the race
// has them.
void learn_race_flag_bits(int r, int word, uint32_t bits);
// Flag words 1-3 of the monster's race, all learnt (probing); the recall window is redrawn when
// it shows that race.
void learn_race_flags(int monster);
// A visible monster died with drops: the largest counts seen, and the drop qualities of its
// race.
void record_race_drops(int monster, int items, int gold);
// A ghost race's counts go back as its monster leaves the level.
void reset_ghost_race_lore(int r);

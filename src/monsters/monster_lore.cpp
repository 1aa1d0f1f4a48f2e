/*
 * Keeps one record of the player's knowledge per monster race and adds to it as the game goes on.
 * The calls take either a race number or a monster's slot, which is first turned into its race,
 * and they do nothing when there is no record. Learnt flags are limited to those the race really
 * has. What is learnt through a slot also redraws the recall window when it shows that race.
 */
#include "monsters/monster_lore.h"

#include <algorithm>

#include "foundation/memory.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"

race_lore* monster_lore = nullptr;

namespace {

// This order fixes what an index into known_flags means; callers keep word within 0-6.
uint32_t race_word(const monster_race& race, int word) {
    const uint32_t words[lore_flag_word_count] = {race.flags1,   race.flags2,   race.flags3,  race.spells1,
                                                  race.spells2, race.spells3, race.spells4};
    return words[word];
}

// The race of a live monster, or 0.
int monster_race_of(int m) {
    if (!monster_list || !limits || m <= 0 || m >= limits->level_monster_max) return 0;
    return monster_list[m].race;
}

void redraw_recall_of(int r) {
    if (player->recall_race == r) player->subwindow_flags |= window_monster_recall;
}

// Never lowers what is known: 3 known and 2 seen stays 3, while 300 seen is held at 255.
uint8_t larger_count(uint8_t known, int seen) { return static_cast<uint8_t>(std::clamp<int>(seen, known, UINT8_MAX)); }

}  // namespace

race_lore* lore_record(int r) { return monster_lore && race_record(r) ? &monster_lore[r] : nullptr; }

void allocate_monster_lore() {
    monster_lore = allocate_array<race_lore>(std::max<int>(limits ? limits->monster_race_count : 0, 1));
}

void release_monster_lore() { monster_lore = release_array(monster_lore); }

void learn_race_flag_bits(int r, int word, uint32_t bits) {
    race_lore* lore = lore_record(r);
    if (!lore || word < 0 || word >= lore_flag_word_count) return;
    lore->known_flags[word] |= bits & race_word(*race_record(r), word);
}

void learn_race_flags(int m) {
    int r = monster_race_of(m);
    race_lore* lore = lore_record(r);
    // Race 0, meaning no monster, is refused separately because lore_record may have a record for
    // it.
    if (!r || !lore) return;
    for (int word = 0; word < lore_spell_word_first; word++) lore->known_flags[word] = race_word(*race_record(r), word);
    redraw_recall_of(r);
}

void record_race_drops(int m, int items, int gold) {
    int r = monster_race_of(m);
    race_lore* lore = lore_record(r);
    if (!r || !lore) return;
    lore->item_drops = larger_count(lore->item_drops, items);
    lore->gold_drops = larger_count(lore->gold_drops, gold);
    learn_race_flag_bits(r, 0, mon1_drop_qualities);
    redraw_recall_of(r);
}

void reset_ghost_race_lore(int r) {
    race_lore* lore = lore_record(r);
    if (!lore) return;
    lore->sightings = 0;
    lore->life_kills = 1;
    lore->total_kills = 0;
}

/*
 * Moves one race's lore record and population limit between the live tables and a saved_lore, and
 * supplies the race's flag words. An index with no record gives zeros on the way out and changes
 * nothing on the way in.
 */
#include "savefile/save_lore.h"

#include "data/monster_records.h"
#include "data/records.h"

namespace {

monster_race* race_at(int race) {
    return limits && monster_race_table && race >= 0 && race < limits->monster_race_count ? &monster_race_table[race]
                                                                                            : nullptr;
}

}  // namespace

void race_flag_words(int race, uint32_t (&out)[saved_lore_words]) {
    const monster_race* r = race_at(race);
    if (!r) {
        for (uint32_t& word : out) word = 0;
        return;
    }
    // The order must match known_flags, since the reader masks word w of that array with word w of
    // this one.
    const uint32_t words[saved_lore_words] = {r->flags1, r->flags2, r->flags3, r->spells1, r->spells2, r->spells3, r->spells4};
    for (int i = 0; i < saved_lore_words; i++) out[i] = words[i];
}

void collect_race_lore(int race, saved_lore* out) {
    *out = saved_lore{};
    if (const race_lore* lore = lore_record(race)) out->lore = *lore;
    if (const monster_race* r = race_at(race)) out->population_limit = r->max_num;
}

void install_race_lore(int race, const saved_lore& in) {
    if (race_lore* lore = lore_record(race)) *lore = in.lore;
    if (monster_race* r = race_at(race)) r->max_num = in.population_limit;
}

#include "savefile/save_lore.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/records.h"
#include "monsters/monster_lore.h"

static_assert(lore_flag_word_count == saved_lore_words);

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
    const uint32_t words[saved_lore_words] = {r->flags1, r->flags2, r->flags3, r->spells1, r->spells2, r->spells3, r->spells4};
    for (int i = 0; i < saved_lore_words; i++) out[i] = words[i];
}

void collect_race_lore(int race, saved_lore* out) {
    *out = saved_lore{};
    if (const race_lore* lore = lore_record(race)) {
        out->sightings = lore->sightings;
        out->deaths = lore->deaths;
        out->life_kills = lore->life_kills;
        out->total_kills = lore->total_kills;
        out->wake_count = lore->wake_count;
        out->ignore_count = lore->ignore_count;
        std::memcpy(out->reserved, lore->reserved, sizeof out->reserved);
        out->gold_drops = lore->gold_drops;
        out->item_drops = lore->item_drops;
        out->innate_casts = lore->innate_casts;
        out->spell_casts = lore->spell_casts;
        std::memcpy(out->blow_counts, lore->blow_counts, sizeof out->blow_counts);
        std::memcpy(out->known_flags, lore->known_flags, sizeof out->known_flags);
    }
    if (const monster_race* r = race_at(race)) out->population_limit = r->max_num;
}

void install_race_lore(int race, const saved_lore& in) {
    if (race_lore* lore = lore_record(race)) {
        lore->sightings = in.sightings;
        lore->deaths = in.deaths;
        lore->life_kills = in.life_kills;
        lore->total_kills = in.total_kills;
        lore->wake_count = in.wake_count;
        lore->ignore_count = in.ignore_count;
        std::memcpy(lore->reserved, in.reserved, sizeof lore->reserved);
        lore->gold_drops = in.gold_drops;
        lore->item_drops = in.item_drops;
        lore->innate_casts = in.innate_casts;
        lore->spell_casts = in.spell_casts;
        std::memcpy(lore->blow_counts, in.blow_counts, sizeof lore->blow_counts);
        std::memcpy(lore->known_flags, in.known_flags, sizeof lore->known_flags);
    }
    if (monster_race* r = race_at(race)) r->max_num = in.population_limit;
}

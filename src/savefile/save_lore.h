#pragma once
// One monster race's lore as the savefile holds it, taken from and put back into the race's
// records.
#include <cstdint>

#include "savefile/save_format.h"

struct saved_lore {
    int16_t sightings;
    int16_t deaths;
    int16_t life_kills;
    int16_t total_kills;
    uint8_t wake_count;
    uint8_t ignore_count;
    uint8_t reserved[2];
    uint8_t gold_drops;
    uint8_t item_drops;
    uint8_t innate_casts;
    uint8_t spell_casts;
    uint8_t blow_counts[4];
    uint32_t known_flags[saved_lore_words];
    uint8_t population_limit;  // the race's max_num
};

void collect_race_lore(int race, saved_lore* out);
void install_race_lore(int race, const saved_lore& lore);
// The race's own flag words 1-3 and spell words 1-4, in lore order.
void race_flag_words(int race, uint32_t (&out)[saved_lore_words]);

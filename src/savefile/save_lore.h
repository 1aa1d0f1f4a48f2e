#pragma once
// One monster race's lore as the savefile holds it: the lore record (all but its drop quality
// is kept) and the race's population limit, taken from and put back into the race's records.
#include <cstdint>

#include "monsters/monster_lore.h"
#include "savefile/save_format.h"

static_assert(lore_flag_word_count == saved_lore_words);

struct saved_lore {
    race_lore lore;
    uint8_t population_limit;  // the race's max_num
};

void collect_race_lore(int race, saved_lore* out);
void install_race_lore(int race, const saved_lore& lore);
// The race's own flag words 1-3 and spell words 1-4, in lore order.
void race_flag_words(int race, uint32_t (&out)[saved_lore_words]);

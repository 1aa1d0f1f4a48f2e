/*
 * Checks the monster spell tables against known values and against the monster flag names. One
 * test compares chosen rows in full; the other walks all 128 entries and lets the name decide what
 * an entry may hold. Both take 96 off the spell number, so index 127 is spell 223.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/flag_names.h"
#include "monsters/spell_tables.h"

namespace {

// A row of each shape, every column read: missiles, breaths, balls, bolts, beams, self-help and
// summons.
TEST(SpellTables, RowsHoldTheirCostsWeightsKindsAndRanges) {
    const struct {
        int spell;
        int cost;
        uint8_t desire[8];
        // A value of -1 means the range is not checked. Ranges are read only below index 64, so
        // 159 (index 63) still has one and 161 (index 65) does not.
        int full_range;
    } rows[] = {
        {96, 1, {30, 0, 0, 5, 0, 0, 0, 100}, 0},   {97, 0, {40, 0, 0, 5, 0, 0, 0, 0}, 3},
        {103, 0, {40, 0, 0, 5, 0, 0, 41, 100}, 0}, {106, 0, {65, 0, 0, 5, 0, 0, 18, 90}, 6},
        {122, 0, {50, 0, 0, 5, 0, 0, 0, 90}, 6},   {135, 6, {40, 0, 0, 0, 0, 0, 25, 100}, 0},
        {140, 7, {40, 0, 0, 0, 0, 0, 30, 100}, 0}, {146, 4, {40, 0, 0, 0, 0, 0, 18, 100}, 0},
        {151, 5, {35, 0, 0, 0, 0, 0, 46, 100}, 0}, {158, 7, {50, 0, 0, 0, 0, 0, 18, 95}, 6},
        {159, 5, {40, 0, 0, 0, 0, 0, 0, 90}, 6},   {161, 0, {15, 0, 0, 25, 0, 0, 0, 100}, -1},
        {162, 0, {10, 0, 20, 0, 0, 0, 0, 100}, -1}, {164, 1, {27, 0, 0, 0, 10, 15, 0, 100}, -1},
        {170, 8, {10, 0, 0, 0, 20, 10, 47, 100}, -1}, {175, 0, {25, 0, 0, 15, 0, 0, 15, 100}, -1},
        {191, 6, {35, 0, 0, 0, 0, 0, 14, 100}, -1}, {207, 5, {0, 15, 0, 0, 0, 0, 0, 100}, -1},
        {213, 20, {0, 17, 0, 0, 0, 0, 0, 100}, -1}, {223, 20, {0, 18, 0, 0, 0, 0, 0, 100}, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.spell);
        const int i = row.spell - 96;
        EXPECT_EQ(spell_mana_costs[i], row.cost);
        EXPECT_EQ(0, std::memcmp(spell_desire_table[i], row.desire, 8));
        if (row.full_range >= 0) {
            EXPECT_EQ(spell_full_range[i], row.full_range);
        }
    }
}

// Every number whose flag name is a placeholder costs nothing, weighs nothing, tests nothing and
// never decays; every named spell but the summons has a base.
TEST(SpellTables, PlaceholderNumbersAreEmptyAndNamedOnesAreNot) {
    int placeholders = 0;
    for (int i = 0; i < 128; ++i) {
        SCOPED_TRACE(96 + i);
        // Spell names follow the monster flag words, 32 to a word: spell 161 is index 65, so slot
        // 1 of the third spell word.
        const char* name = monster_flag_names[monster_flag_word_count + i / 32][i % 32];
        const bool placeholder = std::strncmp(name, "XX", 2) == 0;
        if (placeholder) {
            ++placeholders;
            EXPECT_EQ(spell_mana_costs[i], 0);
            for (int b = 0; b < 7; ++b) EXPECT_EQ(spell_desire_table[i][b], 0);
            EXPECT_EQ(spell_desire_table[i][desire_decay], 100);
            if (i < 64) {
                EXPECT_EQ(spell_full_range[i], 0);
            }
        } else if (std::strncmp(name, "S_", 2) == 0) {
            EXPECT_EQ(spell_desire_table[i][desire_base], 0);
            EXPECT_GE(spell_desire_table[i][desire_open], 15);
        } else {
            EXPECT_GT(spell_desire_table[i][desire_base], 0) << name;
        }
    }
    // The 97 names in use leave 31 placeholders. Naming a spare number changes this count as well
    // as the checks its entry must pass.
    EXPECT_EQ(placeholders, 128 - 97);
}

}  // namespace

/*
 * Checks how stat values are shown, stepped and turned into table rows, plus the resistance
 * percentages. Values above 18 hold the part after the slash as an excess, so 117 is 18/99.
 */
#include "effects/stat_values.h"

#include <gtest/gtest.h>

#include <string>

#include "effects/resist_table.h"

namespace {

std::string shown(int value) {
    char text[stat_text_size];
    format_stat_value(value, text);
    return text;
}

TEST(StatValues, ShownInSixCells) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {3, "     3"},      {16, "    16"},      {18, "    18"},      {19, " 18/01"},
        {23, " 18/05"},     {117, " 18/99"},     {118, "18/100"},     {237, "18/219"},
        {238, "18/***"},    {400, "18/***"},     {2, "     2"},       {-123456, "    -1"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.value), c.text) << c.value;
}

// Crossing 18 changes the step: 17 by two goes to 18, then 28. Going down, 23 stops at 18 instead
// of reaching 13, and 32760 is capped at 32767.
TEST(StatValues, StepsRaiseByOnesBelow18AndByTensAbove) {
    const struct {
        int value, steps, expected;
    } cases[] = {
        {17, 1, 18},   {17, 2, 28},   {3, 15, 18},   {18, 1, 28},   {118, 12, 238},  {15, 0, 15},
        {23, -1, 18},  {28, -1, 18},  {38, -2, 18},  {18, -1, 17},  {3, -1, 3},      {4, -5, 3},
        {118, -10, 18}, {27, -1, 18}, {2, -1, 2},    {1, 3, 4},     {32760, 5, 32767},
    };
    for (const auto& c : cases) EXPECT_EQ(step_stat_value(c.value, c.steps), c.expected) << c.value << " " << c.steps;
}

// Up to 18 the row is the value less 3; beyond, each full ten adds one, so 237 gives 15 + 21 = 36.
// Both ends are clamped, to 0 and 37.
TEST(StatValues, TableRows) {
    const struct {
        int value, row;
    } cases[] = {
        {-5, 0}, {2, 0}, {3, 0}, {4, 1}, {17, 14}, {18, 15}, {19, 15}, {27, 15}, {28, 16},
        {118, 25}, {237, 36}, {238, 37}, {1000, 37},
    };
    for (const auto& c : cases) EXPECT_EQ(stat_table_row(c.value), c.row) << c.value;
}

TEST(ResistPercentTable, VulnerableBelowTwentyImmuneFromThirty) {
    const struct {
        int level, percent;
    } cases[] = {{0, -30}, {19, -30}, {20, 0}, {21, 25}, {25, 75}, {29, 95}, {30, 100}, {59, 100}};
    for (const auto& c : cases) EXPECT_EQ(resist_percent_table[c.level], c.percent) << c.level;
}

}  // namespace

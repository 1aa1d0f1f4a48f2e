/*
 * Holds the monster flag constants to the names used for them in the data. Each row's name is
 * looked up in the name table of its word, and the constant must be the single bit at the position
 * found. Two blow effects are checked more directly, as their constants index the name table
 * themselves. Moving a constant or a name without the other makes the test fail.
 */
#include <gtest/gtest.h>

#include "data/flag_names.h"
#include "monsters/monster_races.h"

namespace {

// Every named bit sits where the data files' flag names put it.
TEST(RaceFlags, NamedBitsMatchTheirPlaceInTheFlagNames) {
    // The same bit value occurs in several words, so a constant alone does not tell which table to
    // search and the row has to name the word.
    const struct {
        int word;  // 0-2 flag words, 3-6 spell words
        uint32_t bit;
        const char* name;
    } bits[] = {
        {0, mon1_UNIQUE, "UNIQUE"},           {0, mon1_QUESTOR, "QUESTOR"},
        {0, mon1_MALE, "MALE"},               {0, mon1_FEMALE, "FEMALE"},
        {0, mon1_CHAR_CLEAR, "CHAR_CLEAR"},   {0, mon1_ATTR_CLEAR, "ATTR_CLEAR"},
        {0, mon1_ATTR_MULTI, "ATTR_MULTI"},   {0, mon1_FORCE_DEPTH, "FORCE_DEPTH"},
        {0, mon1_FORCE_MAXHP, "FORCE_MAXHP"}, {0, mon1_FORCE_SLEEP, "FORCE_SLEEP"},
        {0, mon1_DROP_PLUS_5, "DROP_PLUS_5"}, {0, mon1_DROP_PLUS_10, "DROP_PLUS_10"},
        {0, mon1_DROP_GOOD, "DROP_GOOD"},     {0, mon1_DROP_GREAT, "DROP_GREAT"},
        {0, mon1_DROP_CHEST, "DROP_CHEST"},   {1, mon2_STUPID, "STUPID"},
        {1, mon2_SMART, "SMART"},             {1, mon2_PLAYER_GHOST, "PLAYER_GHOST"},
        {1, mon2_INVISIBLE, "INVISIBLE"},     {1, mon2_COLD_BLOOD, "COLD_BLOOD"},
        {1, mon2_EMPTY_MIND, "EMPTY_MIND"},   {1, mon2_WEIRD_MIND, "WEIRD_MIND"},
        {1, mon2_MULTIPLY, "MULTIPLY"},       {1, mon2_PASS_WALL, "PASS_WALL"},
        {1, mon2_KILL_WALL, "KILL_WALL"},     {1, mon2_FLYING, "FLYING"},
        {2, mon3_IM_FIRE, "IM_FIRE"},         {3, mspell1_BRTH_FIRE, "BRTH_FIRE"},
        {0, mon1_FRIEND, "FRIEND"},           {0, mon1_FRIENDS, "FRIENDS"},
        {0, mon1_ESCORT, "ESCORT"},           {0, mon1_ESCORTS, "ESCORTS"},
        {0, mon1_NEVER_BLOW, "NEVER_BLOW"},   {0, mon1_NEVER_MOVE, "NEVER_MOVE"},
        {1, mon2_OPEN_DOOR, "OPEN_DOOR"},     {1, mon2_BASH_DOOR, "BASH_DOOR"},
        {1, mon2_MOVE_BODY, "MOVE_BODY"},     {1, mon2_KILL_BODY, "KILL_BODY"},
        {1, mon2_TAKE_ITEM, "TAKE_ITEM"},     {1, mon2_KILL_ITEM, "KILL_ITEM"},
        {2, mon3_ORC, "ORC"},                 {2, mon3_TROLL, "TROLL"},
        {2, mon3_GIANT, "GIANT"},             {2, mon3_DRAGON, "DRAGON"},
        {2, mon3_DEMON, "DEMON"},             {2, mon3_UNDEAD, "UNDEAD"},
        {2, mon3_EVIL, "EVIL"},               {2, mon3_ANIMAL, "ANIMAL"},
        {2, mon3_NO_CONF, "NO_CONF"},
    };
    for (const auto& b : bits) {
        int position = find_flag_name(monster_flag_names[b.word], 0, flag_names_per_word, b.name);
        // This has to end the test, because shifting by a negative position in the next check
        // would be undefined.
        ASSERT_GE(position, 0) << b.name;
        // A name found at position 5, for example, demands exactly 1u << 5 = 32.
        EXPECT_EQ(b.bit, 1u << position) << b.name;
    }
    // Blow effects are plain numbers rather than bits, so no shift is involved.
    EXPECT_STREQ(blow_effect_names[blow_EAT_GOLD], "EAT_GOLD");
    EXPECT_STREQ(blow_effect_names[blow_EAT_ITEM], "EAT_ITEM");
}

}  // namespace

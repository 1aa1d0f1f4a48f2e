/*
 * Pins the order of the name tables and the behaviour of the lookups that turn a word into a table
 * position. A table is flattened by join_names into one spaced string, so a single comparison
 * covers its spelling, order and length. The later tests go the other way, from a name to its
 * position, and end with the setter that turns such a position into a bit of one of three words.
 * Because position is meaning here, inserting or removing a name shifts the entries after it and
 * must show up in these strings.
 */
#include "data/flag_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Puts a space before every name but the first, so an empty name still leaves its mark: an empty
// entry 0 gives a leading space. A null entry cannot be appended to a std::string, so count must
// stop short of a closing null.
std::string join_names(const char* const* names, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += names[i];
    }
    return out;
}

// A name's position is its bit, so the full order of every table is checked.
TEST(FlagNames, ObjectTablesKeepTheirOrder) {
    // One string per flag word, lowest bit first: in the first string STR is bit 0, SPEED bit 12
    // and BRAND_COLD bit 31. The array takes its size from the constant, so raising the constant
    // without adding a string here leaves a null to compare with.
    const char* expected[object_flag_word_count] = {
        "STR INT WIS DEX CON CHR XXX1 MAGIC_MASTERY STEALTH SEARCH INFRA TUNNEL SPEED MIGHT2 "
        "SHOTS MIGHT1 SLAY_ANIMAL SLAY_EVIL SLAY_UNDEAD SLAY_DEMON SLAY_ORC SLAY_TROLL "
        "SLAY_GIANT SLAY_DRAGON SLAY_KILL THROWING PERFECT_BALANCE BRAND_POIS BRAND_ACID "
        "BRAND_ELEC BRAND_FIRE BRAND_COLD",
        "SUST_STR SUST_INT SUST_WIS SUST_DEX SUST_CON SUST_CHR XXX1 XXX2 XXX3 XXX4 XXX5 "
        "RES_BASE_MINOR IM_ACID IM_ELEC IM_FIRE IM_COLD RES_ACID RES_ELEC RES_FIRE RES_COLD "
        "RES_POIS RES_FEAR RES_LITE RES_DARK RES_BLIND RES_CONFU RES_SOUND RES_SHARD RES_NEXUS "
        "RES_NETHR RES_CHAOS RES_DISEN",
        "SLOW_DIGEST FEATHER LITE REGEN TELEPATHY SEE_INVIS FREE_ACT HOLD_LIFE XXX1 XXX2 XXX3 "
        "EASY_ACT IMPACT TELEPORT AGGRAVATE DRAIN_EXP IGNORE_ACID IGNORE_ELEC IGNORE_FIRE "
        "IGNORE_COLD TWO_HANDED_REQ TWO_HANDED_DES BLESSED ACTIVATE INSTA_ART EASY_KNOW "
        "HIDE_TYPE SHOW_MODS XXX7 LIGHT_CURSE HEAVY_CURSE PERMA_CURSE",
    };
    // The index is streamed so that a failure tells which word differs.
    for (int t = 0; t < object_flag_word_count; ++t) {
        EXPECT_EQ(join_names(object_flag_names[t], flag_names_per_word), expected[t]) << t;
    }
}

TEST(FlagNames, MonsterTablesKeepTheirOrder) {
    // The flag words come first and the spell words follow, so indexes 0 to 2 are flags and 3 to 6
    // are spells. XXX45 really stands twice at the end of index 3, at bits 30 and 31; dropping one
    // as a duplicate would leave the table a name short.
    const char* expected[monster_flag_word_count + monster_spell_word_count] = {
        "UNIQUE QUESTOR MALE FEMALE CHAR_CLEAR CHAR_MULTI ATTR_CLEAR ATTR_MULTI FORCE_DEPTH "
        "FORCE_MAXHP FORCE_SLEEP FORCE_EXTRA FRIEND FRIENDS ESCORT ESCORTS NEVER_BLOW "
        "NEVER_MOVE RAND_25 RAND_50 ONLY_GOLD ONLY_ITEM DROP_40 DROP_60 DROP_ONE DROP_TWO "
        "DROP_PLUS_5 DROP_PLUS_10 DROP_GOOD DROP_GREAT DROP_CHEST DROP_CHOSEN",
        "STUPID SMART SPEAKING PLAYER_GHOST INVISIBLE COLD_BLOOD EMPTY_MIND WEIRD_MIND MULTIPLY "
        "REGENERATE XXX3X2 XXX4X2 X XXX5X2 XXX7X2 XXX6X2 OPEN_DOOR BASH_DOOR PASS_WALL "
        "KILL_WALL MOVE_BODY KILL_BODY TAKE_ITEM KILL_ITEM FLYING LOW_MANA_RUN BRAIN_4 "
        "POWERFUL ARCHER SHADOW_MAGIC INFERNO_MAGIC BRAIN_8",
        "ORC TROLL GIANT DRAGON DEMON UNDEAD EVIL ANIMAL XXX1X3 XXX2X3 XXX3X3 XXX4X3 HURT_LITE "
        "HURT_ROCK HURT_FIRE HURT_COLD IM_ACID IM_ELEC IM_FIRE IM_COLD IM_POIS XXX5X3 RES_NETH "
        "RES_WATE RES_PLAS RES_NEXU RES_DISE XXX6X3 NO_FEAR NO_STUN NO_CONF NO_SLEEP",
        "SHRIEK LASH BOULDER SHOT ARROW BOLT MISSL PMISSL BRTH_ACID BRTH_ELEC BRTH_FIRE "
        "BRTH_COLD BRTH_POIS BRTH_PLAS BRTH_LITE BRTH_DARK BRTH_CONFU BRTH_SOUND BRTH_SHARD "
        "BRTH_INER BRTH_GRAV BRTH_FORCE BRTH_NEXUS BRTH_NETHR BRTH_CHAOS BRTH_DISEN BRTH_TIME "
        "XXX42 XXX43 XXX44 XXX45 XXX45",
        "BALL_ACID BALL_ELEC BALL_FIRE BALL_COLD BALL_POIS BALL_LITE BALL_DARK BALL_CONFU "
        "BALL_SOUND BALL_SHARD BALL_STORM BALL_NETHR BALL_CHAOS BALL_MANA XXX51 XXX52 BOLT_ACID "
        "BOLT_ELEC BOLT_FIRE BOLT_COLD BOLT_POIS BOLT_PLAS BOLT_ICE BOLT_WATER BOLT_NETHR "
        "BOLT_MANA XXX53 BEAM_ELEC BEAM_ICE BEAM_NETHR ARC_HFIRE ARC_FORCE",
        "HASTE ADD_MANA HEAL CURE BLINK TPORT XXX3X6 TELE_SELF_TO TELE_TO TELE_AWAY TELE_LEVEL "
        "XXX64 DARKNESS TRAPS FORGET DRAIN_MANA DISPEL XXX5 MIND_BLAST BRAIN_SMASH WOUND XXX7 "
        "XXX8 XXX9 XX10 HUNGER XX12 SCARE BLIND CONF SLOW HOLD",
        "S_KIN XXX1 XXX2 S_MONSTER S_MONSTERS XXX3 XXX4 XXX5 S_ANT S_SPIDER S_HOUND S_ANIMAL "
        "XXX6 XXX7 S_THIEF S_TROLL_BAND XXX8 XXX9 XX10 XX11 S_DRAGON S_HI_DRAGON XX12 XX13 "
        "S_DEMON S_HI_DEMON XX14 XX15 S_UNDEAD S_HI_UNDEAD S_WRAITH S_UNIQUE",
    };
    for (int t = 0; t < monster_flag_word_count + monster_spell_word_count; ++t) {
        EXPECT_EQ(join_names(monster_flag_names[t], flag_names_per_word), expected[t]) << t;
    }
}

TEST(FlagNames, BlowTablesStartEmptyAndEndInNull) {
    // The leading space stands for the empty entry 0. It makes HIT method 1 and REQUEST method 24,
    // and leaves 0 to mean that there is no method.
    EXPECT_EQ(join_names(blow_method_names, blow_method_count),
              " HIT TOUCH PUNCH KICK CLAW BITE STING XXX1 BUTT CRUSH ENGULF XXX2 CRAWL DROOL "
              "SPIT XXX3 GAZE WAIL SPORE XXX4 BEG INSULT MOAN REQUEST");
    // The null sits one past the counted names, so the count does not include it and the array is
    // one longer than the count.
    EXPECT_EQ(blow_method_names[blow_method_count], nullptr);
    // Effects are numbered the same way: HURT is 1, TERRIFY 15 and EXP_80 28, with 0 for a blow
    // that has no effect.
    EXPECT_EQ(join_names(blow_effect_names, blow_effect_count),
              " HURT POISON UN_BONUS UN_POWER EAT_GOLD EAT_ITEM EAT_FOOD EAT_LITE ACID ELEC "
              "FIRE COLD BLIND CONFUSE TERRIFY PARALYZE LOSE_STR LOSE_INT LOSE_WIS LOSE_DEX "
              "LOSE_CON LOSE_CHR LOSE_ALL SHATTER EXP_10 EXP_20 EXP_40 EXP_80");
    EXPECT_EQ(blow_effect_names[blow_effect_count], nullptr);
}

TEST(FlagNames, PlayerSpecialsSitAtTheirNumbers) {
    // A stretch of neighbouring names and the index of its first one. This spares the test from
    // spelling out the unused numbers between the stretches.
    struct run {
        int first;
        const char* names;
    };
    // In the run at 20, ARMSMAN is 20 and MANA_BURN 27. A new special has to be added to a run
    // here, or the sweep at the end of the test will reject it.
    const run named[] = {
        {0, "ARMOR_MAST SHIELD_MAST ARMOR_PROFICIENCY EVASION MAGIC_RESIST PHASEWALK UNLIGHT"},
        {20, "ARMSMAN FAST_ATTACK MARKSMAN PIERCE_SHOT MIGHTY_THROW POWER_STRIKE MARTIAL_ARTS "
             "MANA_BURN"},
        {40, "BEGUILE ENHANCE_MAGIC FAST_CAST POWER_SIPHON HEIGHTEN_MAGIC SOUL_SIPHON HARMONY"},
        {48, "CHANNELING ATTUNEMENT"},
        {60, "ATHLETICS CLARITY XXX FURY MEDITATION REGENERATION EXTRA_TRAP HOLY_LIGHT"},
        {128, "SWORD_SKILL POLEARM_SKILL HAFTED_SKILL SLING_SKILL BOW_SKILL XBOW_SKILL"},
        {137, "SWORD_UNSKILL POLEARM_UNSKILL HAFTED_UNSKILL SLING_UNSKILL BOW_UNSKILL "
              "XBOW_UNSKILL"},
        {146, "HARDY HUNGRY DIVINE SHADOW WOODEN BEARSKIN"},
        {192, "BOW_SPEED_GOOD BOW_SPEED_GREAT SLING_SPEED_GOOD SLING_SPEED_GREAT "
              "XBOW_SPEED_GOOD XBOW_SPEED_GREAT"},
        {201, "ASSASSINATE STRONG_SHOOT BACKSTAB SPREAD_ATTACKS STRONG_BASHES UNARMED_COMBAT "
              "BLESS_WEAPON"},
        {209, "CHARM DEVICE_EXPERT STRONG_MAGIC BEAM"},
        {214, "LORE HOLY RELENTLESS PROBE EVIL STEAL PSEUDO_ID_HEAVY TRAP WOODSMAN "
              "XTRA_SPECIALTY"},
        {255, "NO_SPECIALTY"},
    };
    // Starts all false; the indexes still false after the runs are the ones that must hold the
    // filler name.
    bool is_named[player_special_count] = {};
    for (const run& r : named) {
        std::string expected = r.names;
        // Names hold no spaces, so there is one more name than there are spaces: "CHANNELING
        // ATTUNEMENT" has one space and covers indexes 48 and 49.
        int count = 1 + static_cast<int>(std::count(expected.begin(), expected.end(), ' '));
        EXPECT_EQ(join_names(player_special_names.data() + r.first, count), expected) << r.first;
        for (int i = 0; i < count; ++i) is_named[r.first + i] = true;
    }
    // Index 47 lies between the runs ending at 46 and starting at 48 and does not hold XXX, so it
    // is checked apart and then marked to keep the sweep off it.
    EXPECT_STREQ(player_special_names[47], "");
    is_named[47] = true;
    is_named[62] = true;  // checked as XXX inside its run
    // Checks the gaps as well, so a name put at an unlisted number fails even though every run
    // still matches.
    for (int i = 0; i < player_special_count; ++i) {
        if (!is_named[i]) {
            EXPECT_STREQ(player_special_names[i], "XXX") << i;
        }
    }
}

TEST(FlagNames, LookupsAreExactAndFirstMatchWins) {
    // Receives the index of the table that matched, while the return value is the position inside
    // that table.
    int table = -1;
    // BLINK is the fifth name of the third spell word, hence position 4; three flag tables and two
    // spell tables come before it, hence table 5.
    EXPECT_EQ(find_flag_in_tables(monster_flag_names, 7, "BLINK", &table), 4);
    EXPECT_EQ(table, 5);
    // XXX7 stands in spell words 3 and 4: the earlier table wins.
    EXPECT_EQ(find_flag_in_tables(monster_flag_names, 7, "XXX7", &table), 21);
    EXPECT_EQ(table, 5);
    // Of the twins at 30 and 31 the lower one is found, so bit 31 of that word cannot be set by
    // name.
    EXPECT_EQ(find_flag_in_tables(monster_flag_names, 7, "XXX45", &table), 30);
    // Case counts, and so does the trailing blank in the next check: a caller has to trim a word
    // before looking it up.
    EXPECT_EQ(find_flag_in_tables(monster_flag_names, 7, "unique", &table), -1);
    EXPECT_EQ(find_flag_in_tables(monster_flag_names, 7, "UNIQUE ", &table), -1);
    EXPECT_EQ(find_flag_name(blow_method_names, 0, blow_method_count, "REQUEST"), 24);
    // An empty word matches the empty entry 0 and is not reported as unknown, so a parser that
    // needs a real method must refuse 0 itself.
    EXPECT_EQ(find_flag_name(blow_method_names, 0, blow_method_count, ""), 0);
    // The first run fills 0 to 6, which makes 7 the first filler.
    EXPECT_EQ(find_flag_name(player_special_names.data(), 0, 255, "XXX"), 7);
    // ARMSMAN exists at 20, but the search starts at 128 and must not look outside its range.
    EXPECT_EQ(find_flag_name(player_special_names.data(), 128, 160, "ARMSMAN"), -1);
}

TEST(FlagNames, ObjectFlagSetterPicksTheWord) {
    // The setter adds bits to what is already there: SPEED and XXX1 both end up in f1, giving 4096
    // + 64.
    uint32_t f1 = 0, f2 = 0, f3 = 0;
    EXPECT_TRUE(set_object_flag_by_name(f1, f2, f3, "SPEED"));
    EXPECT_TRUE(set_object_flag_by_name(f1, f2, f3, "RES_DISEN"));
    EXPECT_TRUE(set_object_flag_by_name(f1, f2, f3, "XXX1"));  // word 1 wins
    EXPECT_TRUE(set_object_flag_by_name(f1, f2, f3, "PERMA_CURSE"));
    // An unknown name returns false, and the exact comparisons below show that it left no bit
    // behind.
    EXPECT_FALSE(set_object_flag_by_name(f1, f2, f3, "NOPE"));
    EXPECT_EQ(f1, (1u << 12) | (1u << 6));
    // XXX1 is also a name in the second and third words. Just bit 31 being set in each shows that
    // the setter stops at the first word that matches.
    EXPECT_EQ(f2, 1u << 31);
    EXPECT_EQ(f3, 1u << 31);
}

}  // namespace

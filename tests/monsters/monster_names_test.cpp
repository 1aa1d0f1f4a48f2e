/*
 * Checks the monster texts the player reads, and the lore behind them, against exact expected
 * values. Each test puts monsters of the fixture's races in the list, sets their visible mark or
 * race data by hand, calls the library and compares the returned name, the last logged message or
 * the lore record. Names come back through name_of, pain texts through the message log. Panel
 * bounds, race table and recall race are shared globals that steer the result, so each is set
 * before the call it matters to.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "world/map_panel.h"

namespace {

using MonsterNames = MonsterTest;

std::string name_of(int slot, uint32_t mode) {
    char buf[monster_name_size];
    // Filled with a visible character, so that a name left without its closing zero drags '#' into
    // the comparison instead of ending by chance.
    std::memset(buf, '#', sizeof buf);
    format_monster_name(buf, slot, mode);
    return buf;
}

TEST_F(MonsterNames, NamesFollowSightSexAndMode) {
    int orc = place(r_orc, 10, 10);  // male
    int kobold = place(r_kobold, 10, 12);
    int dog = place(r_dog, 10, 14);    // unique male
    int queen = place(r_queen, 10, 16);  // unique female
    int jelly = place(r_jelly, 10, 18);
    int imp = place(r_imp, 10, 20);
    int ghost = store(r_ghost, 10, 22);
    int far_orc = place(r_orc, 60, 190);
    // The panel ends at row 40 and column 150: the orc at 60, 190 lies outside on both axes, the
    // others, at row 10 and columns 10 to 22, inside.
    panel_last_row = 40;
    panel_last_col = 150;
    const struct {
        int slot;
        bool seen;
        // The table pins the mode bits: the low two choose the case (0 it, 1 him, 2 his, 3
        // himself), 0x04 the indefinite pronoun, 0x08 the article a or an, 0x10 the sex of an
        // unseen monster, 0x20 a pronoun for a seen one; 0x40 treats it as unseen, 0x80 as seen.
        // So 0x12 is sex plus possessive, "his", while 0x22 on the unseen orc stays "its".
        uint32_t mode;
        const char* name;
    } cases[] = {
        // Unseen: pronouns, of a sex only when asked for.
        {orc, false, 0x00, "it"},
        {orc, false, 0x10, "he"},
        {orc, false, 0x11, "him"},
        {orc, false, 0x12, "his"},
        {orc, false, 0x13, "himself"},
        {orc, false, 0x14, "someone"},
        {orc, false, 0x16, "someone's"},
        {orc, false, 0x22, "its"},
        {dog, false, 0x00, "it"},
        {queen, false, 0x10, "she"},
        {queen, false, 0x11, "her"},
        {queen, false, 0x12, "her"},
        {queen, false, 0x17, "herself"},
        {queen, false, 0x14, "someone"},
        {queen, false, 0x16, "someone's"},
        {kobold, false, 0x10, "it"},
        {kobold, false, 0x03, "itself"},
        {kobold, false, 0x04, "something"},
        {kobold, false, 0x06, "something's"},
        {kobold, false, 0x14, "something"},
        {kobold, false, 0x80, "the Kobold"},
        {kobold, false, name_killer, "a Kobold"},
        {far_orc, false, 0x00, "it"},
        // Seen: names and articles.
        {orc, true, 0x00, "the Cave orc"},
        {orc, true, 0x08, "a Cave orc"},
        {orc, true, 0x02, "the Cave orc's"},
        {orc, true, 0x40, "it"},
        {jelly, true, 0x08, "an Ochre jelly"},
        {imp, true, 0x08, "an imp"},
        {imp, true, 0x00, "the imp"},
        {dog, true, 0x08, "Grip, Farmer's dog"},
        {dog, true, 0x02, "Grip, Farmer's dog's"},
        {ghost, true, 0x00, "Casper, the Poltergeist"},
        {ghost, true, name_killer, "Casper, the Poltergeist"},
        {ghost, true, 0x02, "Casper, the Poltergeist's"},
        // Seen: reflexives and pronouns.
        {queen, true, 0x03, "herself"},
        {queen, true, 0x23, "herself"},
        {orc, true, 0x03, "himself"},
        {kobold, true, 0x03, "itself"},
        {orc, true, 0x22, "his"},
        {queen, true, 0x20, "she"},
        {queen, true, 0x21, "her"},
        {kobold, true, 0x20, "it"},
        {kobold, true, 0x24, "something"},
        // Off the panel shown.
        {far_orc, true, 0x00, "the Cave orc (offscreen)"},
        {far_orc, true, 0x02, "the Cave orc's (offscreen)"},
        {far_orc, true, 0x20, "he"},
    };
    for (const auto& c : cases) {
        monster_list[c.slot].visible = c.seen;
        EXPECT_EQ(name_of(c.slot, c.mode), c.name) << c.slot << " mode " << c.mode;
    }
    // Slot 0 and slot fixture_monster_limit have no monster to name; even name_killer, which names
    // an unseen kobold, gets the pronoun here.
    EXPECT_EQ(name_of(0, 0), "it");
    EXPECT_EQ(name_of(fixture_monster_limit, name_killer), "it");
}

TEST_F(MonsterNames, LongNamesAreCutToTheBuffer) {
    rename_race(r_orc, std::string(100, 'x'));
    int orc = place(r_orc, 10, 10);
    monster_list[orc].visible = 1;
    // "the " and 75 letters make 79 characters. The possessive comes out the same: the cut name
    // has used up the room, so no 's is added.
    for (uint32_t mode : {0x00u, 0x02u}) EXPECT_EQ(name_of(orc, mode), "the " + std::string(75, 'x'));
    char race_name_copy[8];
    // The return value is the full length of the name, 100, not what fitted; the 8 bytes take
    // seven letters and the closing zero.
    EXPECT_EQ(copy_race_name(race_name_copy, sizeof race_name_copy, r_orc), 100u);
    EXPECT_STREQ(race_name_copy, "xxxxxxx");
}

TEST_F(MonsterNames, PainIsToldByBandInTheRaceColumn) {
    // Rows by percent of hit points kept; columns: 'j' and kin, 'C' and 'Z', 'F' and kin, others.
    const char* const texts[7][4] = {
        {"barely notices.", "shrugs off the attack.", "ignores the attack.", "shrugs off the attack."},
        {"flinches.", "snarls with pain.", "grunts with pain.", "grunts with pain."},
        {"squelches.", "yelps in pain.", "squeals in pain.", "cries out in pain."},
        {"quivers in pain.", "howls in pain.", "shrieks in pain.", "screams in pain."},
        {"writhes about.", "howls in agony.", "shrieks in agony.", "screams in agony."},
        {"writhes in agony.", "writhes in agony.", "writhes in agony.", "writhes in agony."},
        {"jerks limply.", "yelps feebly.", "cries out feebly.", "cries out feebly."},
    };
    // The percent is kept * 100 / (kept + damage): 96 and 4 give 96, band 0, while 95 and 5 fall
    // to band 1. With 1 and 2 it is 100 / 3 = 33, band 4. The last two pairs sum to 0 and -5,
    // which cannot serve as a divisor, and must land in the lowest band.
    const struct {
        int kept, damage, band;
    } edges[] = {
        {99, 1, 0},  {96, 4, 0},  {95, 5, 1},  {76, 24, 1}, {75, 25, 2}, {51, 49, 2},
        {50, 50, 3}, {36, 64, 3}, {35, 65, 4}, {21, 79, 4}, {20, 80, 5}, {11, 89, 5},
        {10, 90, 6}, {0, 100, 6}, {1, 2, 4},  // 33 percent
        {-3, 3, 6},  {-10, 5, 6},            // nothing left to divide by
    };
    const char symbols[4] = {'Q', 'Z', 't', 'p'};
    int orc = place(r_orc, 10, 10);
    monster_list[orc].visible = 1;
    for (int column = 0; column < 4; column++) {
        races[r_orc].default_char = static_cast<uint8_t>(symbols[column]);
        for (const auto& e : edges) {
            monster_list[orc].hit_points = static_cast<int16_t>(e.kept);
            // Neighbouring cases expect the same text, so an old message would pass for a new one;
            // the log is emptied before each report.
            forget_messages();
            report_monster_pain(orc, e.damage);
            EXPECT_EQ(last_message(), std::string("The Cave orc ") + texts[e.band][column])
                << symbols[column] << " " << e.kept << "/" << e.damage;
        }
    }
    // The hit points are still the -10 of the last pair, yet damage 0 gives the unharmed text,
    // whatever the percent would say.
    report_monster_pain(orc, 0);
    EXPECT_EQ(last_message(), "The Cave orc is unharmed.");
    monster_list[orc].visible = 0;
    monster_list[orc].hit_points = 50;
    report_monster_pain(orc, 50);
    EXPECT_EQ(last_message(), "It screams in pain.");
}

TEST_F(MonsterNames, LoreLearnsOnlyWhatTheRaceHas) {
    races[r_orc].flags1 |= mon1_DROP_GOOD | mon1_DROP_CHEST | mon1_FORCE_MAXHP;
    races[r_orc].flags2 = mon2_SMART | mon2_INVISIBLE;
    races[r_orc].flags3 = 0x11;
    races[r_orc].spells1 = 0x3;
    int orc = place(r_orc, 10, 10);
    race_lore& lore = *lore_record(r_orc);

    learn_race_flag_bits(r_orc, 1, mon2_SMART | mon2_STUPID);
    EXPECT_EQ(lore.known_flags[1], mon2_SMART);
    learn_race_flag_bits(r_orc, 7, ~0u);  // no such word
    learn_race_flag_bits(fixture_race_count, 1, ~0u);

    record_race_drops(orc, 3, 2);
    EXPECT_EQ(lore.item_drops, 3);
    EXPECT_EQ(lore.gold_drops, 2);
    EXPECT_EQ(lore.known_flags[0], mon1_DROP_GOOD | mon1_DROP_CHEST);
    player->recall_race = r_orc;
    player->subwindow_flags = 0;
    lore.known_flags[0] = 0;
    // The highest counts are kept: 1 item does not lower the 3, and 300 stops at 255, the top of
    // the byte, rather than wrapping to 44. known_flags[0] was emptied just before, so that the
    // flags can be seen to return.
    record_race_drops(orc, 1, 300);  // smaller counts change nothing, the flags still come
    EXPECT_EQ(lore.item_drops, 3);
    EXPECT_EQ(lore.gold_drops, 255);
    EXPECT_EQ(lore.known_flags[0], mon1_DROP_GOOD | mon1_DROP_CHEST);
    EXPECT_EQ(player->subwindow_flags, window_monster_recall);

    player->subwindow_flags = 0;
    learn_race_flags(orc);
    EXPECT_EQ(lore.known_flags[0], races[r_orc].flags1);
    EXPECT_EQ(lore.known_flags[1], races[r_orc].flags2);
    EXPECT_EQ(lore.known_flags[2], 0x11u);
    EXPECT_EQ(lore.known_flags[3], 0u);  // spells are not probed
    EXPECT_EQ(player->subwindow_flags, window_monster_recall);
    player->recall_race = r_kobold;
    player->subwindow_flags = 0;
    learn_race_flags(orc);
    EXPECT_EQ(player->subwindow_flags, 0u);

    int16_t sightings = INT16_MAX - 1;
    uint8_t wakes = UINT8_MAX - 1;
    // The first step reaches the top of each type; the two after it must leave it there instead of
    // wrapping to a negative number or to 0.
    for (int i = 0; i < 3; i++) {
        raise_lore_count(sightings);
        raise_lore_count(wakes);
    }
    EXPECT_EQ(sightings, INT16_MAX);
    EXPECT_EQ(wakes, UINT8_MAX);
}

}  // namespace

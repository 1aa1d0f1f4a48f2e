/*
 * Checks how a player ghost is made from a bones file: which numbered file is chosen, which texts
 * are accepted, and how sex, race and class change the ghost's monster race. A test writes small
 * files into a temporary user data folder, calls the reader, and looks at what it leaves in the
 * race table, the monster record and globals such as bones_number and ghost_name. Those globals
 * carry over from one read to the next, and a number left in bones_number is tried first, so tests
 * set it to 0 where they want the file of the current depth.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string>

#include "data/flag_names.h"
#include "data/startup.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "support/temp_folder.h"
#include "world/level_layers.h"

namespace {

constexpr uint8_t HIT = 1, HURT = 1, POISON = 2, EAT_GOLD = 5, EAT_ITEM = 6, BLIND = 13, CONFUSE = 14;

// SetUp gives the ghost race small known numbers, so the values expected in the tests can be
// worked out by hand from them.
class Ghosts : public MonsterTest {
protected:
    temp_folder home;
    int16_t saved_depth = 0;
    uint8_t saved_small = 0;
    monster record{};

    void SetUp() override {
        MonsterTest::SetUp();
        use_user_data_folder(home.path().c_str());
        std::filesystem::create_directory(home.file("bone"));
        // Races 0 to 12 are then valid and 13 is the first index past the end, which the re-roll
        // test uses.
        sizes.p_race_count = 13;
        saved_depth = player->current_depth;
        saved_small = options->option_values[opt_adult_small_device];
        options->option_values[opt_adult_small_device] = 0;
        // Depth and ghost level are both 30, so bone.030 is tried first and the ghost is not
        // refused for its level, as one of level 30 is at depth 40.
        player->current_depth = 30;
        level_rating = 0;
        level_is_special = 0;
        ghost_speech_type = 0;
        monster_race& g = races[r_ghost];
        g.level = 30;
        g.hit_dice = 8;
        g.spell_freq = 10;
        g.vision = 20;
        g.ac = 20;
        g.mana = 40;
        g.spell_power = 10;
        g.flags3 = mon3_HURT_LITE | mon3_IM_FIRE;
        for (monster_blow& b : g.blows) b = {HIT, HURT, 2, 6};
        // Comes after the record is filled in, so the next read starts from these numbers and not
        // from a race kept by an earlier test.
        forget_loaded_ghost_races();
        record = monster{};
    }
    // The folder setting, depth and option outlive the test object, so they are put back before
    // the base class cleans up.
    void TearDown() override {
        use_user_data_folder(nullptr);
        player->current_depth = saved_depth;
        options->option_values[opt_adult_small_device] = saved_small;
        forget_loaded_ghost_races();
        MonsterTest::TearDown();
    }
    // The number is padded to three digits: 40 becomes bone/bone.040.
    void bones(int number, const std::string& text) {
        char name[32];
        std::snprintf(name, sizeof name, "bone/bone.%03d", number);
        home.write(name, text);
    }
    // The four lines of a file: name, sex, race, class.
    static std::string lines(const char* name, int sex, int race, int player_class) {
        char text[64];
        std::snprintf(text, sizeof text, "%s\n%d\n%d\n%d\n", name, sex, race, player_class);
        return text;
    }
    bool read(bool force = false) { return read_bones_into_ghost(r_ghost, &record, force); }
    static bool has(const monster_race& r, const char* name) {
        int table = 0;
        // The words below must stand in the order of the seven flag tables, since the table index
        // picks the word. A negative bit gives false before the shift is tried.
        int bit = find_flag_in_tables(monster_flag_names, 7, name, &table);
        const uint32_t words[] = {r.flags1, r.flags2, r.flags3, r.spells1, r.spells2, r.spells3, r.spells4};
        return bit >= 0 && (words[table] >> bit) & 1u;
    }
};

TEST_F(Ghosts, TheDepthsFileComesFirstThenRandomNumbers) {
    player->current_depth = 40;
    // The level rises with the depth, or the ghost would be refused as too low for depth 40.
    races[r_ghost].level = 40;
    bones(40, "Osric\n1\n0\n0\n");
    EXPECT_TRUE(read());
    EXPECT_EQ(bones_number, 40);
    EXPECT_STREQ(ghost_name, "Osric");
    // Without the depth's file a random number is tried, each one's file named by it.
    home.write("bone/bone.040", "");
    std::remove(home.file("bone/bone.040").c_str());
    char name[16];
    // Each file's ghost is named after its number, so ghost_name shows which file was really read.
    for (int n = 1; n <= 127; n++) {
        std::snprintf(name, sizeof name, "N%d", n);
        if (n != 40) bones(n, lines(name, 0, 0, 0));
    }
    // The first read left 40 here, and a saved number would be tried before the random ones.
    bones_number = 0;
    seed_generator(7);
    EXPECT_TRUE(read());
    EXPECT_NE(bones_number, 40);
    std::snprintf(name, sizeof name, "N%d", bones_number);
    EXPECT_STREQ(ghost_name, name);
    // A saved number is tried first.
    bones_number = 12;
    EXPECT_TRUE(read());
    EXPECT_STREQ(ghost_name, "N12");
}

TEST_F(Ghosts, MissingFilesAndBadNumbersFailQuietly) {
    EXPECT_FALSE(read()) << "no file at all";
    EXPECT_EQ(bones_number, 0);
    // These have too few lines, a word or a blank where a number belongs, two numbers on one line,
    // or a number too large for a 32-bit int.
    const char* bad[] = {"", "Osric\n", "Osric\n1\n0\n", "Osric\nx\n0\n0\n", "Osric\n1\n0 1\n0\n",
                         "Osric\n1\n\n0\n", "Osric\n1\n0\n99999999999\n"};
    for (const char* text : bad) {
        bones(30, text);
        // Starting from 0 shows that a refused file does not leave its number behind.
        bones_number = 0;
        EXPECT_FALSE(read()) << text;
        EXPECT_EQ(bones_number, 0) << text;
    }
    use_user_data_folder(nullptr);
    EXPECT_FALSE(read()) << "no user data folder";
    // The saved ghost whose file is gone keeps its number and comes back as it was loaded.
    use_user_data_folder(home.path().c_str());
    // No file 55 exists, yet the forced read succeeds: the number stays, the name becomes Nobody
    // and the race keeps its 8 hit dice.
    bones_number = 55;
    EXPECT_TRUE(read(true));
    EXPECT_EQ(bones_number, 55);
    EXPECT_STREQ(ghost_name, "Nobody");
    EXPECT_EQ(races[r_ghost].hit_dice, 8);
}

TEST_F(Ghosts, NameAndSpeechLines) {
    // The first letter is made a capital and names stop at 16 characters, so the twenty letters a
    // to t end at p. Spaces and signs around a number are accepted. A speech line needs a number,
    // a colon and some text; otherwise the ghost is still made, but without speech.
    const struct {
        const char* text;
        const char* name;
        int speech;
        const char* said;
    } cases[] = {
        {"mira of the vale, slain\n1\n0\n0\n", "Mira of the vale", 0, ""},
        {"\n1\n0\n0\n1:Hello.\n", "Nobody", 1, "Hello."},
        {"Abcdefghijklmnopqrst\n 1 \n-0\n+0\n2:Grim.\n", "Abcdefghijklmnop", 2, "Grim."},
        {"Osric\n1\n0\n0\nBeware\n", "Osric", 0, ""},
        {"Osric\n1\n0\n0\nx:Beware\n", "Osric", 0, ""},
        {"Osric\n1\n0\n0\n1:\n", "Osric", 0, ""},
    };
    for (const auto& c : cases) {
        bones(30, c.text);
        bones_number = 0;
        ASSERT_TRUE(read()) << c.text;
        EXPECT_STREQ(ghost_name, c.name);
        // The type 2 speech of the third case must be gone in the fourth, so each read has to
        // clear the speech of the ghost before.
        EXPECT_EQ(ghost_speech_type, c.speech) << c.text;
        EXPECT_STREQ(ghost_speech_text, c.said);
    }
    // A name line too long for the buffer counts as empty; a long speech is cut to 79.
    bones(30, std::string(300, 'a') + "\n1\n0\n0\n1:" + std::string(200, 'b') + "\n");
    bones_number = 0;
    ASSERT_TRUE(read());
    EXPECT_STREQ(ghost_name, "Nobody");
    // The leading "1:" is not part of the 79 characters.
    EXPECT_EQ(std::string(ghost_speech_text), std::string(79, 'b'));
}

TEST_F(Ghosts, SexRaceAndClassAreReRolledWhenOutOfRange) {
    const uint32_t sexes = mon1_MALE | mon1_FEMALE;
    bones(30, "A\n0\n0\n0\n");
    read();
    EXPECT_EQ(races[r_ghost].flags1 & sexes, mon1_FEMALE);
    // bones_number is still 30 from the read above, so the rewritten file 30 is read again without
    // a reset.
    bones(30, "A\n5\n0\n-1\n");
    seed_generator(1);
    read();
    EXPECT_NE(races[r_ghost].flags1 & sexes, 0u) << "a sex of 5 is rolled again";
    EXPECT_EQ(races[r_ghost].hit_dice, 8) << "a negative class changes nothing";
    // Each sex a run gives is the only one: the record is rebuilt before each ghost.
    for (uint32_t seed = 1; seed < 20; seed++) {
        seed_generator(seed);
        bones(30, "A\n3\n-7\n-1\n");
        read();
        const uint32_t sex = races[r_ghost].flags1 & sexes;
        // Were the flags of earlier ghosts kept, both bits would soon be set together and neither
        // comparison would hold.
        EXPECT_TRUE(sex == mon1_MALE || sex == mon1_FEMALE) << seed;
    }
    // Race and class indexes past their tables are rolled, never used.
    bones(30, "A\n1\n13\n12\n");
    // The seed matters: some classes, such as 3, leave spell_freq at 10, and a roll of one of
    // those could not be told from no class at all.
    seed_generator(2);
    EXPECT_TRUE(read());
    EXPECT_NE(races[r_ghost].spell_freq, 10) << "some class changed the ghost";
}

TEST_F(Ghosts, TemplatesReshapeTheRace) {
    // Race rows use class -1 and class rows use race 0, so a row shows one template at a time
    // against the numbers of SetUp. Race 7, for example, takes hit dice from 8 to 12 and blow
    // sides from 6 to 8. Pairs such as S_MONSTER and S_MONSTERS check that the right one of two
    // similar flags is set.
    const struct {
        int player_race, player_class;
        int hit_dice, freq, vision, ac, mana, sides2, sides4, speed;
        const char* added;
        const char* removed;
    } rows[] = {
        {1, -1, 6, 13, 22, 20, 40, 6, 6, 130, nullptr, nullptr},
        {2, -1, 6, 15, 24, 20, 40, 6, 6, 130, nullptr, "HURT_LITE"},
        {3, -1, 6, 10, 20, 20, 40, 6, 6, 130, "SHOT", nullptr},
        {4, -1, 6, 10, 20, 20, 40, 6, 6, 130, "NO_SLEEP", nullptr},
        {5, -1, 9, 10, 20, 20, 40, 6, 6, 130, nullptr, nullptr},
        {6, -1, 8, 10, 20, 20, 40, 6, 6, 130, "ORC", nullptr},
        {7, -1, 12, 6, 18, 33, 40, 8, 8, 128, "TROLL", nullptr},
        {8, -1, 8, 10, 20, 28, 40, 7, 7, 130, nullptr, nullptr},
        {9, -1, 8, 18, 25, 25, 40, 6, 6, 130, nullptr, "HURT_LITE"},
        {10, -1, 10, 15, 24, 28, 40, 6, 6, 130, nullptr, nullptr},
        {11, -1, 6, 10, 20, 20, 40, 6, 6, 130, "INVISIBLE", nullptr},
        {12, -1, 10, 10, 20, 20, 40, 6, 6, 130, "ANIMAL", "IM_FIRE"},
        {0, 0, 10, 5, 20, 28, 40, 9, 9, 130, "BOLT", nullptr},
        {0, 1, 6, 20, 20, 20, 60, 4, 4, 130, "BEAM_ICE", "BOLT_ELEC"},
        {0, 2, 6, 15, 20, 20, 52, 6, 6, 130, "S_MONSTER", "S_MONSTERS"},
        {0, 3, 6, 10, 20, 20, 50, 6, 6, 130, "WEIRD_MIND", "EMPTY_MIND"},
        {0, 4, 8, 10, 25, 20, 50, 6, 6, 130, "ARCHER", nullptr},
        {0, 5, 8, 10, 20, 20, 50, 6, 6, 130, "IM_COLD", nullptr},
        {0, 6, 6, 15, 20, 20, 52, 6, 6, 130, "BOLT_COLD", "BALL_COLD"},
        {0, 7, 6, 20, 20, 20, 60, 4, 4, 130, "MIND_BLAST", "BRAIN_SMASH"},
        {0, 8, 8, 7, 20, 20, 50, 6, 6, 130, "MISSL", "PMISSL"},
    };
    for (const auto& row : rows) {
        bones(30, lines("A", 1, row.player_race, row.player_class));
        bones_number = 0;
        // Cleared so that the speed checked below comes from this read and not from the row
        // before.
        record = monster{};
        ASSERT_TRUE(read());
        const monster_race& g = races[r_ghost];
        SCOPED_TRACE(lines("A", 1, row.player_race, row.player_class));
        EXPECT_EQ(g.hit_dice, row.hit_dice);
        EXPECT_EQ(g.spell_freq, row.freq);
        EXPECT_EQ(g.vision, row.vision);
        EXPECT_EQ(g.ac, row.ac);
        EXPECT_EQ(g.mana, row.mana);
        EXPECT_EQ(g.blows[1].sides, row.sides2);
        EXPECT_EQ(g.blows[3].sides, row.sides4);
        EXPECT_EQ(record.current_speed, row.speed);
        if (row.added) {
            EXPECT_TRUE(has(g, row.added)) << row.added;
        }
        if (row.removed) {
            EXPECT_FALSE(has(g, row.removed)) << row.removed;
        }
    }
    // Blow effects: the thief's stolen gold and items, the ninja's by blow.
    bones(30, "A\n1\n0\n3\n");
    read();
    EXPECT_EQ(races[r_ghost].blows[0].effect, EAT_GOLD);
    EXPECT_EQ(races[r_ghost].blows[2].effect, EAT_ITEM);
    bones(30, "A\n1\n0\n8\n");
    read();
    const monster_race& g = races[r_ghost];
    EXPECT_EQ(g.blows[0].effect, POISON);
    EXPECT_EQ(g.blows[1].effect, BLIND);
    EXPECT_EQ(g.blows[2].effect, CONFUSE);
    EXPECT_EQ(g.blows[3].effect, EAT_ITEM);
    // A mage of level 40 hastes, up to 130.
    races[r_ghost].speed = 128;
    // Changing the record by hand makes the next read take it as the loaded race, so the mage is
    // built with speed 128 as its base.
    races[r_ghost].level = 40;
    player->current_depth = 40;
    bones(40, "A\n1\n0\n1\n");
    // With 30 still saved, the ninja's file would be read instead of file 40.
    bones_number = 0;
    record = monster{};
    read();
    EXPECT_EQ(record.current_speed, 130);
}

TEST_F(Ghosts, FieldsSaturateAndTheDeepAddSpellPower) {
    races[r_ghost].mana = 250;
    races[r_ghost].hit_dice = 250;
    races[r_ghost].level = 100;
    player->current_depth = 100;
    bones(100, "A\n1\n7\n1\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(races[r_ghost].mana, 255);
    // 250 and half again is 375, held at 255; the mage then keeps three quarters, 765 / 4 = 191.
    // Holding the value only at the end would give 255.
    EXPECT_EQ(races[r_ghost].hit_dice, 255 * 3 / 4) << "the troll's half more stops at 255";
    EXPECT_EQ(races[r_ghost].spell_power, 10 + 37);
    EXPECT_EQ(level_rating, 10);
    EXPECT_EQ(level_is_special, 1);
    EXPECT_EQ(lore_record(r_ghost)->sightings, 1);
    // A level 30 ghost is refused at depth 40, unless forced.
    races[r_ghost].level = 30;
    player->current_depth = 40;
    bones_number = 0;
    EXPECT_FALSE(read());
    // File 100 is still there from above, so the forced read finds it by its saved number.
    bones_number = 100;
    EXPECT_TRUE(read(true));
}

TEST_F(Ghosts, EachGhostIsMadeFromTheRaceAsLoaded) {
    bones(30, "A\n1\n7\n1\n");
    ASSERT_TRUE(read());
    // A copy and not a reference, because the next read rewrites the table entry.
    const monster_race once = races[r_ghost];
    bones_number = 0;
    ASSERT_TRUE(read());
    // Templates applied on top of the first ghost would show here: a mage raises mana from 40 to
    // 60, and a second time would raise it further.
    EXPECT_EQ(std::memcmp(&once, &races[r_ghost], sizeof once), 0);
    // A race record changed since (a reloaded file) is taken as loaded.
    races[r_ghost] = races[r_orc];
    races[r_ghost].flags2 = mon2_PLAYER_GHOST;
    races[r_ghost].level = 30;
    bones_number = 0;
    ASSERT_TRUE(read());
    // The orc's 11 hit dice become 16 for the troll and then 12 for the mage, rounding down at
    // each step.
    EXPECT_EQ(races[r_ghost].hit_dice, 11 * 3 / 2 * 3 / 4);
}

TEST_F(Ghosts, AGhostThatCannotBePlacedPutsTheLevelBack) {
    bones(30, "Osric\n1\n0\n0\n");
    // With this limit the kobold takes the last free place, so the ghost is read but finds no room
    // in the monster list.
    use_monster_limit(2);
    ASSERT_NE(store(r_kobold, 5, 5), 0);
    // A start of 3 tells a rating that was put back from one merely cleared to 0.
    level_rating = 3;
    EXPECT_FALSE(place_single_monster(6, 6, r_ghost, false));
    EXPECT_EQ(bones_number, 0);
    EXPECT_EQ(level_rating, 3);
    EXPECT_EQ(level_is_special, 0);
    // With room it is placed and the level marked.
    use_monster_limit(4);
    EXPECT_TRUE(place_single_monster(6, 6, r_ghost, false));
    EXPECT_EQ(bones_number, 30);
    // The 3 from before plus the 10 a ghost adds, counted once although two placements were tried.
    EXPECT_EQ(level_rating, 13);
}

}  // namespace

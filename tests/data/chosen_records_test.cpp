/*
 * Checks how the three index bytes of the player record become pointers to sex, race, class, magic
 * and chest records, and how preference conditions then see the race and class names. Choosing
 * just writes the bytes; the pointers and names follow when point_player_records is called. The
 * test walks through a valid choice, several refused ones, a second valid choice and the release
 * of the data, and the order matters because the refused calls are measured against the choice
 * before them.
 */
#include "data/chosen_records.h"

#include <gtest/gtest.h>

#include "data/player_records.h"
#include "data/startup.h"
#include "game/game_start.h"
#include "interface/player_record.h"
#include "interface/pref_targets.h"
#include "interface/prefs.h"
#include "support/headless.h"
#include "support/test_library.h"

namespace {

class ChosenRecords : public HeadlessTermTest {
protected:
    // Empties the shared player record, so that a choice made here does not carry over into a
    // later test.
    void TearDown() override {
        *player = {};
        HeadlessTermTest::TearDown();
    }
    static void choose(int sex, int race, int cls) {
        player->sex_index = static_cast<uint8_t>(sex);
        player->race_index = static_cast<uint8_t>(race);
        player->class_index = static_cast<uint8_t>(cls);
    }
    // Evaluates one preference expression. The evaluator takes a pointer to a writable text
    // position, hence the local copy, which holds up to 63 characters. The result becomes a
    // std::string before that buffer goes away.
    static std::string condition(const char* text) {
        char copy[64];
        std::snprintf(copy, sizeof copy, "%s", text);
        char* at = copy;
        char end = 0;
        return evaluate_pref_condition(&at, &end);
    }
};

TEST_F(ChosenRecords, PointingFindsTheRecordsAndNamesRaceAndClassForPreferenceFiles) {
    test_library lib;  // two races, two classes, one spell list and one chest table each
    init_game_data();
    EXPECT_EQ(condition("$RACE"), "");  // nothing pointed yet

    choose(1, 0, 1);
    ASSERT_TRUE(point_player_records());
    EXPECT_STREQ(player_sex_record->name, "Male");
    EXPECT_STREQ(player_sex_record->winner_title, "King");
    EXPECT_EQ(player_race_record, &p_race_table[0]);
    EXPECT_EQ(player_class_record, &p_class_table[1]);
    // The spell list is found by the class number and has no index byte of its own in the player
    // record: class 1 gives p_magic_table[1].
    EXPECT_EQ(player_magic_record, &p_magic_table[1]);
    EXPECT_EQ(player_magic_record->book_tval, 90);
    EXPECT_EQ(player_chest_record->count, 2);
    EXPECT_EQ(condition("[EQU $RACE Townsfolk]"), "1");
    EXPECT_EQ(condition("[EQU $CLASS Digger]"), "0");
    EXPECT_EQ(condition("[EQU $CLASS Lamplighter]"), "1");

    // A byte beyond the loaded records changes nothing.
    const struct {
        int sex, race, cls;
    } beyond[] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {255, 255, 255}};
    // One byte out of range is enough to refuse the whole choice. In {0, 0, 2} the sex and race
    // are valid, yet the sex stays "Male", so nothing is stored before all three bytes have
    // passed.
    for (const auto& b : beyond) {
        choose(b.sex, b.race, b.cls);
        EXPECT_FALSE(point_player_records()) << b.sex << " " << b.race << " " << b.cls;
        EXPECT_STREQ(player_sex_record->name, "Male");
        EXPECT_EQ(player_race_record, &p_race_table[0]);
        EXPECT_EQ(player_class_record, &p_class_table[1]);
        EXPECT_STREQ(pref_class_name, "Lamplighter");
    }

    choose(0, 1, 0);
    ASSERT_TRUE(point_player_records());
    EXPECT_STREQ(player_sex_record->name, "Female");
    EXPECT_STREQ(pref_race_name, "Mole folk");
    EXPECT_STREQ(pref_class_name, "Digger");

    // Without data files there is nothing to point at.
    release_game_data();
    EXPECT_EQ(player_race_record, nullptr);
    EXPECT_STREQ(pref_race_name, "");
    // The bytes still hold the valid choice 0, 1, 0, so the refusal comes from the released tables
    // and not from the indexes.
    EXPECT_FALSE(point_player_records());
}

}  // namespace

#include "game/game_start.h"
#include "screens/announcements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/startup.h"
#include "data/themed_levels.h"
#include "foundation/random.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "screen_fixture.h"
#include "interface/options.h"
#include "support/test_library.h"
#include "world/level_layers.h"

namespace {

class Announcements : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        options->option_values[opt_auto_more] = 1;  // messages are logged without waiting
        player->current_depth = 3;
    }
    void TearDown() override {
        level_feeling = 0;
        themed_level_m_line[0] = '\0';
        ghost_name[0] = '\0';
        ghost_race = 0;
        ScreenTest::TearDown();
    }
    // The one message the command shows (in a fresh log, so no repeat count hides it).
    static std::string shown_by(void (*command)()) {
        allocate_message_log();
        command();
        EXPECT_EQ(count_logged_messages(), 1);
        return get_logged_message_text(0);
    }
};

TEST_F(Announcements, VersionNamesTheGame) {
    EXPECT_EQ(shown_by(cmd_version_info),
              "You are playing CryptWard 1.1.0u.  Type '?' for more info.");
}

TEST_F(Announcements, EachFeelingHasItsTextAndAFeelingOutOfRangeIsBroughtBack) {
    const char* const texts[] = {
        "Looks like any other level.",
        "You feel there is something special about this level.",
        "You have a superb feeling about this level.",
        "You have an excellent feeling...",
        "You have a very good feeling...",
        "You have a good feeling...",
        "You feel strangely lucky...",
        "You feel your luck is turning...",
        "You like the look of this place...",
        "This level can't be all bad...",
        "What a boring place...",
    };
    for (int feeling = 0; feeling <= 10; feeling++) {
        level_feeling = static_cast<int16_t>(feeling);
        EXPECT_EQ(shown_by(cmd_repeat_level_feeling), texts[feeling]);
    }
    level_feeling = 12;
    EXPECT_EQ(shown_by(cmd_repeat_level_feeling), "What a boring place...");
    EXPECT_EQ(level_feeling, 10);
    level_feeling = -4;
    EXPECT_EQ(shown_by(cmd_repeat_level_feeling), "Looks like any other level.");
    EXPECT_EQ(level_feeling, 0);
    // The town has its own words, whatever the feeling.
    player->current_depth = 0;
    level_feeling = 5;
    EXPECT_EQ(shown_by(cmd_repeat_level_feeling), "Looks like a typical town.");
}

TEST_F(Announcements, AThemedLevelShowsItsMessageLineReadAgainWhenItIsGone) {
    player->themed_level_now = 2;
    std::strcpy(themed_level_m_line, "Half of 50% is 25%");  // shown as it stands
    EXPECT_EQ(shown_by(cmd_repeat_level_feeling), "Half of 50% is 25%");

    // Restored from a savefile: the template's line is read again, and the template let go.
    headless_term screen{};
    headless_open(&screen, 80, 24);
    test_library lib;  // its themed.txt: record 1 with "M:G:4", record 2 with "M:T:7"
    init_game_data();
    options->option_values[opt_auto_more] = 1;
    themed_level_m_line[0] = '\0';
    EXPECT_EQ(shown_by(cmd_repeat_level_feeling), "T:7");
    EXPECT_EQ(themed_level_header, nullptr);
    // A template that cannot be read (after its own messages) leaves the feeling.
    lib.write("edit/themed.txt", "N:1:Only one\nD:#\n");
    themed_level_m_line[0] = '\0';
    level_feeling = 6;
    cmd_repeat_level_feeling();
    EXPECT_STREQ(get_logged_message_text(0), "You feel strangely lucky...");
    EXPECT_STREQ(get_logged_message_text(4), "Non-critical error: themed.txt is unusable.");
    headless_close(&screen);
    current_term = nullptr;
}

TEST_F(Announcements, TheGhostChallengesWithCapitalisedNamesAndASeededPhrase) {
    headless_term screen{};
    headless_open(&screen, 80, 24);
    test_library lib;  // monster 2 is the "Cellar wight"
    init_game_data();
    options->option_values[opt_auto_more] = 1;
    std::strcpy(ghost_name, "morwen");
    ghost_race = 2;
    random_quick_mode = 0;
    random_state = {};  // seeding keeps the table's position: start it from the same place
    seed_random(12);
    std::string first = shown_by(announce_ghost_challenge);
    EXPECT_EQ(first.rfind("Morwen, the Cellar wight ", 0), 0u) << first;
    bool known_phrase = false;
    for (const char* phrase : ghost_challenge_phrases)
        known_phrase = known_phrase || first == std::string("Morwen, the Cellar wight ") + phrase;
    EXPECT_TRUE(known_phrase) << first;
    // The same seed draws the same phrase.
    random_state = {};
    seed_random(12);
    EXPECT_EQ(shown_by(announce_ghost_challenge), first);
    // A race the data does not have is left unnamed rather than read out of bounds.
    ghost_race = 30000;
    EXPECT_EQ(shown_by(announce_ghost_challenge).rfind("Morwen, the  ", 0), 0u);
    headless_close(&screen);
    current_term = nullptr;
}

}  // namespace

/*
 * Checks how gaining, losing and directly writing experience moves the current and the highest
 * level, and which messages, notes and work follow. Tests that need a given start write points,
 * peak and both levels straight into the shared player record, call an experience function and
 * read the record back. The current level follows the points both ways, while the highest level
 * rises with the peak and is not lowered by a loss. Messages pile up in the fixture's log, so a
 * test drains them between steps.
 */
#include "effects/experience.h"

#include <gtest/gtest.h>

#include <climits>

#include "effects_fixture.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "screens/notes.h"

namespace {

using strings = std::vector<std::string>;

class Experience : public EffectsTest {
protected:
    // Writes the fields without any check, so levels and points may disagree until
    // recheck_experience or a gain or loss settles them.
    static void set_points(int32_t points, int32_t peak, int level, int highest) {
        player->experience_points = points;
        player->peak_experience = peak;
        player->character_level = static_cast<int16_t>(level);
        player->highest_level = static_cast<int16_t>(highest);
    }
    // Both ends are included: a climb from level 8 to 18 is welcomes(9, 18).
    static strings welcomes(int from, int to) {
        strings texts;
        for (int level = from; level <= to; level++)
            texts.push_back("Welcome to level " + std::to_string(level) + ".");
        return texts;
    }
    static strings note_texts() {
        strings texts;
        for (int i = 0; i < count_notes(); i++) texts.push_back(note_list[i].text);
        return texts;
    }
};

TEST_F(Experience, TheTableGivesEachLevelItsThreshold) {
    // The rows sit on both sides of a threshold: 9 points are still level 1 and 10 are level 2, 24
    // are level 2 and 25 are level 3.
    const struct {
        int32_t points;
        int level;
    } cases[] = {{0, 1},        {9, 1},        {10, 2},
                 {24, 2},       {25, 3},       {4000, 18},
                 {5999999, 49}, {6000000, 50}, {experience_most, 50}};
    for (const auto& c : cases) {
        // Both levels start at 1 and the peak equals the points, so both have to climb to the same
        // level.
        set_points(c.points, c.points, 1, 1);
        recheck_experience();
        EXPECT_EQ(player->character_level, c.level) << c.points;
        EXPECT_EQ(player->highest_level, c.level) << c.points;
    }
}

TEST_F(Experience, EachLevelGainedIsWelcomedInTurnAndEveryFifthNewLevelNoted) {
    player->current_depth = 7;
    gain_experience(4000);  // level 1 to 18 at once
    EXPECT_EQ(player->character_level, 18);
    EXPECT_EQ(take_messages(), welcomes(2, 18));
    EXPECT_EQ(note_texts(), (strings{"Reached level 5", "Reached level 10", "Reached level 15"}));
    // Entry 1 is the second note, for level 10: it holds the level being passed, not the 18
    // finally reached, and the depth set above.
    EXPECT_EQ(note_list[1].kind, note_kind_level);
    EXPECT_EQ(note_list[1].depth, 7);
    EXPECT_EQ(note_list[1].character_level, 10);
    // Each level's work ran: bonuses, hit points, mana, specialties, title, level, experience.
    EXPECT_EQ(take_work(),
              (requested_work{update_bonuses | update_hit_points | update_mana | update_specialties,
                              redraw_title | redraw_level | redraw_experience,
                              window_character | window_character_extra}));

    // Drained to level 8 silently; regaining is welcomed again but writes no second note.
    lose_experience(3750);
    // 4000 - 3750 leaves 250 points, which is level 8; the highest level stays at 18.
    EXPECT_EQ(player->character_level, 8);
    EXPECT_EQ(player->highest_level, 18);
    EXPECT_EQ(take_messages(), strings{});
    gain_experience(3750);
    EXPECT_EQ(player->character_level, 18);
    EXPECT_EQ(take_messages(), welcomes(9, 18));
    // Levels 10 and 15 are passed again, but the highest level was already 18, so the three notes
    // stay three.
    EXPECT_EQ(count_notes(), 3);
    // The next new highest multiple of five is noted.
    gain_experience(10000);
    EXPECT_EQ(note_texts().back(), "Reached level 20");
}

TEST_F(Experience, TheWelcomeIsALevelGainMessage) {
    // Nine points are one short of level 2, so the first recheck must stay silent and the tenth
    // point alone causes the message.
    set_points(9, 9, 1, 1);
    recheck_experience();
    EXPECT_EQ(player->character_level, 1);
    EXPECT_EQ(count_logged_messages(), 0);
    player->experience_points = 10;
    recheck_experience();
    EXPECT_EQ(player->character_level, 2);
    ASSERT_EQ(count_logged_messages(), 1);
    EXPECT_STREQ(get_logged_message_text(0), "Welcome to level 2.");
    EXPECT_EQ(get_logged_message_type(0), 6);
}

TEST_F(Experience, ADrainedCharacterGainsATenthOnItsPeakAndItsHighestLevelFollowsThePeak) {
    set_points(100, 500, 5, 9);
    gain_experience(25);
    EXPECT_EQ(player->experience_points, 125);
    // A tenth of 25 is 2 with the fraction dropped, so the peak goes from 500 to 502.
    EXPECT_EQ(player->peak_experience, 502);
    EXPECT_EQ(player->character_level, 6);
    EXPECT_EQ(player->highest_level, 10);  // the peak of 502 reaches level 10
    // Gaining past the peak makes the points the peak.
    gain_experience(1000);
    // 125 + 1000 = 1125 is above the old peak of 502, so the peak becomes the points themselves.
    EXPECT_EQ(player->peak_experience, 1125);
    EXPECT_EQ(player->character_level, 13);
    // A peak written directly lifts the highest level, without a welcome or a level.
    take_messages();
    set_points(100, 2250, 5, 5);
    recheck_experience();
    EXPECT_EQ(player->highest_level, 16);
    EXPECT_EQ(player->character_level, 5);
    EXPECT_EQ(take_messages(), strings{});
}

TEST_F(Experience, LosingMoreThanThePointsLeavesNoneAndLevelOneSilently) {
    set_points(500, 800, 10, 12);
    // 500 - 100000 stops at 0. The peak of 800 is untouched, so the highest level of 12 stands.
    lose_experience(100000);
    EXPECT_EQ(player->experience_points, 0);
    EXPECT_EQ(player->character_level, 1);
    EXPECT_EQ(player->peak_experience, 800);
    EXPECT_EQ(player->highest_level, 12);
    EXPECT_EQ(take_messages(), strings{});
    EXPECT_EQ(count_notes(), 0);
}

TEST_F(Experience, PointsAndLevelsStayInRange) {
    // A huge gain neither wraps nor passes the ceiling; level 50 is the last.
    set_points(experience_most - 5, experience_most - 5, 50, 50);
    // The sum does not fit in 32 signed bits, so the ceiling has to be applied without first
    // forming it there.
    gain_experience(INT32_MAX);
    EXPECT_EQ(player->experience_points, experience_most);
    EXPECT_EQ(player->peak_experience, experience_most);
    EXPECT_EQ(player->character_level, 50);
    EXPECT_EQ(take_messages(), strings{});
    // Values a damaged savefile may hold are brought into range before the table is read.
    const struct {
        int32_t points, peak;
        int level, highest;
        int32_t want_points, want_peak;
        int want_level, want_highest;
    } cases[] = {
        {-40, -7, 0, -3, 0, 0, 1, 1},
        {0, 0, 77, 300, 0, 0, 1, 50},
        {INT32_MAX, 20, -100, 1, experience_most, experience_most, 50, 50},
        {110, 100, 6, 6, 110, 110, 6, 6},  // a peak below the points rises to them
    };
    for (const auto& c : cases) {
        // In the second row level 77 falls to 1 because the points are 0, while highest level 300
        // is cut to 50 and stays there. In the third the points are cut to the ceiling and pull
        // the peak of 20 up with them.
        set_points(c.points, c.peak, c.level, c.highest);
        recheck_experience();
        EXPECT_EQ(player->experience_points, c.want_points) << c.points;
        EXPECT_EQ(player->peak_experience, c.want_peak) << c.points;
        EXPECT_EQ(player->character_level, c.want_level) << c.points;
        EXPECT_EQ(player->highest_level, c.want_highest) << c.points;
    }
}

}  // namespace

// The stats step: point buying, the rolls, the autoroller's minimums and rolling, and the
// accept loop both rollers share.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "birth_fixture.h"
#include "data/chosen_records.h"
#include "effects/stat_values.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "frontend/headless_term.h"
#include "screens/birth_body.h"
#include "screens/birth_stats.h"

namespace {

// Fixes one character for the whole suite, so the expected maximums, bonuses and costs below can
// be written as plain numbers. Tests that need another sex change it themselves.
class BirthStats : public BirthTest {
protected:
    void SetUp() override {
        BirthTest::SetUp();
        choose(1, 0, 0);  // a male Lowlander Sellsword: STR +4, INT -1, WIS -2, DEX +1, CON +3
    }
    // No test expects the step to return -9, so finding it afterwards means the keys ran out while
    // the step was still waiting. Tests that loop over cases set it again, or an earlier result
    // would linger.
    int result = -9;
    std::string buy(const char* keys, bool with_colours = false) {
        return run(keys, [this] { result = buy_stats_with_points(); }, with_colours);
    }
    // Both rollers go through the same function. With autoroller false there are no minimums to
    // ask for, so the first key already reaches the accept screen.
    std::string roll(const char* keys, bool autoroller, bool with_colours = false) {
        return run(keys, [this, autoroller] { result = run_auto_roller(autoroller); }, with_colours);
    }
    // Edits the text at column 40 of row 12 from the value.
    std::string edit(const char* keys, const char* text, int value, bool* accepted = nullptr) {
        // The editor changes this buffer in place, so the text can be checked after the run, even
        // one that ended with the field still open.
        std::strcpy(edited, text);
        return run(keys, [&] {
            term_move_cursor(40, 12);
            bool ok = edit_stat_minimum(edited, value);
            if (accepted) *accepted = ok;
        });
    }
    char edited[stat_minimum_text_size] = "";
};

// The rolled parts of a character, taken by value so they outlast the next run. The defaulted
// comparison covers every member, so two snapshots are equal only if stats, body, gold and history
// all agree.
struct character_snapshot {
    std::vector<int16_t> peak, now;
    int16_t age, weight, height, social;
    int32_t gold;
    std::string history;
    bool operator==(const character_snapshot&) const = default;
};
character_snapshot snapshot() {
    character_snapshot s;
    s.peak.assign(player->stat_peak, player->stat_peak + stat_count);
    s.now.assign(player->stat_now, player->stat_now + stat_count);
    s.age = player->age_years;
    s.weight = player->weight_pounds;
    s.height = player->height_inches;
    s.social = player->social_rank;
    s.gold = player->gold_pieces;
    // The separator keeps the line breaks in the comparison: the same words split differently over
    // the lines give a different text.
    for (const char* line : player->history_lines) s.history += std::string(line) + "|";
    return s;
}

// The cost is padded to two places, so a cost of 0 reads " 0/48" and the rest of the line does not
// shift.
std::string prompt_of(int cost) {
    char text[100];
    std::snprintf(text, sizeof text, "Total Cost %2d/48.  Use 2/8 to move, 4/6 to modify, ENTER to accept.       Cost", cost);
    return text;
}

TEST_F(BirthStats, BuyingStartsAtTensWithAllTheGold) {
    buy("");
    for (int s = 0; s < stat_count; s++) {
        EXPECT_EQ(player->stat_peak[s], 10);
        EXPECT_EQ(player->stat_now[s], 10);
    }
    EXPECT_EQ(player->gold_pieces, 2500);
    EXPECT_EQ(player->hit_points_now, player->hit_points_max);
    EXPECT_EQ(player->character_level, 1);
    // Sex 0 starts with 50 more gold than sex 1, 2550 against 2500, with no points spent in either
    // case.
    player->sex_index = 0;
    std::string dump = buy("");
    EXPECT_EQ(dump_row(dump, 0), prompt_of(0));
    EXPECT_EQ(player->gold_pieces, 2550);
}

TEST_F(BirthStats, EachStepCostsAsTheTableSays) {
    // STR raised one step at a time: the costs of 11 .. 18.
    std::string keys;
    // Each purchase starts again from tens, so the key string grows by one step per turn: for 13
    // it is "666", three raises, and the cost is point_cost_table[3].
    for (int value = 11; value <= 18; value++) {
        keys += "6";
        std::string dump = buy(keys.c_str());
        EXPECT_EQ(dump_row(dump, 0), prompt_of(point_cost_table[value - 10])) << value;
        EXPECT_EQ(player->stat_peak[0], value);
    }
    // 17 to 18 alone costs 8.
    EXPECT_EQ(point_cost_table[8] - point_cost_table[7], 8);
    // STR at 18 costs 30 of the 50 points counted here. The 20 left over are worth 50 gold each,
    // so 1000 remains.
    EXPECT_EQ(player->gold_pieces, (50 - 30) * 50);
}

TEST_F(BirthStats, ARaisePastTheBudgetIsRefused) {
    // STR to 18 (30), then INT to 16 (16): 46; one more would be 52.
    std::string dump = buy("66666666" "2666666" "6");
    // A seventh raise would take INT to 17, which costs 22 in all, and 30 + 22 is over 48. The
    // single bell shows that only this last key was refused, and both the cost and the stat stay
    // as they were.
    EXPECT_EQ(dump_row(dump, 0), prompt_of(46));
    EXPECT_EQ(player->stat_peak[1], 16);
    EXPECT_EQ(bells(), std::vector<std::string>{"Excessive stats!"});
}

TEST_F(BirthStats, MovingWrapsAndValuesStayWithinTenAndEighteen) {
    const struct {
        const char* keys;
        int stat, value;
    } cases[] = {
        {"86", 5, 11},          // up from STR lands on CHR
        {"886", 4, 11},         // then CON
        {"2222226", 0, 11},     // six downs come back to STR
        {"4", 0, 10},           // never below 10
        {"666666666", 0, 18},   // never above 18
        {"6664", 0, 12},
    };
    for (const auto& c : cases) {
        buy(c.keys);
        EXPECT_EQ(player->stat_peak[c.stat], c.value) << c.keys;
    }
}

// The results are -1 for back to the menus, 0 for leaving later and 1 for accepting. The "x" case
// shows that even a key that changes nothing counts as the first one.
TEST_F(BirthStats, EscapeGoesBackToTheMenusOnlyAsTheFirstKey) {
    const struct {
        const char* keys;
        int result;
    } cases[] = {{"\\e", -1}, {"6\\e", 0}, {"x\\e", 0}, {"\\r", 1}, {"66\\n", 1}};
    for (const auto& c : cases) {
        result = -9;
        buy(c.keys);
        EXPECT_EQ(result, c.result) << c.keys;
    }
}

TEST_F(BirthStats, SmallScreenBuyingUsesTheCompactSheet) {
    small_screen_flag = 1;
    // The sheet shows the value with its bonus: STR bought to 11 reads 15 with the +4, while the
    // cost column beside it shows the 1 point paid.
    std::string dump = buy("6", true);
    EXPECT_EQ(dump_row(dump, 0, true), "Cost  1/48.  2/8 move, 4/6 modify, ENTER accept.");
    EXPECT_EQ(dump_row_colours(dump, 0), std::string(48, 'v'));
    EXPECT_EQ(dump_row(dump, 3, true).substr(43), "Cost");
    EXPECT_EQ(dump_row(dump, 4, true).substr(0, 14), "STR:        15");
    EXPECT_EQ(dump_row(dump, 4, true).substr(43), "   1");
    EXPECT_EQ(dump_row(dump, 5, true).substr(43), "   0");
}

TEST_F(BirthStats, RollsStayWithinTheDiceAndCarryTheAdjustments) {
    for (uint32_t seed = 1; seed <= 2000; seed++) {
        reseed(seed);
        roll_base_stats();
        int sum = 0;
        for (int s = 0; s < stat_count; s++) {
            const int value = player->stat_peak[s];
            ASSERT_GE(value, 8);
            ASSERT_LE(value, 17);
            ASSERT_EQ(player->stat_now[s], value);
            ASSERT_EQ(rolled_stats[s], step_stat_value(value, birth_stat_bonus(s)));
            // Taking 5 off a value of 8 to 17 leaves 3 to 12. Six such parts could add up to
            // anything from 18 to 72, but only sets from 43 to 53 may come out, so the six values
            // together make 73 to 83.
            sum += value - 5;
        }
        ASSERT_GE(sum, 43) << seed;
        ASSERT_LE(sum, 53) << seed;
    }
    EXPECT_EQ(birth_stat_bonus(0), 4);
    // Past 18 a step is worth ten: 17 goes to 18, 18/10, 18/20, 18/30. The part after the slash is
    // added to 18, so 18/30 is stored as 48.
    EXPECT_EQ(add_stat_bonus(17, 4), 48);  // 18/30
}

// The tally adds to the counts it is given, so after 50 rolls each stat must show 50 successes.
TEST_F(BirthStats, AMinimumOfZeroOrLessIsAlwaysMet) {
    const int16_t none[stat_count] = {0, -5, 0, 0, -30, 0};
    int32_t successes[stat_count] = {};
    for (uint32_t seed = 1; seed <= 50; seed++) {
        reseed(seed);
        roll_base_stats();
        EXPECT_TRUE(tally_stat_minimums(none, successes));
    }
    for (int32_t count : successes) EXPECT_EQ(count, 50);
}

// The value passed in sets how far the editor may go, nine steps up. From 14, four steps reach 18
// and five more reach 18/50, so 18/60 is one too many. It is emptied as soon as its last digit is
// typed, which is why a following 7 stands alone.
TEST_F(BirthStats, TheMinimumEditorStepsAndChecksItsOwnScale) {
    const struct {
        const char* keys;
        const char* start;
        int value;
        const char* text;
        bool accepted;
    } cases[] = {
        {"+\\r", "18", 18, "18/10", true},          // '+' from 18 gives 18/10
        {"++\\r", "17", 17, "18/10", true},
        {"-\\r", "18/10", 28, "18", true},
        {"+\\r", " 9", 9, "10", true},
        {"\\b\\b\\r", "12", 12, "", true},
        {"\\b\\b18/55\\r", "14", 14, "18/55", true},  // read as 18/50: within 14 + 9 steps
        {"\\b\\b18/60", "14", 14, "", false},         // past them: emptied, and the field stays open
        {"\\b\\b18/607\\r", "14", 14, "7", true},
        {"\\b\\b18/60\\r", "14", 14, "", true},
        {"\\e", "12", 12, "", false},
        {"00000000\\r", "", 3, "00000000", true},    // eight characters fit the field
        {"000000000\\r", "", 3, "00000000", true},   // a ninth does not
    };
    for (const auto& c : cases) {
        bool accepted = false;
        edit(c.keys, c.start, c.value, &accepted);
        EXPECT_STREQ(edited, c.text) << c.keys;
        EXPECT_EQ(accepted, c.accepted) << c.keys;
    }
    // A key that is not printable.
    edit("\\x01", "12", 12);
    // The log covers the whole test, so a single entry also shows that none of the table's cases
    // rang the bell, not even the text that was emptied or the ninth character.
    EXPECT_EQ(bells(), std::vector<std::string>{"Illegal edit key! <2x>"});
}

TEST_F(BirthStats, TheMinimumsScreenOffersTheLimitsOfTheRaceAndClass) {
    std::string dump = roll("", true, true);
    EXPECT_EQ(dump_row(dump, 3, true), "     The auto-roller will automatically ignore");
    EXPECT_EQ(dump_row(dump, 11, true), "  + to increase, - to decrease:");
    // Each maximum is the best roll, 17, moved by the stat's bonus: +4 gives 18/30, -1 gives 16,
    // -2 gives 15, +1 gives 18, +3 gives 18/20, and CHR stays at 17.
    const char* rows[] = {"STR: (Max of 18/30):", "INT: (Max of 16):", "WIS: (Max of 15):",
                          "DEX: (Max of 18):",    "CON: (Max of 18/20):", "CHR: (Max of 17):"};
    for (int s = 0; s < stat_count; s++) EXPECT_EQ(dump_row(dump, 12 + s, true).substr(15, 20), rows[s]) << s;
    // Only the minimum being asked shows, in yellow: the suggestion 8 with the bonus.
    EXPECT_EQ(dump_row(dump, 12, true).substr(35), "     12");
    // The one being edited is yellow.
    EXPECT_EQ(dump_row_colours(dump, 12).substr(40, 2), "yy");
    EXPECT_EQ(dump_row(dump, 23, true).substr(59), "[-][+][Return][ESC]");
}

TEST_F(BirthStats, AMinimumPastTheStatsMaximumIsAskedAgain) {
    // 18/35 passes the editor (as 18/30) but not the STR maximum of 18/30.
    std::string dump = roll("\\b\\b18/35\\r", true, true);
    EXPECT_EQ(dump_row(dump, 12, true).substr(40), "12");
    EXPECT_EQ(dump_row_colours(dump, 12).substr(40, 2), "yy");
    dump = roll("\\b\\b18/30\\r", true, true);
    EXPECT_EQ(dump_row(dump, 12, true).substr(40), "18/30");
    // Once STR is accepted, the next row opens with its own suggestion, 8 with INT's -1.
    EXPECT_EQ(dump_row(dump, 13, true).substr(40), " 7");
    EXPECT_EQ(dump_row_colours(dump, 13).substr(40, 2), "yy");
}

TEST_F(BirthStats, EscapingTheMinimumsGoesBackToTheMenusOnlyFromTheFirst) {
    roll("\\e", true);
    EXPECT_EQ(result, -1);
    roll("\\r\\e", true);
    EXPECT_EQ(result, 0);
}

// The rolling screen as each refresh left it: the roll counter, and a stat's rate with its colour.
struct rolling_frame {
    long rolls;
    std::string rate[stat_count];
    char rate_colour[stat_count];
    std::string limit[stat_count], rolled[stat_count];
    char limit_colour[stat_count], rolled_colour[stat_count];
};
// Picks out the frames that show the rolling panel and reads its columns. Frames of the minimums
// screen lack the "Round:" label at the expected place and are skipped. The length is tested first
// because substr throws when it starts past the end of a row.
std::vector<rolling_frame> rolling_frames(const std::vector<std::string>& frames) {
    const int e = 42;
    std::vector<rolling_frame> rolling;
    for (const std::string& frame : frames) {
        std::string round = dump_row(frame, 10, true);
        if (round.size() < static_cast<size_t>(e + 30) || round.substr(e + 13, 6) != "Round:") continue;
        rolling_frame f{};
        f.rolls = std::stol(round.substr(e + 20, 10));
        for (int s = 0; s < stat_count; s++) {
            std::string text = dump_row(frame, 3 + s, true), colours = dump_row_colours(frame, 3 + s);
            f.limit[s] = text.substr(e + 5, 6);
            // The fields are six cells wide and set to the right, so the colour is read from the
            // last cell, which holds a character even when the number is short.
            f.limit_colour[s] = colours[e + 10];
            f.rate[s] = text.substr(e + 13, 6);
            f.rate_colour[s] = colours[e + 18];
            f.rolled[s] = text.substr(e + 24, 6);
            f.rolled_colour[s] = colours[e + 29];
        }
        rolling.push_back(f);
    }
    return rolling;
}

// CHR's suggestion is 8, and eight steps up make it 16. The other five fields are emptied and
// given 0, so CHR alone decides when a run ends. The final "r" starts the second run.
TEST_F(BirthStats, TheAutorollerCountsAcrossRerollsAndShowsWhatItMustAsItGoes) {
    // Every minimum 0 but CHR's, one below its maximum: a run ends when CHR rolls 16 or 17.
    const char* keys = "\\b\\b0\\r\\b\\b0\\r\\b\\b0\\r\\b\\b0\\r\\b\\b0\\r++++++++\\r" "r";
    reseed(11);
    std::vector<std::string> frames;
    run_recorded(keys, [this] { result = run_auto_roller(true); }, &frames);
    std::vector<rolling_frame> rolling = rolling_frames(frames);
    ASSERT_FALSE(rolling.empty());

    // The first run counts 1, 2, ...; the second goes on from the first's last roll.
    EXPECT_EQ(rolling[0].rolls, 1);
    // Finds the first frame of the second run by the gap in the counter. This works only while
    // every roll is drawn, hence the check below that the first run ended before roll 99. Zero
    // means no gap was found.
    size_t second = 0;
    for (size_t i = 1; i < rolling.size(); i++) {
        ASSERT_GT(rolling[i].rolls, rolling[i - 1].rolls);
        if (rolling[i].rolls != rolling[i - 1].rolls + 1) second = i;
    }
    ASSERT_GT(second, 0u) << "no second run";
    ASSERT_LT(rolling[second - 1].rolls, 99);
    // If the last frame drawn shows roll 7, roll 8 met the minimum and was not drawn, so the
    // second run opens with 9.
    EXPECT_EQ(rolling[second].rolls, rolling[second - 1].rolls + 2);  // the roll that met CHR is not shown

    for (size_t i = 0; i < rolling.size(); i++) {
        const rolling_frame& f = rolling[i];
        EXPECT_EQ(f.rate[0], "100.0%");
        EXPECT_EQ(f.rate_colour[0], 'G');
        if (i < second) {
            EXPECT_EQ(f.rate[5], "(NONE)") << i;
            EXPECT_EQ(f.rate_colour[5], 'r');
        } else {
            // One success so far, out of all the rolls of the step.
            const long rate = 1000 / f.rolls;
            char text[16];
            std::snprintf(text, sizeof text, "%3ld.%ld%%", rate / 10, rate % 10);
            EXPECT_EQ(f.rate[5], text) << i;
            EXPECT_EQ(f.rate_colour[5], rate < 100 ? 'y' : 'G');
        }
        // The limits in light blue, the adjusted rolls in light green.
        EXPECT_EQ(f.limit[0], "     0");
        EXPECT_EQ(f.limit[5], "    16");
        EXPECT_EQ(f.limit_colour[5], 'B');
        EXPECT_EQ(f.rolled_colour[5], 'G');
    }
}

TEST_F(BirthStats, TheAutorollerDrawsEveryRollOfTheFirstHundredThenEveryTwentyFifth) {
    // Every minimum at its maximum: not met in 300 rolls.
    autoroller_roll_limit = 300;
    // Nine steps lead from each suggestion, 8 with the bonus, to the maximum, 17 with the bonus.
    // Six rolls of 17 would need a sum of 72 where the roll test above allows at most 53, so the
    // run can end only at the limit.
    const char* keys = "+++++++++\\r+++++++++\\r+++++++++\\r+++++++++\\r+++++++++\\r+++++++++\\r" "r";
    std::vector<std::string> frames;
    std::vector<headless_call> calls = run_recorded(keys, [this] { result = run_auto_roller(true); }, &frames);
    std::vector<long> shown;
    for (const rolling_frame& f : rolling_frames(frames)) shown.push_back(f.rolls);
    std::vector<long> expected;
    for (long n = 1; n < 100; n++) expected.push_back(n);
    // The drawn rolls after 99 are 100, 125 and so on up to 275. Roll 300 ends the run before it
    // is drawn.
    for (long n = 100; n < 300; n += 25) expected.push_back(n);
    // The run stops at the limit; the reroll adds one roll and stops at once, undrawn.
    EXPECT_EQ(shown, expected);
    int pauses = 0;
    // For an action call the record holds the action's code in column and its value in row, so
    // this counts the sleeps of 100.
    for (const headless_call& c : calls)
        if (c.hook == headless_call_action && c.column == term_action_sleep && c.row == 100) pauses++;
    EXPECT_EQ(pauses, 11);  // rolls 25, 50, ..., 275
    EXPECT_EQ(result, -9);  // on the accept screen after the reroll
}

// Seeding with 5 before each run repeats the same draws, so characters from separate runs can be
// compared. After a reroll, 'p' swaps the current and previous characters: "rp" shows the first
// again and "rpp" returns to the second.
TEST_F(BirthStats, TheStandardRollerOffersPreviousRollsOnlyAfterAReroll) {
    reseed(5);
    roll("", false);
    const character_snapshot first = snapshot();
    reseed(5);
    std::string dump = roll("r", false);
    const character_snapshot second = snapshot();
    EXPECT_NE(first, second);
    EXPECT_EQ(dump_row(dump, 0), "['r' to reroll, 'p' for prev, or 'Enter' to accept]");

    reseed(5);
    dump = roll("p", false);
    // Before any reroll 'p' is an illegal command: it rings the bell once and leaves the character
    // and the prompt as they were.
    EXPECT_EQ(bells(), std::vector<std::string>{"Illegal auto-roller command!"});
    EXPECT_EQ(snapshot(), first);
    EXPECT_EQ(dump_row(dump, 0), "['r' to reroll, or 'Enter' to accept]");
    reseed(5);
    roll("rp", false);
    EXPECT_EQ(snapshot(), first);
    reseed(5);
    roll("rpp", false);
    EXPECT_EQ(snapshot(), second);
    // Space rerolls too.
    reseed(5);
    roll(" ", false);
    EXPECT_EQ(snapshot(), second);
}

// For the autoroller the first six Enters accept the suggested minimums, and only the seventh key
// reaches the accept screen. The suggestions equal the lowest possible rolls, 8 with the bonus, so
// the first roll meets them.
TEST_F(BirthStats, TheAcceptScreenKeys) {
    const struct {
        const char* keys;
        bool autoroller;
        int result;
    } cases[] = {
        {"\\e", false, -1},                      // the standard roller goes back to the menus
        {"\\r", false, 1},
        {"\\n", false, 1},
        {"\\r\\r\\r\\r\\r\\r\\e", true, 0},  // the autoroller asks for the minimums again
        {"\\r\\r\\r\\r\\r\\r\\r", true, 1},
    };
    for (const auto& c : cases) {
        result = -9;
        roll(c.keys, c.autoroller);
        EXPECT_EQ(result, c.result) << c.keys;
    }
    // '?' opens the help and comes back.
    std::string dump = roll("?", false);
    EXPECT_EQ(dump_row(dump, 0).substr(0, 40), "[Cryptward 1.1.0u, Help file 'help.hlp',");
    dump = roll("?\\e", false);
    EXPECT_EQ(dump_row(dump, 0), "['r' to reroll, or 'Enter' to accept]");
}

// No key is pressed, so this checks the character as it first appears on the accept screen. The
// bounds are loose because the exact numbers depend on the seed, but hit points must start full
// and the history must have a first line.
TEST_F(BirthStats, RolledCharactersGetTheirBodyAndTheRollersGold) {
    reseed(9);
    roll("", false);
    EXPECT_GE(player->gold_pieces, 100);
    EXPECT_GT(player->age_years, 0);
    EXPECT_GT(player->hit_points_max, 0);
    EXPECT_EQ(player->hit_points_now, player->hit_points_max);
    EXPECT_NE(player->history_lines[0][0], '\0');
}

}  // namespace

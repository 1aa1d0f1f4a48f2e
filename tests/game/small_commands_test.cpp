// The small commands at the command prompt: wizard mode, the debug commands, the racial
// shapechange, the visible monster list, the options and the redraw of the screen.
#include "game/small_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "game/command_table.h"
#include "game/level_loop.h"
#include "game/specialties.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Each test feeds scripted keys to the real dispatcher through command(): the first is the
// command, the rest answer its questions. Afterwards waited_at_end tells whether it still wanted a
// key, and the messages and player fields show what it did.
class SmallCommands : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        options->option_values[opt_auto_more] = 1;
    }
    std::string command(const char* keys, bool with_colours = false) {
        // Zeroed before each command, so that energy_spent afterwards is the cost of this command
        // alone.
        player->energy_spent = 0;
        return play(keys, [] { dispatch_command(false); }, with_colours);
    }
    // The text must equal a whole message, but other messages may stand around it. Tests that
    // allow no others compare the full list instead.
    static bool said(const strings& messages, const char* text) {
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    }
};

TEST_F(SmallCommands, WizardModeWarnsOnlyUntilTheCharacterHasOnceEnteredIt) {
    // The "n" answers the warning. A refusal must leave both the mode and the 0x02 penalty bit
    // unset.
    command("^Wn");
    strings messages = take_messages();
    EXPECT_TRUE(said(messages, "You are about to enter 'wizard' mode for the very first time!"));
    EXPECT_TRUE(said(messages, "This is a form of cheating, and your game will not be scored!"));
    EXPECT_EQ(player->debug_mode_on, 0);
    EXPECT_EQ(player->score_penalty_flags & 0x02, 0) << "still scored";

    command("^Wy");
    EXPECT_EQ(player->debug_mode_on, 1);
    EXPECT_EQ(player->score_penalty_flags & 0x02, 0x02);
    EXPECT_TRUE(said(take_messages(), "Wizard mode on."));
    // Marked, the character goes in and out without a question.
    command("^W");
    // The script held no answer, so a question would have left the command waiting for a key.
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(player->debug_mode_on, 0);
    EXPECT_EQ(take_messages(), strings{"Wizard mode off."});
    // Switching the mode takes no game time.
    EXPECT_EQ(player->energy_spent, 0);
}

TEST_F(SmallCommands, TheDebugWarningComesOnceARunUnderVerifySpecialAndMarksTheCharacter) {
    const char* warning = "You are about to use the dangerous, unsupported, debug commands!";
    command("^An");
    EXPECT_TRUE(said(take_messages(), warning));
    EXPECT_EQ(player->score_penalty_flags & 0x08, 0);
    // Only a yes uses the warning up; after a no it stays pending and the next ^A asks again.
    EXPECT_EQ(debug_warning_pending, 1u);
    command("^An");
    EXPECT_TRUE(said(take_messages(), warning)) << "asked again after a no";

    // Yes: the debug command's own question comes, and Escape leaves it.
    command("^Ay\\e");
    EXPECT_FALSE(waited_at_end);
    take_messages();
    EXPECT_EQ(player->score_penalty_flags & 0x08, 0x08);
    // The yes does two separate things: it sets the lasting 0x08 bit on the character and ends the
    // pending warning.
    EXPECT_EQ(debug_warning_pending, 0u);
    command("^A\\e");
    EXPECT_FALSE(waited_at_end);
    EXPECT_FALSE(said(take_messages(), warning));
    // A new run asks no more for a marked character.
    debug_warning_pending = 1;
    command("^A\\e");
    EXPECT_FALSE(said(take_messages(), warning));

    // Without verify_special there is no warning, and the character is marked all the same.
    player->score_penalty_flags = 0;
    // With the mark gone and the warning pending again, both conditions that brought the first
    // warning are back, which leaves the option as the one thing that can hold it off.
    debug_warning_pending = 1;
    options->option_values[opt_verify_special] = 0;
    command("^A\\e");
    EXPECT_FALSE(waited_at_end);
    EXPECT_FALSE(said(take_messages(), warning));
    EXPECT_EQ(player->score_penalty_flags & 0x08, 0x08);
}

TEST_F(SmallCommands, TheRacialShapechangeEndsAShapeOrTakesTheBearsOnlyOnAYes) {
    // A copy is changed so that the shared race record stays as it is. The copy is local, so
    // player_race_record must not point to it once the test is over.
    p_race bear_race = *player_race_record;
    // Racial specialties are numbered from race_special_first, so the subtraction turns the
    // specialty's number into its bit in specials.
    bear_race.specials |= 1u << (specialty_bearskin - race_special_first);
    const struct {
        uint8_t shape;
        bool bearskin;
        const char* keys;
        uint8_t shape_after;
        // A change of shape costs 100 energy in either direction, while a no, or having nothing to
        // change, costs none. The row with shape 11 and bearskin shows that a current shape is
        // ended first, even for a race that could take the bear's.
        int energy;
    } cases[] = {
        {0, false, "", 0, 0},    // "You aren't in another form right now."
        {5, false, "y", 0, 100}, {5, false, "n", 5, 0},  {11, true, "y", 0, 100},
        {0, true, "y", 11, 100}, {0, true, "n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape) + c.keys);
        player_race_record = c.bearskin ? &bear_race : nullptr;
        // Rows without bearskin go back to the character's own record here, before the command can
        // read the null pointer.
        if (!c.bearskin) point_player_records();
        player->shape_index = c.shape;
        take_messages();
        command((std::string("]") + c.keys).c_str());
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(player->shape_index, c.shape_after);
        EXPECT_EQ(player->energy_spent, c.energy);
        if (!c.shape && !c.bearskin) {
            EXPECT_EQ(take_messages(), strings{"You aren't in another form right now."});
        }
    }
    // The last rows leave the pointer on bear_race, which is about to go out of scope.
    point_player_records();
}

// Adds a drawn level to the command helpers. The dump includes colours, so comparing two of them
// checks more than the letters.
class ScreenCommands : public SmallCommands {
protected:
    // The level's screen at the command prompt.
    std::string level_screen() {
        player->current_depth = 5;
        player->energy_store = 100;
        return play("", run_level, true);
    }
};

TEST_F(ScreenCommands, TheMonsterListCoversTheScreenUntilAKeyAndPutsItBackExactly) {
    std::string before = level_screen();
    // Guards the comparison below: two blank screens would also be equal, so the player has to be
    // seen on the map first.
    ASSERT_NE(before.find("@"), std::string::npos);
    // The "x" dismisses the list, and the dump taken after that has to match the earlier one in
    // full.
    EXPECT_EQ(play("x", cmd_visible_monster_list, true), before);
    EXPECT_FALSE(waited_at_end);
    // With no key to dismiss it, the list is still up when the dump is taken.
    std::string covered = play("", cmd_visible_monster_list, true);
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(covered.find_first_not_of("\n"), std::string::npos) << "no monster is in view";
}

TEST_F(ScreenCommands, RedrawAndTheOptionsDrawTheSameScreenFromScratch) {
    std::string before = level_screen();
    // Leaving the options puts back its five buttons on the bottom row, "Ret" for Return.
    auto above_buttons = [](const std::string& dump) {
        // Steps back over two line ends to drop the last two lines: "a\nb\nc\n" becomes "a". Both
        // dumps are cut the same way before they are compared.
        size_t end = dump.size() - 1;
        for (int lines = 0; lines < 2; lines++) end = dump.rfind('\n', end - 1);
        return dump.substr(0, end);
    };
    for (const char* key : {"^R", "=\\e"}) {
        SCOPED_TRACE(key);
        screen.recording = true;
        // Throws away the calls recorded so far, so that the list read below belongs to this
        // command.
        take_calls();
        std::string after = command(key, true);
        EXPECT_EQ(above_buttons(after), above_buttons(before));
        // One check covers both keys: the button must be there after "=" and must be absent after
        // ^R.
        EXPECT_EQ(dump_row(after, 23, true).find("[Ret]") != std::string::npos, key[0] == '=') << dump_row(after, 23, true);
        std::string calls = describe_calls(take_calls());
        // An unchanged screen would pass the comparison above even if nothing had been redrawn, so
        // the recorded calls are needed to prove the work was done.
        EXPECT_NE(calls.find("action 3:0"), std::string::npos) << "the whole screen was cleared";
        EXPECT_NE(calls.find("action 10:0"), std::string::npos) << "the display settings were applied";
        EXPECT_EQ(player->energy_spent, 0);
    }
}

}  // namespace

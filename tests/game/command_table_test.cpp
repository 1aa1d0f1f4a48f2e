// The command table, the dispatch table built from it, the dispatcher and the Return menu.
#include "game/command_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/game_entry.h"
#include "game/item_uses.h"
#include "game/save_command.h"
#include "game/player_turn.h"
#include "game/small_commands.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// The sizes add up to the rows expected below: 3 + 15 + 10 + 10 + 13 + 6 + 13 = 70. A command
// added to or taken from a group has to change its entry in sizes and both totals of 70.
TEST(CommandTable, SevenGroupsOfSeventyKeysEachHandledByItsRowAndTheRestComplain) {
    const int sizes[command_group_count] = {3, 15, 10, 10, 13, 6, 13};
    std::set<int> keys;
    int rows = 0;
    for (int g = 0; g < command_group_count; g++) {
        EXPECT_EQ(command_group_table[g].row_count, sizes[g]) << command_group_table[g].name;
        for (int i = 0; i < command_group_table[g].row_count; i++) {
            // The mask brings a key into 0 to 255, the same index the dispatch table is read with
            // further down, so a key stored in a signed type can't give a negative one.
            keys.insert(command_group_table[g].rows[i].key & 0xFF);
            rows++;
        }
    }
    EXPECT_EQ(rows, 70);
    // A set drops duplicates, so a key used in two rows would leave it smaller than the row count.
    EXPECT_EQ(keys.size(), 70u) << "no key is used twice";
    EXPECT_STREQ(command_group_table[6].name, "Hidden");

    // This fills the table from the groups, so it has to run before the comparisons that follow.
    build_command_dispatch();
    for (const command_group& g : command_group_table)
        for (int i = 0; i < g.row_count; i++)
            EXPECT_EQ(command_dispatch_table[g.rows[i].key & 0xFF], g.rows[i].handler) << g.rows[i].description;
    for (int key = 0; key < 256; key++) {
        if (keys.count(key)) continue;
        // These four keys hold a null handler, which makes them silent, while other keys without a
        // row get the handler that complains. A refused command ends up as key 10 and relies on
        // that silence.
        bool empty = key == 7 || key == 10 || key == 27 || key == ' ';
        EXPECT_EQ(command_dispatch_table[key], empty ? nullptr : complain_unlisted_command) << key;
    }
    // A few rows with their handlers.
    EXPECT_EQ(command_dispatch_table['Q'], cmd_retire_or_suicide);
    EXPECT_EQ(command_dispatch_table[0x13], cmd_save_game);
    EXPECT_EQ(command_dispatch_table[0x0D], cmd_command_group_menu);
    EXPECT_EQ(command_dispatch_table['q'], cmd_quaff);
}

class Dispatch : public GameTest {};

// Each case lists the top line and the message list separately because they can differ: the help
// hint for x is shown on the top line without entering the messages, while the potion complaint
// appears in both.
TEST_F(Dispatch, KeysWithoutACommandDoNothingOrPointToHelpAndTakeNoTime) {
    const struct {
        const char* key;
        const char* top_line;
        strings messages;
        bool rogue_like = false;
    } cases[] = {
        {"\\e", "", {}},
        {" ", "", {}},
        {"x", "Type '?' for help.", {}},    // neither in the table nor mapped
        {"q", "You have no potions to quaff.", {"You have no potions to quaff."}},
        // 'l' (look) by the rogue-like keymap, left with Escape
        {"x\\e", "", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Set for every case, true or false, so that no case depends on the option left by the one
        // before.
        options->option_values[opt_rogue_like_commands] = c.rogue_like;
        // An empty top line is expected in several cases, so text left by an earlier one must be
        // gone first.
        term_clear_screen();
        keymap_next = nullptr;  // the walk would have taken its direction
        player->energy_spent = 0;
        play(c.key, [] { dispatch_command(false); });
        // The flag would be true if the dispatcher had asked for another key after the script ran
        // out. False means that it returned by itself.
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(top_line(), c.top_line);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(player->energy_spent, 0);
    }
}

// The ^q in the inscription makes the q command ask for confirmation first, so the second key of
// each script is the answer: n refuses and y lets the command run.
TEST_F(Dispatch, ACommandRefusedByAnInscriptionDoesNothing) {
    inventory[slot_weapon].kind = 1;
    inventory[slot_weapon].number = 1;
    inventory[slot_weapon].note = intern_text("@q1^q");
    play("qn", [] { dispatch_command(false); });
    // Refusal replaces the command key with 10, whose entry in the dispatch table is null. With an
    // unlisted key that has the complaining handler, the help hint would appear instead.
    EXPECT_EQ(player->command_key, 10);
    EXPECT_EQ(top_line(), "") << "no complaint for the refused command";
    EXPECT_EQ(take_messages(), strings{});
    // Answered yes, the command runs.
    play("qy", [] { dispatch_command(false); });
    EXPECT_EQ(top_line(), "You have no potions to quaff.");
}

TEST_F(Dispatch, AResizeDuringTheReadRedrawsTheWholeScreenInsteadOfACommand) {
    term_event resize{};
    resize.kind = event_resize;
    screen.recording = true;
    play("", [&] {
        // The event is put back inside the played function, so the dispatcher's first read finds
        // the resize and not a key.
        term_unread_event(&resize);
        dispatch_command(false);
    });
    EXPECT_FALSE(waited_at_end);
    EXPECT_NE(describe_calls(take_calls()).find("action 3:0"), std::string::npos) << "the screen was cleared";
    EXPECT_EQ(player->energy_spent, 0);
    // A space typed as such redraws nothing.
    play(" ", [] { dispatch_command(false); });
    // Taking the calls above emptied the record, so this search covers just what the space caused.
    EXPECT_EQ(describe_calls(take_calls()).find("action 3:0"), std::string::npos);
}

TEST_F(Dispatch, EveryKeyButSaveAndQuitEndsBackAtThePromptAndTakesNoTime) {
    options->option_values[opt_auto_more] = 1;
    player->current_depth = 5;
    for (int key = 1; key < 256; key++) {
        if (key == 0x18) continue;  // ^X ends the game
        // A step (the digits and the arrow codes by keymap), standing still and a search take
        // their turn.
        if ((key >= '1' && key <= '9') || (key >= 138 && key <= 141) || key == ',' || key == 's') continue;
        SCOPED_TRACE(key);
        char script[40];
        // The key is written as a hex escape, so 0x51 gives \x51, and the five Escapes after it
        // back out of whatever prompts or menus the command opens.
        std::snprintf(script, sizeof script, "\\x%02X\\e\\e\\e\\e\\e", key);
        keymap_next = nullptr;
        at_command_prompt = 0;
        // The store starts at 100 and must still be 100 at the end, which shows that the command
        // used no turn.
        player->energy_store = 100;
        play(script, run_player_turns);
        EXPECT_TRUE(waited_at_end);
        EXPECT_EQ(at_command_prompt, 1) << "waiting for the next command";
        EXPECT_EQ(player->energy_store, 100);
        // A depth of zero means that each screen saved under a menu or list has been restored. A
        // command that left one covered would fail here.
        EXPECT_EQ(screen_cover_depth, 0);
        EXPECT_FALSE(player->character_dead || player->leaving_level_flag);
    }
}

class CommandMenu : public GameTest {
protected:
    // The menu opened with Return on the level's screen.
    std::string open(const char* keys) {
        return play(keys, [] { dispatch_command(false); });
    }
};

TEST_F(CommandMenu, ReturnOpensTheGroupsInTheirBoxAndNeverOffersTheHiddenOnes) {
    std::string dump = open("\\r");
    ASSERT_TRUE(waited_at_end);
    // The box runs from row 4 to row 11, which leaves rows 5 to 10 for six groups. The seventh,
    // Hidden, has no row.
    EXPECT_EQ(dump_row(dump, 4).substr(18), "+---------------------------------------+");
    const char* groups[] = {"Use magic/Pray", "Action commands", "Use item", "Manage items", "Information", "Utility"};
    for (int i = 0; i < 6; i++) {
        std::string row = dump_row(dump, 5 + i);
        EXPECT_EQ(row.substr(18, 2), "| ");
        EXPECT_EQ(row.substr(20, std::string(groups[i]).size()), groups[i]);
        EXPECT_EQ(row.substr(58, 1), "|");
    }
    EXPECT_EQ(dump_row(dump, 11).substr(18), "+---------------------------------------+");
    EXPECT_EQ(dump.find("Hidden"), std::string::npos);

    // The cursor row is light blue, the others white.
    dump = play("\\r2", [] { dispatch_command(false); }, true);
    // The 2 key moves the cursor down from the first group to the second, so row 5 is back to
    // white and row 6 is highlighted. The lengths 14 and 15 are those of the two names.
    EXPECT_EQ(dump_row_colours(dump, 5).substr(20, 14), std::string(14, 'w'));
    EXPECT_EQ(dump_row_colours(dump, 6).substr(20, 15), std::string(15, 'B'));
}

TEST_F(CommandMenu, ChoosingQuaffAPotionFromUseItemDoesWhatQDoes) {
    // Down twice to "Use item", open it, down three times to "Quaff a potion", choose it.
    std::string through_menu = open("\\r22\\r222\\r");
    EXPECT_FALSE(waited_at_end);
    // The messages are taken before q is played, so the second take holds only what the key itself
    // produced and the two lists can be compared.
    strings from_menu = take_messages();
    std::string with_key = play("q", [] { dispatch_command(false); });
    EXPECT_EQ(from_menu, take_messages());
    EXPECT_EQ(dump_row(through_menu, 0), dump_row(with_key, 0));
    EXPECT_EQ(dump_row(through_menu, 0), "You have no potions to quaff.");
    // The menu's box is gone again: the room's wall shows where the box was.
    EXPECT_EQ(dump_row(through_menu, 4), dump_row(with_key, 4));
}

TEST_F(CommandMenu, EntriesShowTheirKeysAndEscapeThereGoesBackToTheGroups) {
    // Four steps down from the first group reach the fifth, Information. Its box starts at column
    // 22, four to the right of the group box.
    std::string dump = open("\\r2222\\r");  // "Information"
    EXPECT_EQ(dump_row(dump, 3).substr(22), "+---------------------------------------+");
    EXPECT_EQ(dump_row(dump, 4).substr(24, 21), "Check/learn specialti");
    // A control key is shown with a caret, as in ^F, and a plain key as itself, as in M.
    EXPECT_EQ(dump_row(dump, 4 + 9).substr(24, 25), "Repeat level feeling (^F)");
    EXPECT_EQ(dump_row(dump, 5).substr(24, 20), "Full dungeon map (M)");
    EXPECT_EQ(dump_row(dump, 19).substr(22), "+---------------------------------------+");
    // Escape returns to the group menu, with its cursor where it was; a second Escape ends it.
    dump = open("\\r2222\\r\\e");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(dump, 9).substr(20, 11), "Information");
    EXPECT_EQ(dump.find("Check/learn"), std::string::npos);
    // With the second Escape the dispatcher returns without waiting for a key, and leaving the
    // menu adds no message.
    open("\\r2222\\r\\e\\e");
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(take_messages(), strings{});
}

// The other menu tests need this option on. With it off, Return comes back at once and draws no
// box.
TEST_F(CommandMenu, WithoutShowMenusReturnDoesNothing) {
    options->option_values[opt_show_menus] = 0;
    std::string dump = open("\\r");
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(dump.find("Use magic/Pray"), std::string::npos);
}

}  // namespace

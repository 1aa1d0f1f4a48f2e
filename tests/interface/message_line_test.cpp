#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/term.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface_fixture.h"
#include "interface/options.h"

namespace {

std::string joined(const std::string& a, const std::string& b) { return std::string(a).append(b); }

class MessageLine : public InterfaceTest {
protected:
    // Runs the code; true when it waited after the script ran out (the screen is kept).
    template <typename F>
    bool stops_waiting(F code) {
        try {
            code();
        } catch (const script_used_up&) {
            return true;
        }
        return false;
    }
    std::string forty = "The orc swings at you with a great axe!!";  // 40 characters
};

TEST_F(MessageLine, ShortMessagesShareTheTopRow) {
    show_message("You hit.");
    show_message(forty.c_str());
    EXPECT_EQ(row_after_refresh(0), joined("You hit. ", forty));
    EXPECT_EQ(message_line_column, 9 + 41);
    // The next one would pass column 72: "-more-" after the second.
    script("");
    EXPECT_TRUE(stops_waiting([&] { show_message("It dies in a heap of bones!!!"); }));
    EXPECT_EQ(shown_row(0), joined(joined("You hit. ", forty), " -more-"));
    script(" ");
    show_message("It dies in a heap of bones!!!");
    EXPECT_EQ(row_after_refresh(0), "It dies in a heap of bones!!!");
    EXPECT_EQ(get_logged_message_text(0), std::string("It dies in a heap of bones!!!"));
}

TEST_F(MessageLine, MoreAnswersAreCheckedUnlessMessagesAreQuick) {
    show_message(forty.c_str());
    script("x\\e");
    show_message(forty.c_str());
    EXPECT_EQ(screen.bells, 1);
    EXPECT_STREQ(get_logged_message_text(1), "Illegal response to a 'more' prompt!");
    EXPECT_EQ(get_logged_message_type(1), message_type_bell);
    // The second one is logged after the prompt, so after the bell's message.
    EXPECT_STREQ(get_logged_message_text(0), forty.c_str());
    set_option(opt_quick_messages, true);
    script("x");
    show_message("Next!");
    show_message(forty.c_str());
    EXPECT_EQ(screen.bells, 1);
    EXPECT_EQ(row_after_refresh(0), forty);
}

TEST_F(MessageLine, ALongMessageIsSplitAtASpaceWithMorePrompts) {
    std::string words;
    while (words.size() < 100) words += "word ";
    words += "end";
    // The first part ends before the last space from column 40 to 71, then "-more-".
    script("");
    EXPECT_TRUE(stops_waiting([&] { show_message(words.c_str()); }));
    EXPECT_EQ(shown_row(0), joined(words.substr(0, 69), " -more-"));
    script(" ");
    show_message(words.c_str());
    EXPECT_EQ(row_after_refresh(0), joined(" ", words.substr(69)));
    EXPECT_EQ(message_line_column, static_cast<int>(words.size() - 69 + 2));
}

std::vector<int> sounds_played;
void keep_sound(int type) { sounds_played.push_back(type); }

TEST_F(MessageLine, MessagesAreDrawnInTheirTypesColourAndPromptsInLightBlue) {
    set_message_type_colour(5, 4);
    sounds_played.clear();
    show_message_with_sound(5, "Slain!");  // no sound hook: silent
    sound_enabled = 1;
    sound_hook = keep_sound;
    show_message_with_sound_formatted(6, "Level %d.", 2);
    sound_hook = nullptr;
    sound_enabled = 0;
    EXPECT_EQ(sounds_played, std::vector<int>{6});
    script("");
    EXPECT_TRUE(stops_waiting([] { flush_message_line(); }));
    EXPECT_EQ(shown_row(0), "Slain! Level 2. -more-");
    auto colour_at = [&](int column) { return screen.colours[static_cast<size_t>(column)]; };
    EXPECT_EQ(colour_at(0), 4);
    EXPECT_EQ(colour_at(7), 1);  // type 6 keeps the default white
    EXPECT_EQ(colour_at(16), more_prompt_colour);
    EXPECT_EQ(get_logged_message_colour(1), 4);
}

TEST_F(MessageLine, AutoMoreAndOverlongMessagesAreLoggedButNotDrawn) {
    set_option(opt_auto_more, true);
    show_message("quiet");
    EXPECT_EQ(row_after_refresh(0), "");
    EXPECT_EQ(subwindow_runs, 1);
    EXPECT_STREQ(get_logged_message_text(0), "quiet");
    set_option(opt_auto_more, false);
    std::string huge(1001, 'h');
    show_message(huge.c_str());
    EXPECT_EQ(row_after_refresh(0), "");
    EXPECT_EQ(count_logged_messages(), 2);
    std::string too_big(8192, 'b');
    show_message(too_big.c_str());
    EXPECT_EQ(count_logged_messages(), 2);
    character_ready = 0;  // nothing is logged without a character
    show_message("drawn only");
    EXPECT_EQ(row_after_refresh(0), "drawn only");
    EXPECT_EQ(count_logged_messages(), 2);
}

TEST_F(MessageLine, ADeadCharactersMessagesAreShownButNotLogged) {
    player->character_dead = 1;
    show_message("You die.");
    ring_error_bell("Illegal object choice!");
    EXPECT_EQ(row_after_refresh(0), "You die.");
    EXPECT_EQ(count_logged_messages(), 0);
    EXPECT_EQ(subwindow_runs, 0);  // the drawn message leaves the window work pending
    player->character_dead = 0;
    show_message("Alive again.");
    EXPECT_STREQ(get_logged_message_text(0), "Alive again.");
}

TEST_F(MessageLine, FlushingAsksForTheKeyOnlyWhenSomethingIsShown) {
    script("");
    flush_message_line();  // nothing shown: no prompt
    show_message("Hello.");
    EXPECT_TRUE(stops_waiting([] { flush_message_line(); }));
    EXPECT_EQ(shown_row(0), "Hello. -more-");
    script("\\r");
    flush_message_line();
    EXPECT_EQ(row_after_refresh(0), "");
    EXPECT_EQ(message_line_shown, 0);
}

class QueuedMessages : public MessageLine {
protected:
    void SetUp() override {
        MessageLine::SetUp();
        set_option(opt_easy_more, true);
        show_message("First of all, a longer opening message.");
        char text[80];
        for (int i = 1; i <= 12; i++) {
            std::snprintf(text, sizeof text, "Message number %02d is long enough to need a row of its own.", i);
            show_message(text);
        }
    }
};

TEST_F(QueuedMessages, NoMorePromptDuringTheTurn) {
    EXPECT_EQ(messages_queued, 1);
    EXPECT_EQ(screen.bells, 0);
    // Only the messages that fitted before the overflow are drawn.
    EXPECT_EQ(row_after_refresh(0), "First of all, a longer opening message.");
    EXPECT_EQ(count_logged_messages(), 13);
}

TEST_F(QueuedMessages, TheReviewPagesWithMoreAndEnd) {
    script("");
    EXPECT_TRUE(stops_waiting([] { show_unseen_messages(true); }));
    // The message line was cleared by the overflow, so the page starts on row 1 and holds
    // rows 1-10 (half the height less one, less one more without the bottom status line).
    EXPECT_EQ(shown_row(1), "Message number 01 is long enough to need a row of its own.");
    EXPECT_EQ(shown_row(10), "Message number 10 is long enough to need a row of its own.");
    EXPECT_EQ(shown_row(11), "-more-");
}

TEST_F(QueuedMessages, ThePageLengthFollowsTheTermHeightAndTheStatusLine) {
    struct {
        int height;
        bool bottom_status;
        int prompt_row;  // the page starts on row 1
    } cases[] = {{24, true, 12}, {16, false, 9}, {16, true, 10}, {10, false, 8}, {10, true, 9}};
    for (const auto& c : cases) {
        ASSERT_GE(headless_resize(&screen, 80, c.height), 0);
        term_discard_events();  // the resize event
        set_option(opt_bottom_status, c.bottom_status);
        messages_queued = 1;
        message_line_shown = 0;
        message_log->message_first_unseen =
            static_cast<uint16_t>((message_log->message_next + message_slot_count - 12) % message_slot_count);
        script("");
        EXPECT_TRUE(stops_waiting([] { show_unseen_messages(false); })) << c.height;
        EXPECT_EQ(shown_row(c.prompt_row), "-more-") << c.height << " " << c.bottom_status;
        char last[32];
        std::snprintf(last, sizeof last, "Message number %02d ", c.prompt_row - 1);
        EXPECT_EQ(shown_row(c.prompt_row - 1).substr(0, 18), last) << c.height << " " << c.bottom_status;
        while (screen_cover_depth > 0) restore_screen();
    }
}

TEST_F(QueuedMessages, TheLastKeyBecomesTheQueuedCommand) {
    set_option(opt_quick_messages, true);  // so that a command key answers the prompt
    script(" k");
    show_unseen_messages(true);
    EXPECT_EQ(row_after_refresh(0), "Command:");
    EXPECT_EQ(shown_row(3), "");
    EXPECT_EQ(player->queued_command, 'k');
    EXPECT_EQ(messages_queued, 0);
    EXPECT_EQ(message_log->message_first_unseen, message_log->message_next);
    // Messages are drawn again after the review.
    set_option(opt_easy_more, false);
    show_message("Back to normal.");
    EXPECT_EQ(row_after_refresh(0), "Back to normal.");
}

TEST_F(QueuedMessages, TheSecondPageEndsWithEnd) {
    script(" ");
    EXPECT_TRUE(stops_waiting([] { show_unseen_messages(false); }));
    EXPECT_EQ(shown_row(0), "Message number 11 is long enough to need a row of its own.");
    EXPECT_EQ(shown_row(1), "Message number 12 is long enough to need a row of its own.");
    EXPECT_EQ(shown_row(2), "-end-");
}

TEST_F(QueuedMessages, IllegalAnswersRingAndOtherKeysEndTheReview) {
    // Key 255 answers only as a tap, not as a typed key.
    script("x\\xFF\\e");
    show_unseen_messages(true);
    EXPECT_EQ(screen.bells, 2);
    EXPECT_EQ(player->queued_command, 0);  // Escape leaves no command
    EXPECT_NE(message_log->message_first_unseen, message_log->message_next);
    EXPECT_EQ(messages_queued, 0);
}

TEST_F(QueuedMessages, QueuedModeEndsEvenWhenNothingCanBeShown) {
    character_ready = 0;  // the review shows nothing without a character in play
    script("");
    show_unseen_messages(true);
    EXPECT_EQ(messages_queued, 0);
    show_message("Drawn again.");
    EXPECT_EQ(row_after_refresh(0), "Drawn again.");
}

TEST_F(QueuedMessages, WithoutEasyMoreNothingIsReviewed) {
    set_option(opt_easy_more, false);
    script("");
    show_unseen_messages(true);
    EXPECT_EQ(message_log->message_first_unseen, message_log->message_next);
}

}  // namespace

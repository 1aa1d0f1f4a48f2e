#include <gtest/gtest.h>

#include <string>

#include "foundation/term.h"
#include "interface/game_link.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface_fixture.h"
#include "screens/options.h"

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

TEST_F(QueuedMessages, TheLastKeyBecomesTheQueuedCommand) {
    set_option(opt_quick_messages, true);  // so that a command key answers the prompt
    script(" k");
    show_unseen_messages(true);
    EXPECT_EQ(row_after_refresh(0), "Command:");
    EXPECT_EQ(shown_row(3), "");
    ASSERT_EQ(queued_commands.size(), 1u);
    EXPECT_EQ(queued_commands[0], 'k');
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
    script("x\\e");
    show_unseen_messages(true);
    EXPECT_EQ(screen.bells, 1);
    EXPECT_TRUE(queued_commands.empty());  // Escape leaves no command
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

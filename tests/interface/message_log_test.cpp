/*
 * Exercises the message log and the interned text table through their public functions, and reads
 * the log record directly where the getters do not show how a text is stored. The fixture
 * allocates a fresh log before a test and releases it afterwards, so slots, ages and text offsets
 * start from the same state. Ages count back from 0, the newest message, while slots count forward
 * from the first one logged. The interned text test stands outside the fixture and allocates and
 * releases its own table.
 */
#include <gtest/gtest.h>

#include <string>

#include "interface/intern.h"
#include "interface/messages.h"

namespace {

class MessageLog : public ::testing::Test {
protected:
    void SetUp() override { allocate_message_log(); }
    void TearDown() override { release_message_log(); }
    message_log_record& log() { return *message_log; }
};

TEST_F(MessageLog, RepeatsCountUpAndKeepTheirFirstType) {
    log_message("You hit.", 3);
    // The text alone decides what a repeat is: type 7 differs from the stored 3, yet the count
    // becomes 2 and the 7 is dropped.
    log_message("You hit.", 7);
    EXPECT_EQ(count_logged_messages(), 1);
    EXPECT_STREQ(get_logged_message_text(0), "You hit. <2x>");
    EXPECT_EQ(get_logged_message_type(0), 3);
    log_message("You miss.", 4);
    EXPECT_STREQ(get_logged_message_text(0), "You miss.");
    EXPECT_STREQ(get_logged_message_text(1), "You hit. <2x>");
    // Two messages are kept, at ages 0 and 1. Ages on either side of them read as an empty text,
    // not null, and as type 0.
    EXPECT_STREQ(get_logged_message_text(2), "");
    EXPECT_STREQ(get_logged_message_text(-1), "");
    EXPECT_EQ(get_logged_message_type(5), 0);
}

TEST_F(MessageLog, TheFirstMessageIsNeverCountedAsARepeat) {
    // The empty log's newest slot is zero-filled and reads as "".
    log_message("", 2);
    // An empty text equals that zero-filled slot, so a comparison without a check for an empty log
    // would raise a repeat count and add no message.
    EXPECT_EQ(count_logged_messages(), 1);
    EXPECT_EQ(log().message_repeat[0], 1);
}

TEST_F(MessageLog, RecentEqualTextsShareStorage) {
    for (const char* t : {"a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8"}) log_message(t, 0);
    // The head moves when text bytes are stored, so comparing it before and after a call tells
    // whether the text was shared.
    uint16_t head = log().message_text_head;
    log_message("c3", 9);  // age 5: beyond the count / 4 = 2 messages looked at
    EXPECT_NE(log().message_text_head, head);
    head = log().message_text_head;
    log_message("h8", 1);  // age 1, inside the window
    EXPECT_EQ(log().message_text_head, head);
    EXPECT_EQ(count_logged_messages(), 10);
    EXPECT_STREQ(get_logged_message_text(0), "h8");
    EXPECT_EQ(get_logged_message_type(0), 1);
    // Sharing a text is not repeating it: the tenth message has slot 9 to itself, with a repeat
    // count of 1.
    EXPECT_EQ(log().message_repeat[9], 1);
}

TEST_F(MessageLog, TheRingKeeps2047MessagesAndDropsTheOldest) {
    char text[16];
    for (int i = 0; i < 2100; i++) {
        std::snprintf(text, sizeof text, "m%d", i);
        log_message(text, i % 29);
        ASSERT_LE(count_logged_messages(), 2047);
    }
    EXPECT_EQ(count_logged_messages(), 2047);
    EXPECT_STREQ(get_logged_message_text(0), "m2099");
    // The newest is m2099, so age 2046 is 2099 - 2046 = 53, and m0 to m52 are gone.
    EXPECT_STREQ(get_logged_message_text(2046), "m53");
}

TEST_F(MessageLog, TextsWrapAtTheRingEndDroppingWhatTheyOverwrite) {
    std::string big(4000, 'x');
    for (int i = 0; i < 9; i++) {
        // A different first letter keeps equal texts from being counted as repeats or sharing
        // storage, which would leave the ring unfilled.
        big[0] = static_cast<char>('a' + i);
        log_message(big.c_str(), 0);
    }
    // Nine texts of 4001 bytes do not fit in 32768: the ninth starts again at 0.
    int newest = (log().message_next + 2047) % 2048;
    // Eight texts take 8 * 4001 = 32008 bytes and leave 760, too few for the ninth.
    EXPECT_EQ(log().message_text_offset[newest], 0);
    for (int age = 0; age < count_logged_messages(); age++) {
        const char* t = get_logged_message_text(age);
        EXPECT_EQ(t[0], 'a' + 8 - age) << age;
        EXPECT_EQ(std::string(t).size(), 4000u) << age;
    }
    EXPECT_LT(count_logged_messages(), 9);
    EXPECT_GE(count_logged_messages(), 5);
    // Many more wraps keep every kept text whole.
    for (int i = 0; i < 200; i++) {
        // Lengths stay between 100 and 3099, and a text is one letter repeated, so bytes left by
        // another text show up in the check below.
        std::string t(static_cast<size_t>(100 + i * 37 % 3000), static_cast<char>('A' + i % 26));
        log_message(t.c_str(), 0);
        const char* newest_text = get_logged_message_text(0);
        ASSERT_EQ(std::string(newest_text), t);
    }
    for (int age = 0; age < count_logged_messages(); age++) {
        std::string t = get_logged_message_text(age);
        ASSERT_EQ(t.find_first_not_of(t[0]), std::string::npos) << age;
    }
}

TEST_F(MessageLog, OverlongTextsAreIgnored) {
    std::string t(8192, 'z');
    log_message(t.c_str(), 0);
    log_message(nullptr, 0);
    EXPECT_EQ(count_logged_messages(), 0);
    // 8191 characters and the terminating zero make 8192 bytes, the longest text accepted.
    t.pop_back();
    log_message(t.c_str(), 0);
    EXPECT_EQ(count_logged_messages(), 1);
}

TEST_F(MessageLog, TheFirstUnseenMessageFollowsDroppedOnes) {
    log_message("seen", 0);
    log().message_first_unseen = log().message_next;  // nothing unseen yet
    uint16_t first = log().message_first_unseen;
    char text[16];
    // With "seen" this makes 2048 messages, one more than the log keeps, so just "seen" is pushed
    // out.
    for (int i = 0; i < 2047; i++) {
        std::snprintf(text, sizeof text, "n%d", i);
        log_message(text, 0);
    }
    EXPECT_EQ(log().message_first_unseen, first);  // "seen" was dropped, n0 is kept
    log_message("one more", 0);
    // The first unseen message was dropped; the mark moved to the oldest kept one.
    EXPECT_NE(log().message_oldest, first);
    EXPECT_EQ(log().message_first_unseen, log().message_oldest);
}

TEST_F(MessageLog, TypeColoursDefaultToWhiteAndRefuseBadTypes) {
    EXPECT_EQ(get_message_type_colour(5), 1);
    EXPECT_EQ(set_message_type_colour(5, 4), 0);
    // Types run from 0 to 28; the setter returns 1 for a refused type and 0 for an accepted one.
    EXPECT_EQ(set_message_type_colour(29, 4), 1);
    EXPECT_EQ(set_message_type_colour(6, 0), 0);
    EXPECT_EQ(get_message_type_colour(6), 1);  // a stored 0 reads as white
    log_message("hot", 5);
    EXPECT_EQ(get_logged_message_colour(0), 4);
}

TEST(InternedTexts, StoreOnceAndRefuseNewTextsWhenFull) {
    allocate_intern_table();
    EXPECT_STREQ(get_interned_text(0), "");
    uint16_t first = intern_text("=g");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(intern_text("=g"), first);
    char text[16];
    // Number 0 is the empty text and 1 is taken, so this loop fills the table to its last entry.
    for (int i = 2; i < intern_table_size; i++) {
        std::snprintf(text, sizeof text, "t%d", i);
        EXPECT_EQ(intern_text(text), i);
    }
    EXPECT_EQ(intern_text("new"), 0);
    EXPECT_EQ(intern_text("t300"), 300);  // known texts are still found
    EXPECT_STREQ(get_interned_text(300), "t300");
    EXPECT_STREQ(get_interned_text(-1), "");
    EXPECT_STREQ(get_interned_text(intern_table_size), "");
    EXPECT_TRUE(inscription_contains(first, "g"));
    EXPECT_FALSE(inscription_contains(first, "k"));
    EXPECT_FALSE(inscription_contains(0, ""));
    release_intern_table();
    EXPECT_EQ(intern_text("x"), 0);  // no table
}

}  // namespace

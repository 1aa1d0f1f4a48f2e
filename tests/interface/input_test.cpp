/*
 * Checks how read_input_event turns raw term events into keys, through macros, triggers, keymap
 * actions, key buttons and the polling modes. Input comes by two routes: queue_keys puts
 * everything into the ring at once, while script hands over one key for each wait. The choice
 * matters, because a read that finds pending input neither refreshes the screen nor lets a macro
 * time out. Flags such as input_scan_mode, input_raw_mode and at_command_prompt are globals that
 * one read uses up, so tests set them again before each read that needs them.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/term.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/key_text.h"
#include "support/triggers.h"
#include "interface/macros.h"
#include "interface/messages.h"
#include "interface/screen.h"
#include "interface_fixture.h"
#include "platform/clock.h"
#include "interface/options.h"

namespace {

class Input : public InterfaceTest {
protected:
    // Reads events until n have been read or the script runs out; keys as themselves,
    // taps as '#'.
    std::string read_events(int n) {
        // Running out of script only shortens the result, so a test can ask for more events than
        // it expects and so prove that nothing extra arrives.
        std::string out;
        try {
            for (int i = 0; i < n; i++) {
                term_event e{};
                read_input_event(&e);
                out += (e.kind & event_pointer) ? '#' : static_cast<char>(e.key);
            }
        } catch (const script_used_up&) {
        }
        return out;
    }
    // Both texts are decoded from key-text notation first, so a pattern such as \[F1] is stored as
    // the bytes the special key sends. A failed assertion here leaves only this helper, and the
    // test goes on.
    void define(const char* pattern_text, const char* action_text) {
        char pattern[64], action[64];
        decode_key_text(pattern, sizeof pattern, pattern_text);
        decode_key_text(action, sizeof action, action_text);
        ASSERT_EQ(define_macro(pattern, action), 0);
    }
};

TEST_F(Input, AOneKeyMacroIsReplacedByItsAction) {
    define("m", "xy");
    script("amb");
    EXPECT_EQ(read_events(10), "axyb");
    // The end of the action must also end the macro state, or later keys would still count as
    // macro output.
    EXPECT_EQ(macro_active, 0);
}

TEST_F(Input, ALongerPatternWaitsForItsNextKeyOnTheVirtualClock) {
    define("ab", "Z");
    // Both keys are already in the ring, so the pattern completes without a wait.
    queue_keys("ab");
    EXPECT_EQ(read_events(1), "Z");
    // The script hands over one key per wait: 'a' alone times out and is delivered as it is.
    int64_t slept = platform_virtual_slept_ms();
    script("ac");
    EXPECT_EQ(read_events(5), "ac");
    // Only 'a' can begin the pattern, so it alone is held back, for one full set of tries; 'c'
    // adds no delay.
    EXPECT_EQ(platform_virtual_slept_ms() - slept, macro_key_wait_ms * macro_key_wait_tries);
}

TEST_F(Input, TheLongestPatternWinsAndLaterKeysAreReadAgain) {
    define("a", "1");
    define("abc", "3");
    queue_keys("abx");
    // "abc" could not complete: "a" matches, and b and x come back.
    EXPECT_EQ(read_events(3), "1bx");
    // Here "abc" completes, so it wins over the shorter "a", and d is left as an ordinary key.
    queue_keys("abcd");
    EXPECT_EQ(read_events(2), "3d");
}

TEST_F(Input, SpecialKeysExpandTheirMacrosAndUnmatchedTriggersAreSwallowed) {
    define_test_triggers();
    define("\\[F1]", "hi");
    // Only F1 has a macro. The other three special keys give no characters at all, which leaves
    // the plain letters between them.
    script("\\[F1]a\\[F2]b\\[F9]c\\[control-F1]d");
    EXPECT_EQ(read_events(20), "hiabcd");
    EXPECT_EQ(trigger_parsing, 0);
}

TEST_F(Input, BacktickReadsAsEscapeAndMarkersAreDropped) {
    // The literals are split because a hex escape takes in every hex digit after it: the a and b
    // would otherwise become part of the byte before them.
    queue_keys("`\x1d" "a\x1e" "b");
    EXPECT_EQ(read_events(3), "\x1b" "ab");
}

TEST_F(Input, TapsOnKeyButtonsBecomeTheirKeysWhenTheOptionAllows) {
    ASSERT_EQ(add_key_button("Ent", '\r'), 5);  // columns 73..77 of the bottom row
    set_option(opt_mouse_buttons, true);
    // The taps at columns 75 and 73 of row 23 are inside the button. Column 72 is just left of it
    // and row 22 just above, so those two stay taps.
    script("\\{75,23}\\{73,23}\\{72,23}\\{75,22}");
    EXPECT_EQ(read_events(4), "\r\r##");
    set_option(opt_mouse_buttons, false);
    script("\\{75,23}");
    EXPECT_EQ(read_events(1), "#");
}

TEST_F(Input, APollingReadReturnsAtOnceWithoutARefresh) {
    term_put_text_at(0, 0, -1, 1, "pending");
    // Recording is switched on so that a refresh would show up as calls; the text put above gives
    // a refresh something to draw.
    screen.recording = true;
    input_scan_mode = -1;
    term_event e{};
    read_input_event(&e);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(describe_calls(take_calls(), false), "");
    EXPECT_EQ(input_scan_mode, 0);  // one read only
    // A counted poll refreshes once and gives up after its tries.
    input_scan_mode = 3;
    int64_t slept = platform_virtual_slept_ms();
    read_input_event(&e);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(shown_row(0), "pending");
    // Three tries have two waits between them, so the count is one more than the number of sleeps.
    EXPECT_EQ(platform_virtual_slept_ms() - slept, 2 * macro_key_wait_ms);
}

TEST_F(Input, AMacroPushedIntoANearlyFullRingIsCutNotTheQueuedKeys) {
    define("m", "abcdefghij");
    term_queue_key('m');
    // Once 'm' is taken five entries are free: the end marker and four keys of the action.
    int queued = current_term->event_capacity - 1 - 5;
    for (int i = 0; i < queued; i++) ASSERT_EQ(term_queue_key('q'), 0);
    std::string read = read_events(queued + 4);
    std::string expected = "abcd";
    expected.append(static_cast<size_t>(queued), 'q');
    EXPECT_EQ(read, expected);
}

TEST_F(Input, KeymapActionsAreFedBeforeTheRingUnlessDiscarded) {
    queue_keys("z");
    keymap_next = "ab";
    at_command_prompt = 1;
    EXPECT_EQ(read_events(1), "a");
    // The prompt flag holds for one read, even when the key came from a keymap.
    EXPECT_EQ(at_command_prompt, 0);
    EXPECT_EQ(read_events(2), "bz");
    keymap_next = "cd";
    queue_keys("y");
    // The discard takes effect at the next read and drops both sources, the rest of the keymap
    // action and the queued y, so the first key seen is the script's w.
    request_input_discard();
    script("w");
    EXPECT_EQ(read_events(1), "w");
    EXPECT_EQ(keymap_next, nullptr);
}

TEST_F(Input, RawModeSkipsMacros) {
    define("m", "xy");
    queue_keys("mm");
    // Raw mode covers a single read: the first m comes through as typed, and the second is
    // expanded again.
    input_raw_mode = 1;
    EXPECT_EQ(read_events(1), "m");
    EXPECT_EQ(read_events(2), "xy");
}

TEST_F(Input, TheErrorBellLogsRingsAndDiscardsPendingInput) {
    queue_keys("xyz");
    ring_error_bell("Illegal edit key!");
    EXPECT_EQ(screen.bells, 1);
    EXPECT_STREQ(get_logged_message_text(0), "Illegal edit key!");
    EXPECT_EQ(get_logged_message_type(0), message_type_bell);
    EXPECT_EQ(subwindow_runs, 1);
    script("k");
    EXPECT_EQ(read_events(1), "k");

    // With the option off there is no sound, and with character_ready at 0 nothing is logged, yet
    // the pending keys must still be thrown away.
    set_option(opt_ring_bell, false);
    character_ready = 0;
    queue_keys("xyz");
    ring_error_bell("quiet");
    EXPECT_EQ(screen.bells, 1);
    EXPECT_EQ(count_logged_messages(), 1);
    script("j");
    EXPECT_EQ(read_events(1), "j");
}

TEST_F(Input, AWaitOnATermThatCannotDeliverGivesNoKey) {
    // With no hook the term has no way to fetch an event. The read has to return an empty key
    // event, overwriting the 'x' set beforehand, and not wait on.
    term_action_hook hook = screen.main.action_hook;
    screen.main.action_hook = nullptr;
    term_event e{};
    e.key = 'x';
    read_input_event(&e);
    // Put back before the checks, so the term is whole again whatever they find.
    screen.main.action_hook = hook;
    EXPECT_EQ(e.kind, event_key);
    EXPECT_EQ(e.key, 0);
}

TEST_F(Input, SmallReadersWaitForWhatTheyWant) {
    term_event resize{};
    resize.kind = event_resize;
    term_queue_pointer(3, 3, 1);
    EXPECT_EQ(wait_for_key_or_tap(), key_tap);
    // A resize is not what this reader wants, so it is passed over and the read goes on to k.
    term_unread_event(&resize);
    queue_keys("k");
    EXPECT_EQ(wait_for_key_or_tap(), 'k');
    // The event carries no key, only its kind, and must still come back as the Escape key.
    term_event escape{};
    escape.kind = event_escape;
    term_queue_pointer(3, 3, 1);
    term_unread_event(&escape);
    EXPECT_EQ(read_input_char(), key_escape);
}

TEST_F(Input, TheSavedMarkClearsOnlyWhenTheReadWaitsForTheScreen) {
    save_just_written = 1;
    queue_keys("a");
    EXPECT_EQ(read_events(1), "a");  // pending: no refresh
    EXPECT_EQ(save_just_written, 1);
    script("b");
    EXPECT_EQ(read_events(1), "b");
    EXPECT_EQ(save_just_written, 0);
}

TEST_F(Input, SmallReadersStayPollsPastOtherEvents) {
    // The script is empty: a wait instead of a poll would end the test with an exception.
    term_event resize{};
    resize.kind = event_resize;
    term_unread_event(&resize);
    // The poll mode must last past the skipped resize. If the first event used it up, the next
    // read would wait.
    input_scan_mode = -1;
    EXPECT_EQ(wait_for_key_or_tap(), 0);
    term_unread_event(&resize);
    input_scan_mode = 1;
    EXPECT_EQ(read_input_char(), 0);
    EXPECT_EQ(input_scan_mode, 0);
    queue_keys("p");
    input_scan_mode = -1;
    EXPECT_EQ(wait_for_key_or_tap(), 'p');
}

TEST_F(Input, TheCursorShowsWhileWaitingExceptAtTheCommandPrompt) {
    bool visible = true;
    // A hidden cursor is the starting state that the read must bring back.
    term_show_cursor(false);
    screen.recording = true;
    queue_keys("a");
    read_events(1);
    term_query_cursor_visible(&visible);
    EXPECT_FALSE(visible);  // restored after the read
    // At the command prompt the cursor stays hidden unless a screen covers the map.
    script("b");
    at_command_prompt = 1;
    // Empties the record of earlier calls, so the search below sees only the read that follows.
    take_calls();
    read_events(1);
    EXPECT_EQ(describe_calls(take_calls(), false).find("cursor"), std::string::npos);
    script("c");
    // The previous read cleared the flag, so it is set again.
    at_command_prompt = 1;
    screen_cover_depth = 1;
    read_events(1);
    EXPECT_NE(describe_calls(take_calls(), false).find("cursor"), std::string::npos);
}

}  // namespace

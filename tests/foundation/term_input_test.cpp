/*
 * Exercises the event queue of a term: order, peeking, pushing back, refusal when full, and the
 * requests a read makes of the platform when nothing is queued. The fixture installs an action
 * hook that logs each request as code:value and can queue keys itself, acting as a platform that
 * delivers input. The queue functions take no term argument and work on current_term, so that has
 * to be set first. Queueing and reading give 0 on success and 1 when the ring is full or has
 * nothing to read; a refused event gives -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/term.h"

namespace {

// A bare term with a scriptable action hook.
class TermInputTest : public ::testing::Test {
protected:
    // The hook captures nothing, so what it shares with the tests lives in static members that
    // SetUp resets.
    static inline std::string actions;
    static inline int keys_per_wait_call = 0;  // the wait request queues a key on this call
    static inline int wait_calls = 0;

    term t{};
    void SetUp() override {
        actions.clear();
        wait_calls = 0;
        keys_per_wait_call = 0;
        ASSERT_EQ(term_create(&t, 80, 24, 8), 0);
        t.action_hook = [](int code, int value) {
            actions += std::to_string(code) + ":" + std::to_string(value) + " ";
            // Just requests that wait, those with value 1, raise the counter. It is 1 at the first
            // comparison, so the default of 0 matches no call and no key is queued.
            if (code == term_action_input && value == 1 && ++wait_calls == keys_per_wait_call)
                term_queue_key('w');
            // Queues a key in the middle of a flush, which lets a test see whether discarding also
            // removes input that arrives then.
            if (code == term_action_flush) term_queue_key('f');
            return 0;
        };
        current_term = nullptr;
        term_make_current(&t);
        // Drops whatever was logged while the term was made current, so a test sees its own
        // requests.
        actions.clear();
    }
    void TearDown() override { term_release(&t); }

    // Removes events without waiting until none is left and returns their keys in order, with '?'
    // for an event that is not a key. The last, failing read logs requests too, so tests check the
    // log before calling this.
    std::string read_all() {
        std::string keys;
        term_event event{};
        while (term_next_event(&event, false, true) == 0)
            keys += event.kind == event_key ? static_cast<char>(event.key) : '?';
        return keys;
    }
};

TEST_F(TermInputTest, EventsComeOutInOrderAndPushedBackOnesFirst) {
    EXPECT_EQ(term_queue_key('a'), 0);
    EXPECT_EQ(term_queue_key('b'), 0);
    term_event event{};
    ASSERT_EQ(term_next_event(&event, false, false), 0);
    EXPECT_EQ(event.key, 'a');
    ASSERT_EQ(term_next_event(&event, false, false), 0);  // a peek leaves it in place
    EXPECT_EQ(event.key, 'a');
    // Pushed-back events go to the front, the latest first. After z and then the back event the
    // queue is back, z, a, b.
    EXPECT_EQ(term_unread_key('z'), 0);
    term_event back{event_back, 0, 0, 0, 7};
    EXPECT_EQ(term_unread_event(&back), 0);
    ASSERT_EQ(term_next_event(&event, false, true), 0);
    EXPECT_EQ(event.kind, event_back);
    EXPECT_EQ(event.index, 7);
    EXPECT_EQ(read_all(), "zab");
}

TEST_F(TermInputTest, RefusesZeroKeysMissingEventsAndTapsOutsideTheTerm) {
    EXPECT_EQ(term_queue_key(0), -1);
    EXPECT_EQ(term_unread_key(0), -1);
    EXPECT_EQ(term_unread_event(nullptr), -1);
    EXPECT_EQ(term_queue_pointer(80, 0, 1), -1);
    EXPECT_EQ(term_queue_pointer(0, -1, 1), -1);
    EXPECT_EQ(read_all(), "");

    // Columns run from 0 to 79 and rows from 0 to 23, so this is the last cell accepted. The event
    // carries 255 as its key and returns the third argument as its index.
    EXPECT_EQ(term_queue_pointer(79, 23, 2), 0);
    term_event event{};
    ASSERT_EQ(term_next_event(&event, false, true), 0);
    EXPECT_EQ(event.kind, event_pointer);
    EXPECT_EQ(event.column, 79);
    EXPECT_EQ(event.row, 23);
    EXPECT_EQ(event.key, 255);
    EXPECT_EQ(event.index, 2);
}

TEST_F(TermInputTest, AFullRingRefusesNewEventsAndKeepsTheQueuedOnes) {
    // Eight entries hold seven events; wrapping round the end of the ring works alike.
    for (int round = 0; round < 2; round++) {
        for (char k = '1'; k <= '7'; k++) EXPECT_EQ(term_queue_key(static_cast<uint8_t>(k)), 0);
        EXPECT_EQ(term_queue_key('8'), 1);
        EXPECT_EQ(term_unread_key('0'), 1);
        EXPECT_EQ(term_queue_pointer(1, 1, 1), 1);
        EXPECT_EQ(read_all(), "1234567");
        // With these two, nine events pass through eight entries in a round, so the end of the
        // ring is crossed and the second round starts one entry further on.
        term_queue_key('x');
        term_queue_key('y');
        EXPECT_EQ(read_all(), "xy");
    }
}

TEST(TermInputRing, TheMainRingHolds1023Events) {
    term t{};
    ASSERT_EQ(term_create(&t, 80, 24, 1024), 0);
    // Set directly, since this term has no hooks and the test needs just its queue.
    current_term = &t;
    for (int i = 0; i < 1023; i++) ASSERT_EQ(term_queue_key(static_cast<uint8_t>('a' + i % 26)), 0);
    EXPECT_EQ(term_queue_key('!'), 1);
    term_event event{};
    int count = 0;
    while (term_next_event(&event, false, true) == 0) {
        ASSERT_EQ(event.key, 'a' + count % 26);
        count++;
    }
    EXPECT_EQ(count, 1023);
    term_release(&t);
}

TEST_F(TermInputTest, ReadingAsksThePlatformForInput) {
    term_event event{};
    // Without waiting: idle, then one look at pending input.
    EXPECT_EQ(term_next_event(&event, false, true), 1);
    EXPECT_EQ(event.kind, 0u);
    EXPECT_EQ(actions, "9:0 1:0 ");

    // Waiting repeats the request until something arrives.
    actions.clear();
    keys_per_wait_call = 3;
    // The idle request goes out once, then the waiting request repeats until the hook queues a key
    // on its third call.
    ASSERT_EQ(term_next_event(&event, true, true), 0);
    EXPECT_EQ(event.key, 'w');
    EXPECT_EQ(actions, "9:0 1:1 1:1 1:1 ");

    // With events queued, no input request; skip_idle_request drops the idle one.
    actions.clear();
    t.skip_idle_request = 1;
    term_queue_key('q');
    ASSERT_EQ(term_next_event(&event, true, true), 0);
    EXPECT_EQ(actions, "");
}

TEST_F(TermInputTest, DiscardEmptiesEvenWhatTheFlushQueued) {
    term_queue_key('a');
    term_queue_key('b');
    EXPECT_EQ(term_discard_events(), 0);
    // One flush request was sent and the hook answered it with 'f', yet the ring is empty below,
    // so it must be emptied after the hook has returned.
    EXPECT_EQ(actions, "2:0 ");
    EXPECT_EQ(read_all(), "");
}

TEST(TermInputHooks, MissingHooksGiveMinusOneAndAWaitGivesUp) {
    term t{};
    ASSERT_EQ(term_create(&t, 10, 5, 4), 0);
    current_term = &t;
    EXPECT_EQ(term_request_action(term_action_bell, 0), -1);
    EXPECT_EQ(term_call_user_hook(0), -1);
    term_event event{};
    // Without a hook no input can ever arrive, so even a waiting read has to return 1 instead of
    // repeating its request for ever.
    EXPECT_EQ(term_next_event(&event, true, true), 1);
    t.user_request_hook = [](int n) { return n + 40; };
    EXPECT_EQ(term_call_user_hook(2), 42);
    term_release(&t);
}

}  // namespace

// Inside a store every key of its table reaches its handler: screen keys run the main command
// table's handler of the same key ('|' the knowledge menu's), any other key is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/term.h"
#include "game/store_visit.h"
#include "interface/player_record.h"
#include "objects/stores.h"
#include "game_fixture.h"

namespace {

std::string handled;
void (*recording_handlers[256])();

template <int key>
void record_key() {
    handled += static_cast<char>(key);
}

template <int... keys>
void install_recorders(std::integer_sequence<int, keys...>) {
    ((recording_handlers[keys] = record_key<keys>), ...);
}

class StoreKeys : public GameTest {
protected:
    void (*const *kept)() = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        install_recorders(std::make_integer_sequence<int, 256>{});
        kept = main_command_handlers;
        main_command_handlers = recording_handlers;
        make_store_current(0);
        store_leave_requested = false;  // a visit that ended with Escape leaves it set
        take_messages();
    }
    void TearDown() override {
        main_command_handlers = kept;
        store_leave_requested = false;
        GameTest::TearDown();
    }
    void press(int key) {
        player->command_key = static_cast<int16_t>(key);
        run_store_command();
    }
};

TEST_F(StoreKeys, ScreenKeysRunTheMainHandlersAndOthersAreRefused) {
    const std::string forwarded = "iewtkIb{}\x05?/C:V\x06\x0f\x10()~";
    for (char key : forwarded) {
        handled.clear();
        press(static_cast<unsigned char>(key));
        EXPECT_EQ(handled, std::string(1, key)) << int(key);
    }
    handled.clear();
    press('|');
    EXPECT_EQ(handled, "~");
    // The options and the redraw run theirs, then the store is drawn again.
    handled.clear();
    press('=');
    press(18);
    EXPECT_EQ(handled, "=\x12");
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
    // Enter does nothing; Escape asks to leave.
    press('\r');
    EXPECT_FALSE(store_leave_requested);
    press(27);
    EXPECT_TRUE(store_leave_requested);
    // The rest are refused, the editors still to come say so.
    for (int key : {'x', 'Q', 'R', '>', 'M'}) {
        press(key);
        EXPECT_EQ(take_messages(), std::vector<std::string>{"That command does not work in stores."}) << key;
    }
    // The macro, visuals and colours editors open in the store; Escape leaves each at once.
    for (int key : {'@', '%', '&'}) {
        for (int i = 0; i < 4; i++) term_queue_key(27);
        press(key);
        EXPECT_LT(current_term->event_write - current_term->event_read, 4) << key << " read no key";
        current_term->event_read = current_term->event_write;
        for (const std::string& said : take_messages()) EXPECT_NE(said, "That command is not available yet.") << key;
    }
    EXPECT_EQ(handled, "=\x12");
}

}  // namespace

#pragma once
// Effects on the player: a headless main term, default options with disturb_state on and
// messages that never wait, a character in play whose messages are logged, a note list, and
// work recorders on every pending-work row, so a test reads which work a change asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/headless.h"

struct requested_work {
    uint32_t update = 0, redraw = 0, window = 0;
    bool operator==(const requested_work&) const = default;
};
std::ostream& operator<<(std::ostream& out, const requested_work& work);

class EffectsTest : public HeadlessTermTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The messages logged since the last look, oldest first, then forgotten.
    std::vector<std::string> take_messages();
    // The work that ran since the last look, then forgotten.
    requested_work take_work();
    // Whether the player was disturbed since the last look (1 or 0), then forgotten.
    int take_disturbances();
};

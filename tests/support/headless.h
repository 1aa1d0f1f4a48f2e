#pragma once
// Keys in, screen out: run screen code on a fresh headless term fed by a key script.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/headless_term.h"

struct headless_run_options {
    int width = 80;
    int height = 24;
    bool with_colours = false;
};

// Runs the code with the script's keys as input and returns the dump of the screen. The run
// ends when the code returns (the screen is then refreshed) or when it waits for input after
// the script is used up (the screen is dumped as it was shown).
std::string run_keys_through_term(const char* script, const std::function<void()>& code,
                                  const headless_run_options& options = {});

// A current 80x24 headless term that records its hook calls.
class HeadlessTermTest : public ::testing::Test {
protected:
    headless_term screen{};
    void SetUp() override;
    void TearDown() override;
    // The recorded calls since the last look, then forgotten.
    std::vector<headless_call> take_calls();
};

// A row of a dump (with colours: the text line of that row) and the colour letters of a row.
std::string dump_row(const std::string& dump, int row, bool with_colours = false);
std::string dump_row_colours(const std::string& dump, int row);
// The texts the error bell logged, oldest first.
std::vector<std::string> logged_bells();

// Short text form of hook calls for comparisons, e.g. "text 0,1 3 w:abc", "erase 0,0 80".
std::string describe_calls(const std::vector<headless_call>& calls, bool with_actions = true);

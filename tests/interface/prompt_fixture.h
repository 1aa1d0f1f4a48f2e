#pragma once
// Fresh prompt, menu and command-reader state between tests, run on scripted terms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/headless.h"

void reset_prompt_state();

// Tests of the interface layer: fresh globals before and after each test, a message log,
// and a character in play so that the error bell logs its text.

class PromptFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs the code with the script's keys and returns the screen as it was then.
std::string run_script(const char* script, const std::function<void()>& code,
                       bool with_colours = false);

#pragma once
// Screen tests: fresh interface state around each test (options, key buttons, message line,
// message log with a character in play), scripted keys in and the screen out.
#include <gtest/gtest.h>

#include "support/headless.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};


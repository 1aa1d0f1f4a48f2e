#pragma once
// Screen tests: fresh interface state around each test (options, key buttons, message line,
// message log with a character in play), scripted keys in and the screen out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/headless.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A row of a dump (with colours: the text of that row) and the colour letters of a row.
std::string dump_row(const std::string& dump, int row, bool with_colours = false);
std::string dump_row_colours(const std::string& dump, int row);
// The texts the error bell logged, oldest first.
std::vector<std::string> logged_bells();

#pragma once
// Screens drawn with the game's own library loaded once per suite: the options as the library
// leaves them, and rows of a dump painted the way they should read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interface/options.h"
#include "support/test_library.h"

// A row as it should read: blanks in the blank colour, texts at their columns.
struct painted_row {
    std::string text, colours;
    explicit painted_row(int width, char blank_colour = 'w')
        : text(static_cast<size_t>(width), ' '), colours(text.size(), blank_colour) {}
    painted_row& at(int column, const std::string& piece, char colour = 'w');
    // As the dump gives it: cut after the last character that is not a blank.
    std::string shown_text() const { return text.substr(0, kept()); }
    std::string shown_colours() const { return colours.substr(0, kept()); }
    size_t kept() const;
};

class LibraryScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static inline std::unique_ptr<test_library> library;
    static inline option_record library_options{};
};

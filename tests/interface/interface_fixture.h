#pragma once
// A headless 80x24 main term with fresh interface state: message log, macros, triggers,
// interned texts, key buttons and input flags, and the default options with quick
// messages and the bell made explicit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless.h"

struct script_used_up {};

class InterfaceTest : public HeadlessTermTest {
public:  // filled by the warning hook and the pending work the fixture installs
    std::vector<std::string> warnings;
    int subwindow_runs = 0;   // the message window's refresher (term 0 asks for it)
    int redraw_runs = 0;      // the status line's buttons
    uint32_t redraw_bits = 0;  // the depth and buttons rows that ran

protected:
    void SetUp() override;
    void TearDown() override;
    // Feeds the keys (key-text notation) to the term's waits; a wait after the last one
    // throws script_used_up.
    void script(const char* keys);
    // The shown screen, one line per row.
    std::string shown();
    std::string shown_row(int row);
    // Refreshes and returns one row.
    std::string row_after_refresh(int row);
    void set_option(int number, bool on);
    // Queues keys straight into the ring, all at once.
    void queue_keys(const char* keys);
};

#pragma once
// The character dump and the screen commands on the death fixture's known character (Hero,
// level 12 at depth 3), alive unless a test kills it, with an empty home and no notes.
#include <string>
#include <vector>

#include "death_fixture.h"
#include "screens/text_canvas.h"

class DumpTest : public DeathTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A pack object of the kind: known, one of it.
    static object carried(int kind);
    // Appends a note record as written, without add_note's checks.
    static void put_note(int turn, int depth, int level, int kind, const std::string& text);
    // Clears the dump canvas and builds the dump; the lines used.
    static int build_dump();
    // A canvas line's characters and its colour letters.
    static std::string line_text(int line);
    static std::string line_colours(int line);
    // Every used line, and the number of the first that is the text (-1 when none).
    static std::vector<std::string> dump_lines();
    static int find_line(const std::string& text, int from = 0);
    // The newest logged message.
    static std::string last_message();
};

#pragma once
// The game with the library loaded once for the whole test program (again after a start-up
// test released it), on an 80x24 headless term with the real pending work: a fixture level (a
// lit room of floor inside permanent walls, the player in it), a level 1 character in play, and
// recording stand-ins for the monster pass, the turn marks and the world tick. New levels come
// from the real builder.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/headless.h"

// What the monster pass ("monsters M at E": the minimum energy and the player's energy), the
// turn marks ("marks") and the world tick ("tick T" with the game turn) were asked to do.
extern std::vector<std::string> turn_log;
// The entry after which the level is left ("" never); a runaway log leaves it too.
extern std::string leave_after_entry;
// Called with each entry as it is logged.
extern std::function<void(const std::string& entry)> on_turn_entry;

// The fixture room and where the player stands in it.
constexpr int room_top = 5, room_left = 5, room_bottom = 15, room_right = 40;
constexpr int start_row = 10, start_column = 20;

class GameTest : public HeadlessTermTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the code with the script as the keys (the message line counts as read); the screen's
    // dump when the code returns or waits with the script used up (then waiting says true).
    std::string play(const char* script, const std::function<void()>& code, bool with_colours = false);
    bool waited_at_end = false;

    // The messages logged since the last look, oldest first, then forgotten.
    std::vector<std::string> take_messages();
    // The top line as shown.
    std::string top_line();

    // Paths in the loaded library's folder and in the user data folder.
    static std::string library_file(const std::string& relative);
    static std::string home_file(const std::string& name);

    // Builds the fixture level afresh with the player at the start.
    static void build_fixture_level();
    // Builds a hand-drawn level with no objects or monsters: the drawing's first character at
    // (top, left), each character's feature from the legend (' ' for solid permanent rock, as
    // everything outside the drawing is), the drawn grids remembered and lit as asked, the
    // player on the '@'.
    static void draw_level(const std::vector<std::string>& rows, int top, int left, uint8_t (*legend)(char),
                           bool remembered, bool lit);
    // The level is a town: it has shop entrances.
    static bool town_is_built();
    static uint8_t feature_under_player();
    // An object of the kind, marked, at the head of the level grid's pile; its index, 0 when
    // the list is full.
    static int put_floor_object(int row, int column, int kind, int number);
};

#pragma once
// Projections and teleports on a drawn level: the game's own library (loaded once per suite),
// an 80x24 headless term with the panel at the level's corner, a level-1 character with 1000
// hit points, and a log of the messages.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/headless.h"
#include "data/monster_records.h"
#include "objects/object_record.h"
#include "support/test_library.h"

class ProjectionTest : public HeadlessTermTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Draws a level: the first character at (top, left), everything else solid permanent rock.
    // '.' floor, '#' granite, 'T' tree, ':' rubble, '^' lava, 'X' permanent wall, '+' closed door,
    // 'V' floor inside a vault, '@' floor under the player. Drawn grids are lit and remembered,
    // and in view unless asked.
    static void draw(const std::vector<std::string>& rows, int top = 1, int left = 1, bool in_view = true);
    // Floor over the whole interior, the player on the grid.
    static void open_level(int row, int column);
    // An awake, visible monster of the library race; its slot.
    static int put_monster(int row, int column, int race);
    // An object of the first kind of the class on the grid, or carried by the monster.
    static object& put_object(int tval, int row, int column, int monster = 0);
    // The messages logged since the last look, oldest first, then forgotten.
    static std::vector<std::string> take_messages();
    // Lets the player use the specialty.
    static void learn(int specialty);
    // The library race, to be changed by the test: put back as it was after the test. Not
    // unique, room for 100 of it.
    static monster_race& reshape_race(int race);

private:
    static std::unique_ptr<test_library> library;
    static std::map<int, monster_race> reshaped;
};

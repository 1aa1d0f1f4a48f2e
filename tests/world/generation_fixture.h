#pragma once
// Level building on the test level: the builder's record started, the random generator seeded,
// and helpers to lay out hand-built rooms and read regions back as pictures.
#include <string>

#include "world/generation_state.h"
#include "world/level_fixture.h"

class GenerationTest : public LevelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void seed(uint32_t value);
    // The whole level granite with a permanent border, as the builder leaves it before tunnels.
    static void fill_granite_level();
    // A room as the builders make it: outer wall 58 around a floor interior, all of it marked
    // grid_room, recorded with its centre and owning the blocks under its outline.
    static int add_room(int top, int left, int bottom, int right);
    // The features of a region, one character per grid (see feature_char), rows joined by '/'.
    static std::string picture(int top, int left, int bottom, int right);
    static char feature_char(int feature);
    // Draws rows in the picture alphabet with the top-left corner on (top, left); a space
    // leaves the grid as it is.
    static void sketch(int top, int left, std::initializer_list<const char*> rows);
};

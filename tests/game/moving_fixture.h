#pragma once
// Small hand-made levels for the movement tests, drawn as text, with the fixture character of
// the game tests, played through the real level loop. The character's bonuses, hit points and
// mana stay as the test sets them.
#include <string>
#include <vector>

#include "game_fixture.h"

// Map characters: '#' granite, '%' magma, '.' floor, '@' the player on floor, '+' a closed
// door, '\'' an open door, '<' '>' staircases, 'S' a secret door, ':' rubble, ';' passable
// rubble, '~' deep water, '=' lava, 'T' a hidden trap, '^' a visible trap, '1'..'8' a shop
// entrance. Outside the drawing the level is permanent wall.
class MovingTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the drawing with its first character at (top, left); every grid of the drawing is
    // remembered and lit unless asked otherwise.
    void build_level(const std::vector<std::string>& rows, bool remembered = true, bool lit = true);
    // Grids as built: where the drawing's character stands on the level.
    int level_row(int drawing_row) const { return top + drawing_row; }
    int level_column(int drawing_column) const { return left + drawing_column; }

    // Plays the keys through the level loop until they are used up; the screen's dump.
    std::string play_level(const char* keys);
    // The map as the screen shows it: the drawing's rows and columns.
    std::vector<std::string> shown_map(const std::string& dump) const;
    // The drawing's position of the player.
    std::pair<int, int> player_at() const;

    // A monster of the race on the drawing's grid; its slot.
    int put_monster(int drawing_row, int drawing_column, int race = 1);

    // An object of the kind on the drawing's grid, at the head of its pile; its index.
    int put_object(int drawing_row, int drawing_column, int kind, int number = 1);

    // The world tick does its real work (hit points and mana come back).
    void use_real_world_tick();
    // The player's turns that took time in the last play (at normal speed).
    int turns_taken() const;
    // The messages since the last look without the level feeling that each entry repeats.
    std::vector<std::string> play_messages();

    int top = 2, left = 2;
    int rows_built = 0, columns_built = 0;
};

#pragma once
// Small hand-drawn levels for the door, chest, digging and disarming commands, with the
// fixture character of the game tests (his skills, stats and bonuses stay as the test sets
// them) and auto_more on. Commands are typed through the player's real turns.
#include "monsters/monster_hooks.h"
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"

// Map characters: '.' floor, '@' the player on floor, '#' granite, '%' magma, '$' magma with
// treasure, 'Q' quartz, ':' rubble, 'S' a secret door, 'P' permanent rock, '+' a closed door,
// '\'' an open door, 'x' a broken door, '^' a dart trap, 'g' a warding glyph, 'm' a monster
// trap. Outside the drawing the level is solid permanent rock. Every drawn grid is lit and
// remembered.
class TerrainTest : public GameTest {
protected:
    monster_hook_table kept_hooks{};
    void SetUp() override;
    void TearDown() override;

    void build(const std::vector<std::string>& rows);
    // The level grid of the drawing's (row, column).
    int row_of(int r) const { return top + r; }
    int column_of(int c) const { return left + c; }
    int feature_at(int r, int c) const;
    void set_feature(int r, int c, int feature);
    void forget(int r, int c);

    // No objects on the level.
    static void clear_floor();
    // An object of the kind at the head of the drawing grid's pile; its index.
    int put_object(int r, int c, int tval, int sval, int number = 1);
    // A chest of the sval with that pval; its index.
    int put_chest(int r, int c, int pval, int sval = 1) { return set_pval(put_object(r, c, 7, sval), pval); }
    static int set_pval(int index, int pval);
    // A sleeping monster of race 1; its slot.
    int put_monster(int r, int c);
    // Spikes in pack slot 0.
    void give_spikes(int number);

    // Types the keys through the player's turns until they are used up (or 300 actions): the
    // screen's dump. actions counts the turns that took time and energy what they took.
    std::string act(const char* keys);
    int actions = 0;
    int energy = 0;
    // Called after each action that took time.
    std::function<void()> after_action;

    // The balls cast since the last look, as "effect row column damage radius", then forgotten.
    std::vector<std::string> take_projections();
    // The slots of the live monsters.
    static std::vector<int> live_monsters();
    // The objects on the level, chests included.
    static int floor_objects();

    int top = 2, left = 2;
};

using strings = std::vector<std::string>;

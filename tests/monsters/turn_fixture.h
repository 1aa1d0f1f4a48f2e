#pragma once
// Monster turns on the monster fixture's world: the player at level 10 with 100 hit points at
// normal speed, every race seeing 20 grids, the scent clock at its top, seeded randomness, and
// recording hooks for the monsters' projections.
#include <memory>
#include <string>
#include <vector>

#include "monster_fixture.h"
#include "monsters/monster_record.h"
#include "recording_hooks.h"

// ARROW (spell 100): free and always chosen, at random or by rating, with a clear line of fire.
constexpr uint32_t sure_spell = 1u << 4;

class MonsterTurnTest : public MonsterTest {
protected:
    std::unique_ptr<recording_hooks> hooks;

    void SetUp() override;
    void TearDown() override;

    // The arrows shot, one message each, from the log since it was last cleared.
    static std::vector<std::string> cast_messages();
    // What the monster says as it shoots its arrow: "The Cave orc fires a small arrow."
    static std::string arrow_from(int slot);

    // An awake monster of the race on the grid: race speed, no energy, full hit points, ranges
    // unset. Its slot.
    static int awake(int race, int row, int column);
    static monster& mon(int slot) { return monster_list[slot]; }
    // Sets the flag bits of every grid of the rectangle.
    static void mark(int top, int left, int bottom, int right, uint8_t bits);
    static void put_wall(int row, int column, int feature = feat_granite);
    // The player's new grid, with every monster's distance recomputed.
    static void place_player(int row, int column);
    // The monster's grid as "row,column".
    static std::string at(int slot);
};

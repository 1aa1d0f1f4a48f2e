#pragma once
// Effects on monsters over the game's own library: a lit room of floor inside granite with the
// player in it, monsters stored bare (the tests give them what they need), the message log and
// the level's lists empty at the start of each test.
#include <cstdint>
#include <string>
#include <vector>

#include "character_fixture.h"

// The room: rows 2..20, columns 2..60; the player at (10, 10).
constexpr int room_first_row = 2, room_last_row = 20, room_first_column = 2, room_last_column = 60;
constexpr int hero_row = 10, hero_column = 10;

// Library races the tests reshape.
constexpr int plain_race = 1;       // "Tipsy lamplighter"
constexpr int other_race = 2;       // "Ragged urchin"
constexpr int hoard_race = 67;      // "Rattling silver hoard"
constexpr int water_race = 197;     // "Watershaper spirit"
constexpr int plasma_race = 275;    // "Plasma whorl"
constexpr int nexus_race = 294;     // "Nexus whorl"
constexpr int disen_race = 344;     // "Disenchanting great wyrm"

class MonsterEffectsTest : public CharacterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the library race plain values: level, 110 speed, no armour, drops or spells, the
    // flags given, symbol 't' unless asked, room for 100 of it.
    static void reshape(int race, int level, uint32_t flags1 = 0, uint32_t flags2 = 0, uint32_t flags3 = 0,
                        uint32_t spells1 = 0, char symbol = 't');
    // A monster of the race on the grid, awake, with the hit points; seen by detection unless
    // asked. Its slot.
    static int put(int race, int row, int column, int hit_points = 30000, bool visible = true);
    // The name as a message starts it ("The Tipsy lamplighter").
    static std::string told_name(int slot);
    // The objects lying within the distance of the grid.
    static std::vector<object> objects_near(int row, int column, int distance);
};

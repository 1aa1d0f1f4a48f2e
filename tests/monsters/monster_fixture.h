#pragma once
// Monster tests on a small world of their own: a table of races made here (tests change their
// flags as they need), a 66x198 floor level (' ' until remembered, '.' then) with the player in the middle, short monster
// and object lists, and a headless term whose messages land in the log and whose map shows the
// level's top left corner.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"
#include "support/headless.h"
#include "world/grid_codes.h"

// The fixture's races, by index.
enum fixture_race : int16_t {
    r_player,
    r_orc,       // "Cave orc" 'o', level 7, 11d10, sleep 30, male
    r_kobold,    // "Kobold" 'k', level 2
    r_dog,       // "Grip, Farmer's dog" 'C', unique male, level 5, speed 120
    r_queen,     // "Shadow queen" 'p', unique female, level 40
    r_jelly,     // "Ochre jelly" 'j', level 13, never moves
    r_imp,       // "imp" 'u', level 17
    r_ghost,     // "Poltergeist" 'G', player ghost, level 3
    r_louse,     // "Giant louse" 'I', breeds, level 1
    r_wisp,      // "Will o' wisp" 'v', colours shimmer, level 30
    r_nameless,  // no name
    r_villager,  // "Villager" 't', level 0
    fixture_race_count
};

enum fixture_object_kind : int16_t { k_none, k_potion, k_sword, fixture_object_kind_count };

// A race and the level it takes in an allocation table of the test's own.
struct table_row {
    int race, level;
};

constexpr int fixture_monster_limit = 16;
constexpr int fixture_object_limit = 16;
constexpr int player_row = 30, player_column = 100;

class MonsterTest : public HeadlessTermTest {
protected:
    limits_record sizes{};
    limits_record* saved_limits = nullptr;
    monster_race races[fixture_race_count]{};
    object_kind kinds[fixture_object_kind_count]{};
    terrain terrains[terrain_records_needed]{};
    std::string names;
    std::vector<alloc_entry> allocation_entries;
    alloc_entry* saved_allocation_table = nullptr;
    int32_t saved_allocation_count = 0;

    void SetUp() override;
    void TearDown() override;

    // The allocation table of these races (rarity 1), in level order; each race takes its level.
    void use_table(std::initializer_list<table_row> rows);
    // A race's weight in the last pick; -1 for a race not in the table.
    int weight_of(int race) const;
    // Seeds the generator afresh, out of quick mode.
    static void seed_generator(uint32_t seed);
    // Gives the race another name.
    void rename_race(int race, const std::string& name);
    // Reallocates the monster list with another level-monster limit.
    void use_monster_limit(int limit);
    // Moves the player (a negative occupant index) to the grid.
    static void move_player(int row, int column);
    // Places a monster of the race with place_single_monster, awake; its slot.
    static int place(int race, int row, int column);
    // The map cell of a grid on the screen: the character drawn there, and a mark that any
    // redraw of the grid replaces.
    static char map_char(int row, int column);
    static void mark_map_cell(int row, int column);
    // A fresh object of the kind.
    static object make_object(int kind, int number = 1);
    // Lays a fresh object of the kind on top of the grid's pile; its index, 0 when the list is
    // full.
    static int put_floor_object(int kind, int row, int column, int number = 1);
    // Gives the monster a fresh object of the kind; the object's index.
    static int give(int slot, int kind, int number = 1);
    // Stores a bare record of the race on the grid; the slot.
    static int store(int race, int row, int column);
    // The newest logged message, "" when none; and all since the log was last cleared, oldest first.
    static std::string last_message();
    static std::vector<std::string> messages();
    static void forget_messages();
};

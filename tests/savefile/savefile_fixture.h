#pragma once
// Savefile tests on the game's own library: a headless term, a user data folder holding the
// savefile, a virtual clock, the sample game, and a way to start afresh as a new run of the
// program does before it loads.
#include <memory>
#include <string>
#include <vector>

#include "sample_game.h"
#include "save_map.h"
#include "support/headless.h"
#include "support/test_library.h"

// What the game holds, as a load must give it back: records whole, interned texts as texts,
// the layers and lists with their links.
struct game_snapshot {
    bytes player, options, random, autosave;
    std::vector<std::string> messages;
    bytes kinds, egos, races, quests, artifacts;
    std::vector<std::string> artifact_names;
    bytes squelch;
    std::vector<std::string> autoinscriptions;
    std::string opening_line;
    bytes notes;
    std::vector<std::string> inventory, stores, level_objects, monsters;
    bytes features, flags, traps, monster_grid, object_grid, counters;
};
game_snapshot take_snapshot();
// Field-by-field comparison with a message naming the parts that differ.
void expect_same_game(const game_snapshot& was, const game_snapshot& now);

class SavefileTest : public HeadlessTermTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // As a new run of the program before it loads: the data and every game record afresh.
    void start_afresh();
    // The sample game, saved with a fixed seed, time and count; the file's bytes.
    bytes save_sample(const sample_game_sizes& sizes = {});
    bytes save_now();  // saves what the game holds, asserting success

    std::string path() const { return lib->home + "/Hero.zq"; }
    bytes read_bytes(const std::string& file) const;
    void write_bytes(const std::string& file, const bytes& data) const;
    bool exists(const std::string& file) const;
    // Loads the savefile; every text drawn on the way, then the screen as it is left.
    bool load(std::string* screen = nullptr);
    std::string screen_text();
    // The keys the game reads from now on while it waits (key script notation); reading past
    // them fails the test.
    void use_keys(const char* script);

    std::unique_ptr<test_library> lib;
};

#pragma once
// Object tests on a small world of their own: a table of kinds, artifacts and ego items made
// here, a 66x198 floor level with the player on it, a short object list, a few monsters, and
// a headless term whose messages land in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/object_records.h"
#include "data/records.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"
#include "support/headless.h"

// The fixture's kinds, by index. Every kind starts aware.
enum fixture_kind : int16_t {
    k_pile,
    k_arrow,      // 17, 1d4, cost 1
    k_dagger,     // 23, 1d4, cost 30, THROWING
    k_sword,      // 23, 2d5, cost 300
    k_bow,        // 19, x2, cost 80
    k_digger,     // 20, pval 1, 1d3, cost 200, TUNNEL
    k_boots,      // 30, cost 20
    k_robe,       // 36, to-hit -1, cost 18
    k_torch,      // 39, cost 100
    k_amulet,     // 40, cost 500, WIS
    k_ring,       // 45, cost 5000, SPEED
    k_ring_teeth, // 45, cost 100, CON, LIGHT_CURSE
    k_chest,      // 7, cost 30
    k_staff,      // 55, pval 10, cost 400
    k_staff_flat, // 55, pval 0, cost 400
    k_wand,       // 65, pval 10, cost 200
    k_wand_flat,  // 65, pval 0, cost 200
    k_rod,        // 66, cost 1500
    k_scroll,     // 70, cost 50
    k_potion,     // 75, cost 20
    k_food,       // 80, cost 3
    k_spike,      // 5, cost 1
    k_junk,       // 3, cost 0
    k_book,       // 90, cost 25
    fixture_kind_count
};

// Artifacts: each replaces its kind's flags; 1..9 cost 1000 unless noted.
enum fixture_artifact : uint8_t {
    a_none,
    a_blade,        // cost 40000: STR, SLAY_EVIL, RES_FIRE
    a_worthless,    // cost 0
    a_mastery,      // MAGIC_MASTERY
    a_stealth,      // STEALTH
    a_search,       // SEARCH
    a_infra,        // INFRA
    a_tunnel,       // TUNNEL
    a_speed,        // SPEED
    a_three_stats,  // STR, DEX, CHR
    a_priceless,    // cost 2^31 - 1
    fixture_artifact_count
};

enum fixture_ego : uint8_t {
    e_none,
    e_power,      // cost 600: SLAY_ORC, RES_COLD, LITE
    e_worthless,  // cost 0
    fixture_ego_count
};

constexpr int fixture_object_limit = 16;
constexpr int fixture_monster_limit = 4;
constexpr int player_row = 30, player_column = 100;

class ObjectTest : public HeadlessTermTest {
protected:
    limits_record sizes{};
    limits_record* saved_limits = nullptr;
    object_kind kinds[fixture_kind_count]{};
    artifact artifacts[fixture_artifact_count]{};
    ego_item egos[fixture_ego_count]{};
    monster monsters[fixture_monster_limit]{};

    void SetUp() override;
    void TearDown() override;

    // A fresh object of the kind, then changed by edit.
    static object make(int kind, void (*edit)(object&) = nullptr);
    // The newest logged message, "" when none.
    static std::string last_message();
    static int logged_messages();
};

// With a level, the object list and the monsters.
class ObjectListTest : public ObjectTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Reallocates the list with another level-object limit.
    void use_object_limit(int limit);

    // A new object of the kind on top of the grid's pile; its tag (found_depth) names it
    // wherever the record moves. The index.
    int drop(int kind, int y, int x, uint32_t tag);
    // The same for monster m's carried pile.
    int give(int monster, int kind, uint32_t tag);
    // The tags of a pile from its head.
    static std::vector<uint32_t> pile_tags(int y, int x);
    static std::vector<uint32_t> carried_tags(int monster);
    // Every pile link stays inside the live records and each live record is in the pile of
    // its grid or monster exactly once.
    static void expect_consistent_piles();
};

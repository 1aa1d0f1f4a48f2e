/*
 * Builds the world the object tests run in and takes it down again. SetUp copies a table of kinds
 * into members of the fixture, adds artifacts and ego items, and points the program's global
 * tables and limits at them, so a test can change an entry and the program sees it at once. The
 * list fixture adds level layers, object records and monsters on top. Its helpers claim records
 * and link them at the head of a grid's or a monster's pile, and the readers follow those links
 * back as tags or check the whole list.
 */
#include "object_fixture.h"

#include <map>

#include "interface/game_link.h"
#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "support/logged_messages.h"
#include "world/level_layers.h"

namespace {

// Columns are positional, in this order. There is none for flags2, which stays zero unless a test
// sets it. For the bow, dd holds the multiplier 2 and ds is 0.
struct kind_row {
    uint8_t tval, sval;
    int16_t pval, to_h;
    uint8_t dd, ds;
    int32_t cost;
    uint32_t flags1, flags3;
    uint8_t level;
};

// Indexed by fixture_kind.
const kind_row kind_rows[fixture_kind_count] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {tval_arrow, 1, 0, 0, 1, 4, 1, 0, 0, 1},
    {tval_sword, 4, 0, 0, 1, 4, 30, obj1_THROWING, 0, 1},
    {tval_sword, 8, 0, 0, 2, 5, 300, 0, 0, 10},
    {tval_bow, 2, 0, 0, 2, 0, 80, 0, 0, 5},
    {tval_digging, 1, 1, 0, 1, 3, 200, obj1_TUNNEL, 0, 5},
    {tval_boots, 2, 0, 0, 1, 1, 20, 0, 0, 1},
    {tval_soft_armour, 1, 0, -1, 1, 1, 18, 0, 0, 1},
    {tval_light, 0, 0, 0, 1, 1, 100, 0, 0, 1},
    {tval_amulet, 3, 0, 0, 0, 0, 500, obj1_WIS, 0, 20},
    {tval_ring, 20, 0, 0, 0, 0, 5000, obj1_SPEED, 0, 75},
    {tval_ring, 5, 0, 0, 0, 0, 100, obj1_CON, obj3_LIGHT_CURSE, 10},
    {tval_chest, 1, 0, 0, 2, 3, 30, 0, 0, 5},
    {tval_staff, 7, 10, 0, 1, 2, 400, 0, 0, 10},
    {tval_staff, 8, 0, 0, 1, 2, 400, 0, 0, 10},
    {tval_wand, 3, 10, 0, 1, 1, 200, 0, 0, 10},
    {tval_wand, 4, 0, 0, 1, 1, 200, 0, 0, 10},
    {tval_rod, 2, 0, 0, 1, 1, 1500, 0, 0, 30},
    {tval_scroll, 9, 0, 0, 0, 0, 50, 0, 0, 5},
    {tval_potion, 9, 0, 0, 0, 0, 20, 0, 0, 1},
    {tval_food, 35, 0, 0, 0, 0, 3, 0, 0, 0},
    {tval_spike, 0, 0, 0, 1, 1, 1, 0, 0, 1},
    {tval_junk, 1, 0, 0, 1, 1, 0, 0, 0, 0},
    {tval_magic_book, 0, 0, 0, 0, 0, 25, 0, 0, 0},
};

}  // namespace

// The base goes first here and last in TearDown, so the headless term outlives everything set up
// on it.
void ObjectTest::SetUp() {
    HeadlessTermTest::SetUp();
    for (int k = 0; k < fixture_kind_count; k++) {
        const kind_row& r = kind_rows[k];
        object_kind& kind = kinds[k];
        kind.tval = r.tval;
        kind.sval = r.sval;
        kind.pval = r.pval;
        kind.to_h = r.to_h;
        kind.dice_count = r.dd;
        kind.dice_sides = r.ds;
        kind.cost = r.cost;
        kind.flags1 = r.flags1;
        kind.flags3 = r.flags3;
        kind.level = r.level;
        kind.weight = 10;
        kind.aware = 1;
    }
    // Indexed by fixture_artifact, so a new artifact needs its entry at the same position. The
    // leading 0 stands for a_none, which the loop below skips.
    const uint32_t artifact_flags[fixture_artifact_count] = {
        0, obj1_STR | obj1_SLAY_EVIL, 0, obj1_MAGIC_MASTERY, obj1_STEALTH, obj1_SEARCH, obj1_INFRA,
        obj1_TUNNEL, obj1_SPEED, obj1_STR | obj1_DEX | obj1_CHR, 0,
    };
    // Every artifact takes the tval and sval of k_sword, 8 being that row's sval.
    for (int a = 1; a < fixture_artifact_count; a++) {
        artifacts[a].tval = tval_sword;
        artifacts[a].sval = 8;
        artifacts[a].cost = 1000;
        artifacts[a].flags1 = artifact_flags[a];
    }
    // The exceptions must follow the loop, which writes cost 1000 and flags1 to every artifact.
    // e_worthless needs no line, as the ego array starts zeroed.
    artifacts[a_blade].cost = 40000;
    artifacts[a_blade].flags2 = obj2_RES_FIRE;
    artifacts[a_worthless].cost = 0;
    artifacts[a_priceless].cost = INT32_MAX;
    egos[e_power].cost = 600;
    egos[e_power].flags1 = obj1_SLAY_ORC;
    egos[e_power].flags2 = obj2_RES_COLD;
    egos[e_power].flags3 = obj3_LITE;

    sizes.object_kind_count = fixture_kind_count;
    sizes.artifact_count = fixture_artifact_count;
    sizes.ego_item_count = fixture_ego_count;
    sizes.level_object_max = fixture_object_limit;
    sizes.level_monster_max = fixture_monster_limit;
    // Keep the old pointer before redirecting limits, or TearDown would have nothing to restore.
    saved_limits = limits;
    limits = &sizes;
    object_kind_table = kinds;
    artifact_table = artifacts;
    ego_item_table = egos;
    monster_list = monsters;

    start_logged_messages();
}

// The globals point into this fixture, which is destroyed after each test, so they are cleared or
// restored here rather than left dangling.
void ObjectTest::TearDown() {
    stop_logged_messages();
    monster_list = nullptr;
    object_kind_table = nullptr;
    artifact_table = nullptr;
    ego_item_table = nullptr;
    limits = saved_limits;
    HeadlessTermTest::TearDown();
}

// edit is a plain function pointer, so a lambda passed here cannot capture. It runs after the
// kind's values are filled in and can therefore override them.
object ObjectTest::make(int kind, void (*edit)(object&)) {
    object obj{};
    init_object_from_kind(&obj, kind);
    if (edit) edit(obj);
    return obj;
}

std::string ObjectTest::last_message() { return count_logged_messages() ? get_logged_message_text(0) : ""; }

int ObjectTest::logged_messages() { return count_logged_messages(); }

// The base must run first: it points limits at sizes, which holds the object limit for the list
// allocated here.
void ObjectListTest::SetUp() {
    ObjectTest::SetUp();
    allocate_level_layers();
    allocate_object_lists();
    level_ready = 0;
    player->grid_row = player_row;
    player->grid_column = player_column;
    // Index 0 means no monster, so monsters start at 1. With a limit of 4 they stand at (11, 21),
    // (12, 22) and (13, 23).
    for (int m = 1; m < fixture_monster_limit; m++) {
        monsters[m].race = 1;
        monsters[m].row = static_cast<uint8_t>(10 + m);
        monsters[m].column = static_cast<uint8_t>(20 + m);
    }
}

void ObjectListTest::TearDown() {
    release_object_lists();
    release_level_layers();
    level_ready = 0;
    ObjectTest::TearDown();
}

// limits points at sizes, so the new value has to be written between release and allocation.
// Records made earlier are gone afterwards, so call this before drop or give.
void ObjectListTest::use_object_limit(int limit) {
    release_object_lists();
    sizes.level_object_max = static_cast<uint16_t>(limit);
    allocate_object_lists();
}

int ObjectListTest::drop(int kind, int y, int x, uint32_t tag) {
    int i = claim_object_slot();
    // Index 0 is no record; the caller gets 0 when no slot could be claimed, and the pile is
    // untouched.
    if (!i) return 0;
    object& obj = object_list[i];
    init_object_from_kind(&obj, kind);
    obj.y = static_cast<uint8_t>(y);
    obj.x = static_cast<uint8_t>(x);
    obj.found_depth = tag;
    // A reference into the grid layer: the old head becomes the new record's next link before it
    // is overwritten. Dropping tags 1 and then 2 on a grid reads back as 2, 1.
    int16_t& head = cave_object_index[layer_index(y, x)];
    obj.next_object = head;
    head = static_cast<int16_t>(i);
    return i;
}

int ObjectListTest::give(int m, int kind, uint32_t tag) {
    int i = claim_object_slot();
    if (!i) return 0;
    object& obj = object_list[i];
    init_object_from_kind(&obj, kind);
    // The record names its holder and the holder's first_object leads back to it; both sides are
    // needed for a carried object.
    obj.held_monster = static_cast<int16_t>(m);
    obj.found_depth = tag;
    obj.next_object = monster_list[m].first_object;
    monster_list[m].first_object = static_cast<int16_t>(i);
    return i;
}

namespace {

std::vector<uint32_t> tags_from(int head) {
    std::vector<uint32_t> tags;
    // Ends on link 0, on a link out of range, or once more than object_max tags are gathered, so a
    // looping pile yields a list that is too long instead of hanging the test.
    for (int i = head; i > 0 && i < object_max && tags.size() <= static_cast<size_t>(object_max);
         i = object_list[i].next_object)
        tags.push_back(object_list[i].found_depth);
    return tags;
}

}  // namespace

std::vector<uint32_t> ObjectListTest::pile_tags(int y, int x) { return tags_from(cave_object_index[layer_index(y, x)]); }

std::vector<uint32_t> ObjectListTest::carried_tags(int m) { return tags_from(monster_list[m].first_object); }

// Counts how often each record is met from the grids and monsters, then compares that with the
// records themselves, which catches lost records as well as shared ones.
void ObjectListTest::expect_consistent_piles() {
    std::map<int, int> seen;  // record -> times met in a pile
    auto walk = [&](int head) {
        for (int i = head, steps = 0; i; i = object_list[i].next_object, steps++) {
            // A failed ASSERT leaves only this lambda, so the remaining piles are still walked.
            // The range check has to come before the link is used as an index.
            ASSERT_TRUE(i > 0 && i < object_max) << "link to " << i;
            ASSERT_NE(object_list[i].kind, 0) << "pile reaches free record " << i;
            ASSERT_LE(steps, object_max) << "pile loops";
            seen[i]++;
        }
    };
    for (int g = 0; g < level_grid_count; g++)
        if (cave_object_index[g]) walk(cave_object_index[g]);
    for (int m = 1; m < fixture_monster_limit; m++) walk(monster_list[m].first_object);
    int live = 0;
    for (int i = 1; i < object_max; i++) {
        if (!object_list[i].kind) continue;
        live++;
        // A record met in no pile gets a fresh count of 0 from the map and fails, just as one met
        // twice does.
        EXPECT_EQ(seen[i], 1) << "record " << i;
    }
    EXPECT_EQ(live, object_count);
}

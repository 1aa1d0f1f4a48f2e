/*
 * Checks the rules an object follows through its life: built from its kind, then known, priced,
 * stacked, merged and split. The expected numbers come from the fixture's small kind table, which
 * tests edit in place through kinds. An object copies its dice, bonuses and weight from that table
 * when it is made, while awareness and the easy-know mark are read from the table at each call, so
 * a test may change those afterwards. Pricing, stacking and splitting each run a table of named
 * rows through one loop, and a failure prints the row's name.
 */
#include <gtest/gtest.h>

#include <climits>

#include "interface/intern.h"
#include "object_fixture.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "interface/options.h"

namespace {

using ObjectCore = ObjectTest;

// The depth and the link are given values first because a zero-filled object could not show that
// init_object_from_kind clears the fields a kind does not supply.
TEST_F(ObjectCore, AKindGivesItsValuesOneItemAndItsMarks) {
    kinds[k_sword].to_d = 3;
    kinds[k_sword].to_a = -2;
    kinds[k_sword].ac = 4;
    object obj{};
    obj.found_depth = 9;
    obj.next_object = 5;
    init_object_from_kind(&obj, k_sword);
    EXPECT_EQ(obj.kind, k_sword);
    EXPECT_EQ(obj.tval, tval_sword);
    EXPECT_EQ(obj.sval, 8);
    EXPECT_EQ(obj.to_d, 3);
    EXPECT_EQ(obj.to_a, -2);
    EXPECT_EQ(obj.ac, 4);
    EXPECT_EQ(obj.dd, 2);
    EXPECT_EQ(obj.ds, 5);
    EXPECT_EQ(obj.weight, 10);
    EXPECT_EQ(obj.number, 1);
    EXPECT_EQ(obj.ident, 0);
    EXPECT_EQ(obj.found_depth, 0u);
    EXPECT_EQ(obj.next_object, 0);  // everything else starts cleared

    // The starting marks come from the kind. A kind of cost 0 gives ident_broken and a cursed kind
    // gives ident_cursed.
    EXPECT_EQ(make(k_junk).ident, ident_broken);
    EXPECT_EQ(make(k_ring_teeth).ident, ident_cursed);
    // The two marks are independent: a cost below zero counts as worthless just as 0 does, so the
    // ring now carries both.
    kinds[k_ring_teeth].cost = -5;
    EXPECT_EQ(make(k_ring_teeth).ident, ident_broken | ident_cursed);

    // A kind the files do not hold leaves the object cleared.
    for (int k : {0, -1, static_cast<int>(fixture_kind_count), 30000}) {
        // Set again on each pass, because the call before has already cleared it and a pass that
        // did nothing would otherwise go unnoticed. The numbers tried are kind 0, a negative one,
        // the first past the end of the table and one far beyond it.
        obj.pval = 7;
        init_object_from_kind(&obj, k);
        EXPECT_EQ(obj.kind, 0) << k;
        EXPECT_EQ(obj.pval, 0) << k;
    }
}

// A failed search returns 0 and logs the class and sub-kind it was given, so the tests need the
// message as well as the result to tell a miss from a match.
TEST_F(ObjectCore, KindsAreFoundByClassAndSubKindOrReported) {
    EXPECT_EQ(find_kind_index(tval_sword, 8), k_sword);
    EXPECT_EQ(find_kind_index(tval_sword, 4), k_dagger);
    // Turns the book into a second sword of sub-kind 8, so that two kinds match and the order of
    // the search decides between them.
    kinds[k_book].tval = tval_sword;
    kinds[k_book].sval = 8;
    EXPECT_EQ(find_kind_index(tval_sword, 8), k_sword);  // the first kind wins
    // This has to come before the failing searches below, since each of those logs a message. It
    // shows that a successful search is silent.
    EXPECT_EQ(logged_messages(), 0);
    EXPECT_EQ(find_kind_index(0, 0), 0);  // kind 0 is never searched
    EXPECT_EQ(last_message(), "No object (0,0)");
    EXPECT_EQ(find_kind_index(tval_ring, 99), 0);
    EXPECT_EQ(last_message(), "No object (45,99)");
}

TEST_F(ObjectCore, KnowingKeepsTheOtherBitsAndEasyKnowNeedsAwareness) {
    object obj = make(k_wand);
    // Sets bits of both sorts: the sensed and known-empty bits are dropped once the object is
    // known, while the settled price, the carried mark and the curse must survive.
    obj.ident = ident_sensed | ident_price_settled | ident_known_empty | ident_carried_mark | ident_cursed;
    obj.feeling = 4;
    EXPECT_FALSE(object_is_known(&obj));
    mark_object_known(&obj);
    EXPECT_EQ(obj.ident, ident_price_settled | ident_known | ident_carried_mark | ident_cursed);
    EXPECT_EQ(obj.feeling, 0);
    EXPECT_TRUE(object_is_known(&obj));

    object potion = make(k_potion);
    // Easy-know works through the kind and not through the object's ident. The potion counts as
    // known while its kind has both known_on_sight and aware set, and taking either away makes it
    // unknown again.
    kinds[k_potion].known_on_sight = 1;
    kinds[k_potion].aware = 0;
    EXPECT_FALSE(object_is_known(&potion));
    // Awareness is written to the kind the object points at, so it holds for other objects of that
    // kind too.
    mark_kind_aware(&potion);
    EXPECT_EQ(kinds[k_potion].aware, 1);
    EXPECT_TRUE(object_is_known(&potion));
    kinds[k_potion].known_on_sight = 0;
    EXPECT_FALSE(object_is_known(&potion));
    mark_kind_tried(&potion);
    EXPECT_EQ(kinds[k_potion].tried, 1);
}

// ---- Value ----------------------------------------------------------------------------------

struct price_case {
    const char* what;
    object obj;
    int32_t value;
    uint8_t aware = 1;     // of the object's kind
    uint8_t on_sight = 0;  // easy-know
};

// Sets the bit directly on its own copy instead of calling mark_object_known, so sensed marks and
// feelings that a row sets stay as they are.
object known(object obj) {
    obj.ident |= ident_known;
    return obj;
}

// price_object picks the formula by object_is_known, so an easy-know ring of an aware kind is
// priced as known at 5500, while the same ring of an unaware kind falls back to the fixed 45.
TEST_F(ObjectCore, ValueFollowsEveryBranchOfBothFormulas) {
    using O = object&;
    // The sums are left open to show the parts. A stat bonus adds (pval + 1) squared times 40, so
    // WIS +2 adds 9 * 40 = 360. Speed adds pval squared times 5000, so +3 adds 45000 and +10 adds
    // 500000. Charges add a twentieth of the cost each, shared over the stack: 200 * 12 / 2 / 20 =
    // 60 for two wands. Divisions drop the remainder, as in 82 * 1300 / 250 = 426. Armour can end
    // below zero: the robe gives 18 - 300 = -282.
    const price_case cases[] = {
        // Unknown objects: the kind's cost, dice growth, or a fixed price while unaware.
        {"unaware rod", make(k_rod), 200, 0},
        {"aware rod, not known", make(k_rod), 1500},
        {"unaware amulet", make(k_amulet), 45, 0},
        {"unaware ring", make(k_ring), 45, 0},
        {"unaware staff", make(k_staff), 80, 0},
        {"unaware wand", make(k_wand), 80, 0},
        {"unaware scroll", make(k_scroll), 20, 0},
        {"unaware potion", make(k_potion), 20, 0},
        {"unaware food", make(k_food), 5, 0},
        {"unaware book", make(k_book), 0, 0},
        {"unknown arrow 1d6 (+2 sides)", make(k_arrow, [](O o) { o.ds = 6; }), 1 + 4 * 3},
        {"unknown sword 2d7 (+2 sides)", make(k_sword, [](O o) { o.ds = 7; }), 300 + 2 * 2 * 2 * 2 * 16},
        {"unknown bow keeps its cost", make(k_bow, [](O o) { o.ds = 9; }), 80},
        {"unknown broken sword, not sensed", make(k_sword, [](O o) { o.ident = ident_broken; }), 300},
        {"sensed broken sword", make(k_sword, [](O o) { o.ident = ident_broken | ident_sensed; }), 0},
        {"sensed cursed ring", make(k_ring_teeth, [](O o) { o.ident |= ident_sensed; }), 0},
        {"easy-know aware ring [+5] counts as known", make(k_ring, [](O o) { o.to_a = 5; }), 5500, 1, 1},
        {"easy-know unaware ring [+5]", make(k_ring, [](O o) { o.to_a = 5; }), 45, 0, 1},
        // Known objects.
        {"known cost-0 kind", make(k_junk), 0},
        {"known cost-0 kind without its mark", known(make(k_junk, [](O o) { o.ident = 0; })), 0},
        {"known cursed ring", known(make(k_ring_teeth)), 0},
        {"artifact replaces the cost",
         known(make(k_sword, [](O o) { o.artifact = a_blade, o.pval = 2; })), 40000 + 3 * 3 * 40},
        {"worthless artifact", known(make(k_sword, [](O o) { o.artifact = a_worthless; })), 0},
        {"ego adds its cost", known(make(k_sword, [](O o) { o.ego = e_power; })), 900},
        {"ego of cost 0", known(make(k_sword, [](O o) { o.ego = e_worthless; })), 0},
        // pval flags, each at pval 3 on a boots base of 20 (artifact cost 1000).
        {"MAGIC_MASTERY", known(make(k_boots, [](O o) { o.artifact = a_mastery, o.pval = 3; })), 1000 + 1800},
        {"STEALTH", known(make(k_boots, [](O o) { o.artifact = a_stealth, o.pval = 3; })), 1000 + 300},
        {"SEARCH", known(make(k_boots, [](O o) { o.artifact = a_search, o.pval = 3; })), 1000 + 300},
        {"INFRA", known(make(k_boots, [](O o) { o.artifact = a_infra, o.pval = 3; })), 1000 + 150},
        {"TUNNEL off a digger", known(make(k_boots, [](O o) { o.artifact = a_tunnel, o.pval = 3; })), 1000 + 150},
        {"SPEED", known(make(k_boots, [](O o) { o.artifact = a_speed, o.pval = 3; })), 1000 + 45000},
        {"three stats", known(make(k_boots, [](O o) { o.artifact = a_three_stats, o.pval = 3; })),
         1000 + 3 * 16 * 40},
        {"pval 0 adds nothing", known(make(k_boots, [](O o) { o.artifact = a_speed; })), 1000},
        {"negative pval", known(make(k_boots, [](O o) { o.artifact = a_speed, o.pval = -1; })), 0},
        {"ring of speed +10", known(make(k_ring, [](O o) { o.pval = 10; })), 5000 + 500000},
        {"ring of speed -2", known(make(k_ring, [](O o) { o.pval = -2; })), 0},
        {"amulet WIS +2", known(make(k_amulet, [](O o) { o.pval = 2; })), 500 + 9 * 40},
        {"digger at its kind's pval", known(make(k_digger)), 200},
        {"digger above its kind's pval", known(make(k_digger, [](O o) { o.pval = 3; })), 200 + 150},
        {"pval flags of a light", known(make(k_torch, [](O o) { o.pval = 3, o.artifact = a_speed; })), 1000 + 45000},
        // By class.
        {"empty chest", known(make(k_chest)), 0},
        {"trapped chest", known(make(k_chest, [](O o) { o.pval = 3; })), 30},
        {"arrow (+2,+3)", known(make(k_arrow, [](O o) { o.to_h = 2, o.to_d = 3; })), 1 + 10},
        {"arrow (-3,+1)", known(make(k_arrow, [](O o) { o.to_h = -3, o.to_d = 1; })), 0},
        {"arrow 1d6", known(make(k_arrow, [](O o) { o.ds = 6; })), 1 + 12},
        {"ego arrow", known(make(k_arrow, [](O o) { o.ego = e_power; })), 601},
        {"ego arrow 1d6", known(make(k_arrow, [](O o) { o.ego = e_power, o.ds = 6; })), 613 + 613 * 5 / 2},
        {"sword (+3,+4)", known(make(k_sword, [](O o) { o.to_h = 3, o.to_d = 4; })), 300 + 82 * 1300 / 250},
        {"sword (-3,+1)", known(make(k_sword, [](O o) { o.to_h = -3, o.to_d = 1; })), 0},
        {"sword [+2]", known(make(k_sword, [](O o) { o.to_a = 2; })), 500},
        {"sword 2d7", known(make(k_sword, [](O o) { o.ds = 7; })), 300 + 256},
        {"sword 3d7: more dice, no growth bonus", known(make(k_sword, [](O o) { o.dd = 3, o.ds = 7; })), 300},
        {"ego sword 2d7", known(make(k_sword, [](O o) { o.ego = e_power, o.ds = 7; })), 1156 + 1156 * 5 / 2},
        {"balanced sword", known(make(k_sword, [](O o) { o.extra_kind = 4, o.extra_index = 0; })), 300 + 400},
        {"bow (+2,+2)", known(make(k_bow, [](O o) { o.to_h = 2, o.to_d = 2; })), 80 + 44 * 1080 / 250},
        {"boots (+2,+1) [+3]", known(make(k_boots, [](O o) { o.to_h = 2, o.to_d = 1, o.to_a = 3; })), 620},
        {"boots (-1) [+2]", known(make(k_boots, [](O o) { o.to_h = -1, o.to_a = 2; })), 20 - 100 + 200},
        {"robe at its kind's -1 to-hit [+2]", known(make(k_robe, [](O o) { o.to_a = 2; })), 218},
        {"robe below its kind's to-hit", known(make(k_robe, [](O o) { o.to_h = -3; })), 18 - 300},
        {"boots [-1]", known(make(k_boots, [](O o) { o.to_a = -1; })), 0},
        {"torch", known(make(k_torch, [](O o) { o.to_h = 5; })), 100},
        {"ring [+5]", known(make(k_ring, [](O o) { o.to_a = 5; })), 5500},
        {"ring (-1)", known(make(k_ring, [](O o) { o.to_h = -1, o.to_a = 9; })), 0},
        {"staff of 5 charges", known(make(k_staff, [](O o) { o.pval = 5; })), 400 + 400 * 5 / 20},
        {"staff kind without charges", known(make(k_staff_flat, [](O o) { o.pval = 5; })), 400},
        {"2 wands, 12 charges", known(make(k_wand, [](O o) { o.pval = 12, o.number = 2; })), 200 + 2400 / 2 / 20},
        {"no more wands, 12 charges", known(make(k_wand, [](O o) { o.pval = 12, o.number = 0; })), 200 + 2400 / 20},
        {"wand kind without charges", known(make(k_wand_flat, [](O o) { o.pval = 12; })), 200},
        {"scroll", known(make(k_scroll)), 50},
        // Discounts, known or not.
        {"sword at 50% off", known(make(k_sword, [](O o) { o.discount = 50; })), 150},
        {"sword (+3,+4) at 25% off",
         known(make(k_sword, [](O o) { o.to_h = 3, o.to_d = 4, o.discount = 25; })), 726 - 726 * 25 / 100},
        {"unaware potion at 50% off", make(k_potion, [](O o) { o.discount = 50; }), 10, 0},
        // Extremes stay in range.
        {"priceless artifact (+20,+20)",
         known(make(k_sword, [](O o) { o.artifact = a_priceless, o.to_h = 20, o.to_d = 20; })), INT32_MAX},
        {"ring of speed +30000", known(make(k_ring, [](O o) { o.pval = 30000; })), INT32_MAX},
        {"priceless artifact 2d255 (+30000)",
         known(make(k_sword, [](O o) { o.artifact = a_priceless, o.ds = 255, o.to_h = 30000; })), INT32_MAX},
    };
    // Dice growth on an ego object multiplies the whole price. The ego sword costs 300 + 600, its
    // two extra sides add 256, and the 1156 then gains five halves of itself, 2890, for 4046 in
    // all. The discount comes last, on the finished price: 726 - 181 = 545 at 25% off.
    for (const price_case& c : cases) {
        // Set just before the call, because the rows share kinds and the whole table of objects
        // was built before the loop began.
        kinds[c.obj.kind].aware = c.aware;
        kinds[c.obj.kind].known_on_sight = c.on_sight;
        EXPECT_EQ(price_object(&c.obj), c.value) << c.what;
        // Puts the kind back to aware and not easy-know, so that neither setting leaks into the
        // tests' later rows.
        kinds[c.obj.kind].aware = 1;
        kinds[c.obj.kind].known_on_sight = 0;
    }
}

// Drives the arithmetic past both ends of int32_t, where a price has to stop at the limit instead
// of wrapping round to the other sign.
TEST_F(ObjectCore, ExtremeKindCostsCannotOverflow) {
    kinds[k_sword].cost = INT32_MAX;
    kinds[k_wand].cost = INT32_MIN;
    // A kind with a pval of its own has its charges priced. Without this the 30000 charges below
    // might not enter the sum.
    kinds[k_wand].pval = 1;
    object sword = known(make(k_sword, [](object& o) { o.to_h = 30000, o.to_d = 30000, o.ds = 255, o.ego = 1; }));
    EXPECT_EQ(price_object(&sword), INT32_MAX);
    object wand = known(make(k_wand, [](object& o) { o.pval = 30000; }));
    // The negative cost gave the wand ident_broken when it was made. Taking the mark off leaves
    // the result to the arithmetic, where 30000 charges at a twentieth of INT32_MIN each lie far
    // below the range.
    wand.ident &= static_cast<uint8_t>(~ident_broken);
    EXPECT_EQ(price_known_object(&wand), INT32_MIN);
}

// ---- Stacks ---------------------------------------------------------------------------------

struct stack_case {
    const char* what;
    object a, b;
    bool stacks;
    uint8_t force_notes = 0, force_costs = 0;
    uint8_t swords_on_sight = 0;  // the sword kind is easy-know
};

// Interned texts are compared by number, and the same text gives the same number, so two objects
// inscribed alike hold equal notes.
object inscribed(object obj, const char* text) {
    obj.note = intern_text(text);
    return obj;
}

// What must be known differs by class. Swords and spikes need both objects known, arrows stack
// when either is known, and potions, scrolls, food and rods need no knowledge at all.
TEST_F(ObjectCore, StackingFollowsEachClassRule) {
    using O = object&;
    const object sword = known(make(k_sword));
    const object arrow = make(k_arrow);
    const object potion = make(k_potion);
    // Some pairs that look alike have different answers. Wands of 10 and 3 charges stack because
    // merging adds them up, but staffs of 10 and 9 do not, as a staff stack holds one shared
    // charge count. The same extra power keeps swords apart but not throwing daggers. Forcing
    // notes joins an inscribed potion to a plain one, yet not two different inscriptions. A stack
    // holds at most 99, so 59 + 40 fits and 60 + 40 does not.
    const stack_case cases[] = {
        {"different kinds", known(make(k_dagger)), sword, false},
        {"known chests", known(make(k_chest)), known(make(k_chest)), false},
        // Missiles and wearables.
        {"unknown potions", potion, potion, true},
        {"unknown swords", make(k_sword), make(k_sword), false},
        {"known and unknown sword", sword, make(k_sword), false},
        {"known swords", sword, sword, true},
        {"unknown and known arrow", arrow, known(arrow), true},
        {"unknown arrows, one sensed", arrow, make(k_arrow, [](O o) { o.ident = ident_sensed; }), false},
        {"known arrow and sensed arrow", known(arrow), make(k_arrow, [](O o) { o.ident = ident_sensed; }), true},
        {"arrows (+1) and (+0)", known(make(k_arrow, [](O o) { o.to_h = 1; })), known(arrow), false},
        {"arrows +1 and +0 damage", known(make(k_arrow, [](O o) { o.to_d = 1; })), known(arrow), false},
        {"swords [+1] and [+0]", known(make(k_sword, [](O o) { o.to_a = 1; })), sword, false},
        {"rings +1 and +2", known(make(k_ring, [](O o) { o.pval = 1; })), known(make(k_ring, [](O o) { o.pval = 2; })),
         false},
        {"ego and plain sword", known(make(k_sword, [](O o) { o.ego = e_power; })), sword, false},
        {"artifact and plain sword", known(make(k_sword, [](O o) { o.artifact = a_blade; })), sword, false},
        {"swords with one extra power", known(make(k_sword, [](O o) { o.extra_kind = 1; })),
         known(make(k_sword, [](O o) { o.extra_kind = 1; })), false},
        {"throwing daggers with one extra power", known(make(k_dagger, [](O o) { o.extra_kind = 1; })),
         known(make(k_dagger, [](O o) { o.extra_kind = 1; })), true},
        {"daggers with other extra powers", known(make(k_dagger, [](O o) { o.extra_kind = 1; })),
         known(make(k_dagger, [](O o) { o.extra_kind = 1, o.extra_index = 2; })), false},
        {"charging sword", known(make(k_sword, [](O o) { o.timeout = 3; })), sword, false},
        {"sword and charging sword", sword, known(make(k_sword, [](O o) { o.timeout = 3; })), false},
        {"swords 2d5 and 2d6", sword, known(make(k_sword, [](O o) { o.ds = 6; })), false},
        {"boots [2] and [3]", known(make(k_boots, [](O o) { o.ac = 3; })), known(make(k_boots)), false},
        {"easy-know aware swords", make(k_sword), make(k_sword), true, 0, 0, 1},
        // Devices and the rest.
        {"known staffs alike", known(make(k_staff)), known(make(k_staff)), true},
        {"known-empty and known staff", make(k_staff, [](O o) { o.ident = ident_known_empty, o.pval = 0; }),
         known(make(k_staff, [](O o) { o.pval = 0; })), true},
        {"staffs of 10 and 9 charges", known(make(k_staff)), known(make(k_staff, [](O o) { o.pval = 9; })), false},
        {"unknown staffs", make(k_staff), make(k_staff), false},
        {"wands of 10 and 3 charges", known(make(k_wand)), known(make(k_wand, [](O o) { o.pval = 3; })), true},
        {"known-empty and unknown wand", make(k_wand, [](O o) { o.ident = ident_known_empty; }), make(k_wand), false},
        {"unknown rods", make(k_rod), make(k_rod), true},
        {"unknown scrolls", make(k_scroll), make(k_scroll), true},
        {"unknown food", make(k_food), make(k_food), true},
        {"unknown spikes", make(k_spike), make(k_spike), false},
        {"known spikes", known(make(k_spike)), known(make(k_spike)), true},
        {"known and unknown book", known(make(k_book)), make(k_book), false},
        // Common rules.
        {"cursed and clean potion", make(k_potion, [](O o) { o.ident = ident_cursed; }), potion, false},
        {"broken and whole potion", make(k_potion, [](O o) { o.ident = ident_broken; }), potion, false},
        {"same inscription", inscribed(potion, "@q1"), inscribed(potion, "@q1"), true},
        {"other inscriptions", inscribed(potion, "@q1"), inscribed(potion, "@q2"), false},
        {"other inscriptions, forced", inscribed(potion, "@q1"), inscribed(potion, "@q2"), false, 1},
        {"inscribed and plain", inscribed(potion, "@q1"), potion, false},
        {"plain and inscribed", potion, inscribed(potion, "@q1"), false},
        {"inscribed and plain, forced", inscribed(potion, "@q1"), potion, true, 1},
        {"discounts differ", make(k_potion, [](O o) { o.discount = 10; }), potion, false},
        {"discounts differ, forced", make(k_potion, [](O o) { o.discount = 10; }), potion, true, 0, 1},
        {"60 and 40", make(k_potion, [](O o) { o.number = 60; }), make(k_potion, [](O o) { o.number = 40; }), false},
        {"59 and 40", make(k_potion, [](O o) { o.number = 59; }), make(k_potion, [](O o) { o.number = 40; }), true},
    };
    // Every setting a row can change is written on each pass, the defaults included, so no row
    // inherits from the one before and nothing has to be put back inside the loop.
    for (const stack_case& c : cases) {
        kinds[k_sword].known_on_sight = c.swords_on_sight;
        options->option_values[opt_stack_force_notes] = c.force_notes;
        options->option_values[opt_stack_force_costs] = c.force_costs;
        EXPECT_EQ(objects_can_stack(&c.a, &c.b), c.stacks) << c.what;
    }
}

// merge_object_stacks does not ask whether the two may stack. It is called here on pairs that
// objects_can_stack would refuse, which brings out its limits one by one.
TEST_F(ObjectCore, MergingAddsCountsChargesAndKnowledge) {
    object dst = make(k_wand, [](object& o) { o.number = 60, o.pval = 20, o.ident = ident_sensed, o.feeling = 6; });
    dst.discount = 10;
    dst.note = intern_text("old");
    object src = known(make(k_wand, [](object& o) { o.number = 50, o.pval = 7, o.discount = 30; }));
    src.ident |= ident_carried_mark | ident_fully_known;
    merge_object_stacks(&dst, &src);
    // 60 + 50 makes 110 and is held at 99. The charges are still added in full, 20 + 7, including
    // those of the wands that did not fit.
    EXPECT_EQ(dst.number, 99);
    EXPECT_EQ(dst.pval, 27);
    // The known, carried and fully-known bits come over from src, and becoming known takes away
    // the sensed bit dst had.
    EXPECT_EQ(dst.ident, ident_known | ident_carried_mark | ident_fully_known);
    EXPECT_EQ(dst.feeling, 0);  // knowing it took the feeling; src had none to give
    EXPECT_EQ(dst.note, intern_text("old"));
    // The larger discount wins: 30 over 10 here, and 30 again over the 5 that the next merge
    // brings.
    EXPECT_EQ(dst.discount, 30);

    // This src is unknown but has a feeling and a note of its own. Both replace what dst had,
    // whereas the plain src above left dst's note alone.
    object unknown = make(k_wand, [](object& o) { o.feeling = 7, o.note = 3, o.discount = 5, o.ident = 0; });
    dst.ident = ident_sensed;
    merge_object_stacks(&dst, &unknown);
    EXPECT_EQ(dst.ident, ident_sensed);  // an unknown src teaches nothing
    EXPECT_EQ(dst.feeling, 7);
    EXPECT_EQ(dst.note, 3);
    EXPECT_EQ(dst.discount, 30);

    // Rods add both pval and timeout: 40 + 20 and 15 + 20.
    object rods = make(k_rod, [](object& o) { o.number = 2, o.pval = 40, o.timeout = 15; });
    object more = make(k_rod, [](object& o) { o.number = 1, o.pval = 20, o.timeout = 20; });
    merge_object_stacks(&rods, &more);
    EXPECT_EQ(rods.number, 3);
    EXPECT_EQ(rods.pval, 60);
    EXPECT_EQ(rods.timeout, 35);

    object staffs = known(make(k_staff, [](object& o) { o.timeout = 4; }));
    object staff = staffs;
    merge_object_stacks(&staffs, &staff);
    EXPECT_EQ(staffs.number, 2);
    EXPECT_EQ(staffs.pval, 10);  // a staff stack's charges are equal, never added
    EXPECT_EQ(staffs.timeout, 4);

    // 30000 + 30000 does not fit the 16-bit pval, so the sum is held at INT16_MAX, 32767.
    object full = make(k_wand, [](object& o) { o.pval = 30000; });
    object other = full;
    merge_object_stacks(&full, &other);
    EXPECT_EQ(full.pval, INT16_MAX);
}

// A part takes its share of the charges by count. For 2 of 5 wands with 10 charges that is 10 * 2
// / 5 = 4, and 6 stay behind. Staffs keep the full count on both sides.
TEST_F(ObjectCore, SplittingSharesChargesAndARodsCharging) {
    // The split-off part starts as a copy of the whole stack.
    const struct {
        const char* what;
        // The stack before the split and how many are taken from it. A count of 0 is tried as
        // well, where a share by count would divide by zero; both sides then keep all 10.
        int kind, number, pval, timeout, amount;
        // For rods the part takes as much of the timeout as its own pval allows. With 30 and 25 on
        // three rods, one takes a pval of 10 and 10 of the 25, leaving 15. If just 4 are left to
        // charge, it takes all 4.
        int kept_pval, kept_timeout, part_pval, part_timeout;
    } cases[] = {
        {"2 of 5 wands with 10 charges", k_wand, 5, 10, 0, 2, 6, 0, 4, 0},
        {"1 of 3 charging rods", k_rod, 3, 30, 25, 1, 20, 15, 10, 10},
        {"1 of 3 rods nearly charged", k_rod, 3, 30, 4, 1, 20, 0, 10, 4},
        {"a whole rod stack", k_rod, 2, 30, 5, 2, 30, 5, 30, 5},
        {"a stack of no wands", k_wand, 0, 10, 0, 1, 10, 0, 10, 0},
        {"staffs", k_staff, 4, 10, 0, 1, 10, 0, 10, 0},
    };
    for (const auto& c : cases) {
        object whole = make(c.kind);
        whole.number = static_cast<uint8_t>(c.number);
        whole.pval = static_cast<int16_t>(c.pval);
        whole.timeout = static_cast<int16_t>(c.timeout);
        // Both copies are made before the split, because share_charges_on_split changes whole as
        // well as part.
        object part = whole;
        object deducted = whole;
        // The amount is passed separately: neither number field is lowered beforehand, so the
        // share is worked out against the full count.
        share_charges_on_split(&whole, &part, c.amount);
        EXPECT_EQ(whole.pval, c.kept_pval) << c.what;
        EXPECT_EQ(whole.timeout, c.kept_timeout) << c.what;
        EXPECT_EQ(part.pval, c.part_pval) << c.what;
        EXPECT_EQ(part.timeout, c.part_timeout) << c.what;
        // Taking the charges off alone leaves what sharing them leaves.
        deduct_split_charges(&deducted, c.amount);
        EXPECT_EQ(deducted.pval, c.kept_pval) << c.what;
    }
}

}  // namespace

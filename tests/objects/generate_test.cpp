// The rules of object generation, checked draw by draw with fed random values on the small
// world of the object tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/random.h"
#include "generation_fixture.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

using Generation = GenerationRules;
using values = std::vector<int64_t>;

// At level 0, z makes one level_scaled_bonus come out as 0, while high gives 7 for a maximum of 10
// and 3 for one of 5. Both must stay above boots_bonuses, because these constants are set up in
// the order they are declared and that script copies them.
const values z = scaled_zero();
const values high = scaled_high();

// The draws of enchant_armour_bonuses on boots at level 0 that give a1 = 2 and a2 = 7.
const values boots_bonuses = script({{1}, z, high});

// True only when all the bits are set, so one call can demand cursed and broken together; either
// mark alone is not enough.
bool has_bits(const object& obj, uint8_t bits) { return (obj.ident & bits) == bits; }

std::string message_or_none() { return count_logged_messages() ? get_logged_message_text(0) : "(none)"; }

// The draws come in the order good, then bad if not good, then great, then the bonuses. So 15
// misses good (15 is not below 15), 14 makes it bad, and 11 doubles the badness while 12 does not.
// Power 1 or -1 uses a1 alone, giving 2 or -2; power 2 or -2 uses 2 + 7 = 9 with its sign. Asking
// for good or great drops the draw it settles. For a required class the bad roll is still taken,
// and its 0 has no effect.
TEST_F(Generation, PowerRollGivesGoodGreatBadOrNoneAndNeverBadForARequiredClass) {
    struct row {
        const char* what;
        bool good, great;
        uint8_t required;
        values draws;
        int to_a;
        bool cursed;
    };
    // At level 0 the good chance is 15 in 100 and the great one 12 in 100.
    const row rows[] = {
        {"average", false, false, 0, {99, 99}, 0, false},
        {"good by chance", false, false, 0, script({{14, 12}, boots_bonuses}), 2, false},
        {"great by chance", false, false, 0, script({{14, 11}, boots_bonuses}), 9, false},
        {"bad", false, false, 0, script({{15, 14, 12}, boots_bonuses}), -2, true},
        {"very bad", false, false, 0, script({{15, 14, 11}, boots_bonuses}), -9, true},
        {"good asked", true, false, 0, script({{12}, boots_bonuses}), 2, false},
        {"good asked turns great", true, false, 0, script({{11}, boots_bonuses}), 9, false},
        {"great asked", true, true, 0, boots_bonuses, 9, false},
        {"required class", false, false, tval_boots, {15, 0}, 0, false},
    };
    for (const row& r : rows) {
        // Set for each row, because it is a global that the power roll reads. Only the last row
        // asks for a class, and a value left standing would keep the bad rows from turning bad.
        required_tval = r.required;
        object obj = prepared(k_boots);
        feed(r.draws);
        enchant_new_object(&obj, 0, true, r.good, r.great);
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.to_a, r.to_a) << r.what;
        EXPECT_EQ(has_bits(obj, ident_cursed), r.cursed) << r.what;
        EXPECT_EQ(obj.ego, 0) << r.what;
    }
}

// A try passes on 0 and fails on 9, and each costs one draw while the artifact can still be made.
// When a try succeeds the remaining ones are dropped and no boots bonuses are drawn, so the
// third-try row ends at its 0. In the power 2 row the two leading zeros are the good and great
// rolls, and only the 9 belongs to the artifact.
TEST_F(Generation, GreatTriesFourStandardArtifactsAndPowerTwoOne) {
    player->current_depth = 5;
    add_artifact(1, tval_boots, 2, 1, 10, false);
    struct row {
        const char* what;
        bool good, great;
        values draws;
        bool made;
    };
    const row rows[] = {
        {"great, four failed tries", true, true, script({{9, 9, 9, 9}, boots_bonuses}), false},
        {"great, the third try", true, true, {9, 9, 0}, true},
        {"power 2 by chance, one try", false, false, script({{0, 0, 9}, boots_bonuses}), false},
        {"good, no try", true, false, script({{12}, boots_bonuses}), false},
    };
    for (const row& r : rows) {
        // The row that succeeds marks the artifact as made. Without the reset the rows after it
        // could not try it again, and their draws would no longer line up.
        artifact_records[1].created = 0;
        object obj = prepared(k_boots);
        feed(r.draws);
        enchant_new_object(&obj, 0, true, r.good, r.great);
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.artifact != 0, r.made) << r.what;
    }

    // Never in the town, never for a stack, never twice, and deeper ones pass one in twice the
    // difference first.
    object obj = prepared(k_boots);
    player->current_depth = 0;
    // One empty script serves the town, the stack and the already made artifact: each is refused
    // before a draw is taken. Between the calls the previous obstacle is lifted, so that one
    // reason at a time can explain the refusal.
    feed({});
    EXPECT_FALSE(try_standard_artifact(&obj));
    player->current_depth = 5;
    obj.number = 2;
    EXPECT_FALSE(try_standard_artifact(&obj));
    EXPECT_TRUE(finished());
    obj.number = 1;
    artifact_records[1].created = 1;
    EXPECT_FALSE(try_standard_artifact(&obj));
    artifact_records[1].created = 0;
    // Level 8 at depth 5 is 3 too deep, which makes the first roll one in 2 x 3 = 6. The fed 5 is
    // not 0, so the try ends there and the artifact's own chance is not rolled.
    artifact_records[1].level = 8;
    feed({5});
    EXPECT_FALSE(try_standard_artifact(&obj));
    int count = 0;
    // The ranges are numbered from the last feed, so index 0 is the depth roll and not a range of
    // an earlier call.
    EXPECT_EQ(fed_random_ranges(&count)[0], 6);
    EXPECT_TRUE(finished());
}

// Each artifact differs from the plain one in a single respect, so that a row shows one effect: a
// high cost raises the rating from 10 to 20, an activation fills the extra power, a cost of 0
// marks the object broken, and the light curse flag marks it cursed.
TEST_F(Generation, AnArtifactIsCopiedOntoItsObjectAndCountedMade) {
    player->current_depth = 12;
    artifact& plain = add_artifact(1, tval_boots, 2, 1, 10, false);
    plain.pval = 3;
    plain.ac = 7;
    plain.dice_count = 2;
    plain.dice_sides = 3;
    plain.to_a = 11;
    plain.to_h = -2;
    plain.to_d = 4;
    plain.weight = 44;
    artifact& dear = add_artifact(2, tval_boots, 2, 1, 1, false);
    dear.cost = 60000;
    dear.activation = 7;
    artifact& worthless = add_artifact(3, tval_boots, 2, 1, 1, false);
    worthless.cost = 0;
    artifact& cursed = add_artifact(4, tval_boots, 2, 1, 1, false);
    cursed.flags3 = obj3_LIGHT_CURSE;

    struct row {
        int artifact;
        int rating;
        uint8_t ident;
        uint8_t extra_kind, extra_index;
    };
    const row rows[] = {
        {1, 10, 0, 0, 0},
        {2, 20, 0, extra_power_activation, 7},
        {3, 10, ident_broken, 0, 0},
        {4, 10, ident_cursed, 0, 0},
    };
    for (const row& r : rows) {
        level_rating = 0;
        level_is_special = 0;
        object obj = prepared(k_boots);
        obj.artifact = static_cast<uint8_t>(r.artifact);  // preset, as a chosen drop
        // Good and great are both asked for, which leaves the power roll nothing to draw, and an
        // artifact already chosen takes neither artifact tries nor bonus draws.
        feed({});
        enchant_new_object(&obj, -1, true, true, true);
        EXPECT_TRUE(finished()) << r.artifact;
        EXPECT_EQ(artifact_records[r.artifact].created, 1u) << r.artifact;
        EXPECT_EQ(obj.found_depth, 12u);
        EXPECT_EQ(level_rating, r.rating) << r.artifact;
        EXPECT_EQ(level_is_special, 1);
        EXPECT_EQ(obj.ident, r.ident) << r.artifact;
        EXPECT_EQ(obj.extra_kind, r.extra_kind) << r.artifact;
        EXPECT_EQ(obj.extra_index, r.extra_index) << r.artifact;
    }
    // The figures are checked on a call with good and great switched off and the third argument
    // false: a preset artifact is copied all the same, whatever power the object gets.
    object obj = prepared(k_boots);
    obj.artifact = 1;
    enchant_new_object(&obj, 0, false, false, false);
    EXPECT_EQ(obj.pval, 3);
    EXPECT_EQ(obj.ac, 7);
    EXPECT_EQ(obj.dd, 2);
    EXPECT_EQ(obj.ds, 3);
    EXPECT_EQ(obj.to_a, 11);
    EXPECT_EQ(obj.to_h, -2);
    EXPECT_EQ(obj.to_d, 4);
    EXPECT_EQ(obj.weight, 44);
}

// The first range asked for is the special artifact chance. The expected figures fit 1000 less 6
// for each level up to 50: level 40 gives 1000 - 240 = 760, and levels 50 and 90 both give 700. A
// good request has 10 instead, whatever the rows' level.
TEST_F(Generation, SpecialArtifactChanceIsOneInTenForGoodOnEveryPassElseByLevel) {
    kind_records[k_chest].cost = 0;  // both come out at level 0 and are sent back two in three
    kind_records[k_chest].level = 0;
    // Junk does not count as a good kind, so alone it would leave the good row with nothing to
    // choose and end generation after a single draw. The chest gives that row a kind that can be
    // sent back.
    allocate_kinds({k_junk, k_chest});
    struct row {
        bool good;
        int level;
        int64_t chance;
    };
    const row rows[] = {{true, 40, 10}, {false, 40, 760}, {false, 50, 700}, {false, 90, 700}, {false, 0, 1000}};
    for (const row& r : rows) {
        generation_level = static_cast<int16_t>(r.level);
        // One pass that is sent back: no special artifact, the kind roll, then two in three.
        const values pass = r.level ? values{1, 24, 0, 99, 1} : values{1, 0, 99};
        feed(script({pass, pass}));
        object obj{};
        // The result is ignored on purpose: the script covers two passes only, and what is checked
        // is the ranges asked for on the way.
        generate_object(&obj, r.good, false, false);
        int count = 0;
        const int64_t* ranges = fed_random_ranges(&count);
        ASSERT_GE(count, 2) << r.level;
        EXPECT_EQ(ranges[0], r.chance) << r.good << " " << r.level;
        if (r.level) {
            // The second pass begins right after the draws of the first, so its chance sits at
            // index pass.size(). An equal range there shows that the chance is rolled anew with
            // the same odds and not only once per object. Level 0 is checked for its first range
            // alone.
            EXPECT_EQ(ranges[pass.size()], r.chance) << "second pass " << r.good << " " << r.level;
        }
        // The hook is a global too; left set, it would narrow the kinds of whatever is generated
        // next.
        EXPECT_EQ(kind_filter_hook, nullptr);
    }
}

TEST_F(Generation, SpecialArtifactsAreMadeOutrightFromTheirBaseKind) {
    allocate_kinds({k_potion});
    player->current_depth = 10;
    generation_level = 10;
    add_artifact(3, tval_amulet, 99, 1, 1, true);  // no kind is of this class and sub-kind
    add_artifact(2, tval_amulet, 3, 1, 1, true);   // the fixture amulet, kind level 20

    // The walk starts at the nameless kind's artifact, skips it and takes the next, whose kind
    // (level 20 at level 10) passes one in fifty.
    feed({0, 0, 0, 99, 99});
    object obj{};
    // Of the values fed above, the first 0 passes the special artifact chance, the next two serve
    // the walk and the one-in-fifty roll, and the two of 99 are the good and bad rolls, which are
    // taken even though the object is already an artifact.
    ASSERT_TRUE(generate_object(&obj, false, false, false));
    EXPECT_TRUE(finished());
    EXPECT_EQ(obj.kind, k_amulet);
    EXPECT_EQ(obj.artifact, 2);
    EXPECT_EQ(artifact_records[2].created, 1u);
    EXPECT_EQ(level_rating, 10 + 10);  // the artifact, and its kind ten levels out of depth
    // The nameless artifact has to be skipped silently: a failed kind lookup must not leave a
    // complaint in the player's log.
    for (int i = 0; i < count_logged_messages(); i++)
        EXPECT_EQ(std::string(get_logged_message_text(i)).find("No object"), std::string::npos);

    // Only the nameless one left: nothing, and nothing said.
    artifact_records[2].created = 1;
    object none{};
    // Called directly, the function takes only the draw for where the walk starts. The chance that
    // precedes it belongs to generate_object, which is why this script is one value shorter.
    feed({1});
    EXPECT_FALSE(try_special_artifact(&none));
    EXPECT_TRUE(finished());
    EXPECT_EQ(none.kind, 0);
    EXPECT_EQ(count_logged_messages(), 0);

    // Never in the town.
    artifact_records[2].created = 0;
    // Artifact 2 is free again at this point, so the depth of 0 is the one thing left that can
    // refuse it, and it does so before the walk draws its start.
    player->current_depth = 0;
    feed({});
    EXPECT_FALSE(try_special_artifact(&none));
    EXPECT_TRUE(finished());
}

// The two leading 99s leave the power at average. For arrows each 0 after them adds one side and
// another value ends the growth: 0, 0, 5 take 4 sides to 6. A sword passes one roll to grow at all
// and a second for how much: 5 x 4 / 3 = 6 or 5 x 3 / 2 = 7, rounded down. At 200 sides the larger
// step would be 300, which no longer fits the byte, hence the limit of 255.
TEST_F(Generation, DiceGrowByStepsAndNeverPast255) {
    struct row {
        const char* what;
        int kind;
        int sides;  // the object's before growth
        values draws;
        int want;
    };
    const row rows[] = {
        {"arrow, no growth", k_arrow, 4, {99, 99, 7}, 4},
        {"arrow, two steps", k_arrow, 4, {99, 99, 0, 0, 5}, 6},
        {"arrow, three steps", k_arrow, 4, {99, 99, 0, 0, 0}, 7},
        {"arrow at the top", k_arrow, 254, {99, 99, 0, 0, 0}, 255},
        {"sword, four thirds", k_sword, 5, {99, 99, 0, 6}, 6},
        {"sword, three halves", k_sword, 5, {99, 99, 0, 0}, 7},
        {"sword, none", k_sword, 5, {99, 99, 53}, 5},
        {"sword at the top", k_sword, 200, {99, 99, 0, 0}, 255},
    };
    for (const row& r : rows) {
        object obj = prepared(r.kind);
        // Overwritten after prepared(), so the object's own dice and not those of its kind are the
        // starting point.
        obj.ds = static_cast<uint8_t>(r.sides);
        feed(r.draws);
        enchant_new_object(&obj, 0, true, false, false);
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.ds, r.want) << r.what;
    }
    int count = 0;
    object sword = prepared(k_sword);  // 2d5: one in 6 x 3 x 3, then one in 4 x 7 / 4
    feed({99, 99, 0, 0});
    enchant_new_object(&sword, 0, true, false, false);
    // Ranges 0 and 1 belong to the good and bad rolls; the growth rolls start at index 2.
    const int64_t* ranges = fed_random_ranges(&count);
    EXPECT_EQ(ranges[2], 54);
    EXPECT_EQ(ranges[3], 7);
}

// The first draw decides on a boost (0 boosts, 1 does not), a boost takes one more for its size,
// and the last picks among the types that fit. The picks fit a weight of 100 for each type:
// unboosted, 0 to 99 is ego 1 and 100 to 199 is ego 5. The walk goes by level and not by number,
// so once the level 60 type is in reach it stands last, and 299 of 300 finds ego 3 behind ego 5.
TEST_F(Generation, EgoRollByLevelAndSignWithADeepBoost) {
    generation_level = 10;
    add_ego(1, tval_sword, 0, 10, 5);
    add_ego(2, tval_sword, 0, 10, 5, true);
    add_ego(3, tval_sword, 0, 10, 60);
    add_ego(4, tval_sword, 20, 30, 1);  // not this sword's sub-kind
    // The first slot takes boots of sub-kinds up to 99 and the second only swords of sub-kind 8,
    // so one record serves two classes with separate limits.
    ego_item& second_slot = add_ego(5, tval_boots, 0, 99, 7);
    second_slot.tval[1] = tval_sword;
    second_slot.min_sval[1] = second_slot.max_sval[1] = 8;
    allocate_egos({1, 2, 3, 4, 5});

    struct row {
        const char* what;
        int power;
        values draws;
        int result, ego;
    };
    const row rows[] = {
        {"good: the first fitting", 2, {1, 99}, 2, 1},
        {"good: the second slot", 2, {1, 150}, 2, 5},
        {"bad: only cursed types", -2, {1, 0}, -2, 2},
        {"boosted past the deep one", 2, {0, 0, 299}, 2, 3},
        {"boosted a little", 2, {0, 127, 199}, 2, 5},
    };
    for (const row& r : rows) {
        object obj = prepared(k_sword);
        feed(r.draws);
        EXPECT_EQ(roll_ego_type(&obj, r.power), r.result) << r.what;
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.ego, r.ego) << r.what;
    }
    // Nothing fits boots at this level but the second-slot ego's own class.
    object boots = prepared(k_boots);
    feed({1});
    EXPECT_EQ(roll_ego_type(&boots, 2), 2);
    EXPECT_EQ(boots.ego, 5);
    object robe = prepared(k_robe);
    // Only the boost roll is fed: with no type for a robe there is nothing to weigh, so no pick is
    // drawn and the result is 0, which tells the caller that the object has no ego.
    feed({1});
    EXPECT_EQ(roll_ego_type(&robe, 2), 0);
    EXPECT_TRUE(finished());
    // An ego item or an artifact has none; at level 0 there is no boost to roll.
    object taken = prepared(k_sword);
    taken.artifact = 1;
    feed({});
    EXPECT_EQ(roll_ego_type(&taken, 2), 0);
    generation_level = 0;
    object shallow = prepared(k_boots);
    EXPECT_EQ(roll_ego_type(&shallow, 2), 0);
    EXPECT_TRUE(finished());
}

// A limit above 128 turns the addition round: 128 adds up to 128, while 129 takes away up to 129 -
// 128 = 1. Such a single outcome takes no draw, so the scripts have no value for it.
TEST_F(Generation, AnEgoAddsItsPowerBonusesCurseAndRating) {
    ego_item& keen = add_ego(6, tval_sword, 0, 10, 0);
    keen.max_to_h = 128;  // adds 1..128
    keen.max_to_d = 129;  // takes away exactly 1
    keen.max_pval = 3;
    keen.xtra = extra_power_high_resist;
    keen.rating = 15;
    allocate_egos({6});

    // Great: no dice growth, the ego, weapon bonuses of 1 and 1, the resistance, the limits,
    // and the odd to-hit made even.
    object obj = prepared(k_sword);
    // In the last group 5 is the index of the resistance, 127 adds 128 to the to-hit, 2 gives a
    // pval of 3, and the final 0 lets the odd 1 + 128 = 129 become 130. The to-dam ends at 0,
    // which is even and takes no such draw.
    feed(script({{1, 0}, {0}, z, {0}, z, z, z, {5, 127, 2, 0}}));
    enchant_new_object(&obj, 0, true, true, true);
    EXPECT_TRUE(finished());
    EXPECT_EQ(obj.ego, 6);
    EXPECT_EQ(obj.to_h, 1 + 128 + 1);
    EXPECT_EQ(obj.to_d, 1 - 1);
    EXPECT_EQ(obj.pval, 3);
    EXPECT_EQ(obj.extra_kind, extra_power_high_resist);
    EXPECT_EQ(obj.extra_index, 5);
    EXPECT_EQ(level_rating, 15);
    EXPECT_EQ(obj.ident & (ident_cursed | ident_broken), 0);

    // A cursed type at power -2: the bonuses turn against the wielder, the to-dam doubled.
    ego_item& grim = add_ego(7, tval_sword, 0, 10, 0, true);
    // The cost of 0 goes with the broken mark checked below, as it does for the worthless
    // artifact.
    grim.cost = 0;
    allocate_egos({6, 7});
    object bad = prepared(k_sword);
    // Not good, bad twice; no dice growth; the cursed type; bonuses of 1, 1, 0, 0.
    feed(script({{99, 0, 0}, {1, 0}, {0}, z, {0}, z, z, z}));
    // Keen is in the table as well, but a bad sword may only take a cursed type. To-hit becomes
    // -(1 + 0) = -1 and to-dam -(1 + 0) x 2 = -2; the odd -1 is left as it is, without a draw to
    // make it even.
    enchant_new_object(&bad, 0, true, false, false);
    EXPECT_TRUE(finished());
    EXPECT_EQ(bad.ego, 7);
    EXPECT_EQ(bad.to_h, -1);
    EXPECT_EQ(bad.to_d, -2);
    EXPECT_TRUE(has_bits(bad, ident_cursed | ident_broken));
}

// The draws are the small to-hit, the small to-dam, the large to-hit and the large to-dam, and all
// four are taken even at power 1 or -1, where the large ones are dropped. The great sword has 1 +
// 7 = 8 and 1 + 0 = 1. Good arrows halve their bonuses rounding up, 5 to 3 and 3 to 2, but bad
// ones keep the full -5 and -3. Only the very bad digger takes a further draw, for its pval.
TEST_F(Generation, WeaponBonusesByPowerAndClass) {
    struct row {
        const char* what;
        int kind, power;
        values draws;
        int to_h, to_d, pval;
        bool cursed;
    };
    const row rows[] = {
        {"good sword", k_sword, 1, script({{4}, z, {2}, z, high, z}), 5, 3, 0, false},
        {"great sword", k_sword, 2, script({{0}, z, {0}, z, high, z}), 8, 1, 0, false},
        {"bad sword", k_sword, -1, script({{0}, z, {2}, z, high, z}), -1, -3, 0, true},
        {"very bad sword: to-dam doubled", k_sword, -2, script({{0}, z, {0}, z, high, z}), -8, -2, 0, true},
        {"good arrows keep the larger half", k_arrow, 1, script({{4}, z, {2}, z, z, z}), 3, 2, 0, false},
        {"bad arrows keep all", k_arrow, -1, script({{4}, z, {2}, z, z, z}), -5, -3, 0, true},
        {"bad digger: pval turned", k_digger, -1, script({{0}, z, {0}, z, z, z}), -1, -1, -1, true},
        {"very bad digger", k_digger, -2, script({{0}, z, {0}, z, z, z, {4}}), -1, -1, -10, true},
    };
    for (const row& r : rows) {
        object obj = prepared(r.kind);
        feed(r.draws);
        // Called past the power roll, so the scripts start with the bonuses and the power is
        // exactly the row's.
        enchant_weapon_bonuses(&obj, 0, r.power);
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.to_h, r.to_h) << r.what;
        EXPECT_EQ(obj.to_d, r.to_d) << r.what;
        EXPECT_EQ(obj.pval, r.kind == k_digger ? r.pval : 0) << r.what;
        EXPECT_EQ(has_bits(obj, ident_cursed), r.cursed) << r.what;
    }
}

TEST_F(Generation, FeatherweightArmourAndTheForgeWeapon) {
    // The kind is changed before prepared() builds the robe from it. The ego then takes the weight
    // from 30 down to 20 and lifts the ac from 4 to 9.
    kind_records[k_robe].weight = 30;
    kind_records[k_robe].ac = 4;
    add_ego(ego_featherweight, tval_soft_armour, 0, 99, 0);
    add_ego(ego_forge_weapon, tval_sword, 0, 49, 0);
    allocate_egos({ego_featherweight, ego_forge_weapon});

    object robe = prepared(k_robe);
    feed(script({{0, 0}, z, z}));  // the ego, then a1 = 1, a2 = 0
    enchant_new_object(&robe, 0, true, true, true);
    EXPECT_TRUE(finished());
    EXPECT_EQ(robe.ego, ego_featherweight);
    EXPECT_EQ(robe.weight, 20);
    EXPECT_EQ(robe.ac, 9);
    EXPECT_EQ(robe.to_a, 1);

    // The dagger throws well and is balanced first; the forge's activation takes that place.
    // Its odd bonuses of 1 are made even.
    object dagger = prepared(k_dagger);
    feed(script({{1, 0}, {0}, z, {0}, z, z, z, {0}, {0, 0}}));
    enchant_new_object(&dagger, 0, true, true, true);
    EXPECT_TRUE(finished());
    EXPECT_EQ(dagger.ego, ego_forge_weapon);
    EXPECT_EQ(dagger.dd, 2);
    EXPECT_EQ(dagger.weight, 30);
    EXPECT_EQ(dagger.extra_kind, extra_power_activation);
    EXPECT_EQ(dagger.extra_index, forge_weapon_activation);
    EXPECT_EQ(dagger.to_h, 2);
    EXPECT_EQ(dagger.to_d, 2);
}

// After the power and dice growth draws comes one roll of nine: below 2 balances a plain weapon,
// below 4 an ego one. So 1 and 3 pass while 2 and 4 fail. The closing 3, 3 of the ego rows are the
// rolls that could make the to-hit and to-dam of 1 even; both fail.
TEST_F(Generation, ThrowingWeaponsGetBalanceTwoInNineOrFourInNineAsEgos) {
    struct row {
        const char* what;
        bool great;
        values draws;
        bool balanced;
    };
    add_ego(5, tval_sword, 0, 10, 0);
    // This ego brings no extra power of its own, so the place that the balance needs is still
    // free.
    allocate_egos({5});
    const row rows[] = {
        {"plain, 1 of 9", false, {99, 99, 1, 1}, true},
        {"plain, 2 of 9", false, {99, 99, 1, 2}, false},
        {"ego, 3 of 9", true, script({{1, 0}, {0}, z, {0}, z, z, z, {3}, {3, 3}}), true},
        {"ego, 4 of 9", true, script({{1, 0}, {0}, z, {0}, z, z, z, {4}, {3, 3}}), false},
    };
    for (const row& r : rows) {
        object obj = prepared(k_dagger);
        feed(r.draws);
        enchant_new_object(&obj, 0, true, r.great, r.great);
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.extra_kind == extra_power_weapon_quality && obj.extra_index == 0, r.balanced) << r.what;
    }
}

// The last pair is the fallback: a sub-kind without an entry still gets the activation kind, but
// with index 0. The sub-kind is changed on the kind record, so it has to be set before prepared().
TEST_F(Generation, DragonScaleMailActivatesBySubKindAndRatesTwenty) {
    const int table[][2] = {{1, 202},  {2, 200},  {3, 201},  {4, 204},  {5, 203},  {6, 205}, {10, 211},
                            {12, 209}, {14, 206}, {16, 207}, {18, 208}, {20, 210}, {30, 212}, {7, 0}};
    for (const auto& [sval, activation] : table) {
        kind_records[k_dragon_mail].sval = static_cast<uint8_t>(sval);
        object obj = prepared(k_dragon_mail);
        feed({99, 99});
        enchant_new_object(&obj, 0, true, false, false);
        EXPECT_TRUE(finished()) << sval;
        EXPECT_EQ(obj.extra_kind, extra_power_activation) << sval;
        EXPECT_EQ(obj.extra_index, activation) << sval;
    }
    // The rating adds up from object to object and is not reset in the loop, so 0 here speaks for
    // all the rows at once, and the 20 below can only come from the good mail.
    EXPECT_EQ(level_rating, 0);  // average mail has no bonuses rolled
    object good = prepared(k_dragon_mail);
    // 0 makes it good and 99 keeps it from being great. The armour bonus is then 1 + 0; the last z
    // feeds the large bonus, which is drawn but not added at power 1.
    feed(script({{0, 99}, {0}, z, z}));
    enchant_new_object(&good, 0, true, false, false);
    EXPECT_TRUE(finished());
    EXPECT_EQ(good.to_a, 1);
    EXPECT_EQ(level_rating, 20);
}

// Some sub-kinds are bad whatever the power, such as rings 0, 2 and 3 and amulet 0; others follow
// its sign. The ones with only an activation, amulets 9 and 15, take no draws and stay uncursed
// even at power -1. Ring 5 is left untouched.
TEST_F(Generation, JewelleryByKind) {
    struct row {
        uint8_t tval, sval;
        int power;
        values draws;
        int pval, to_a, to_h, to_d;
        bool cursed;
        uint8_t extra_kind, extra_index;
        int rating;
    };
    const uint8_t ring = tval_ring, amulet = tval_amulet, act = extra_power_activation;
    // For ring 15 the to-armour is 5 + 3 + 7 = 15, from a draw of 2 and a high bonus. Ring 30
    // draws to-dam before to-hit: 2 and high give 10, 0 and z give 5. Ring 31 starts at 1 + 4 = 5
    // and gains 1 for each further draw below 50, so 0 and 49 make it 7 and 50 stops it. Ring 40
    // draws the sort of power first and its index second.
    const row rows[] = {
        {ring, 0, 0, script({high, z}), -1, -12, 0, 0, true, 0, 0, 0},
        {ring, 2, 1, high, -4, 0, 0, 0, true, 0, 0, 0},
        {ring, 3, 1, z, -1, 0, 0, 0, true, 0, 0, 0},
        {ring, 15, 1, script({{2}, high}), 0, 15, 0, 0, false, act, 221, 0},
        {ring, 16, 1, script({{4}, z}), 0, 10, 0, 0, false, 0, 0, 0},
        {ring, 16, -1, script({{4}, high}), 0, -17, 0, 0, true, 0, 0, 0},
        {ring, 17, 1, script({{0}, z}), 0, 6, 0, 0, false, act, 220, 0},
        {ring, 18, 1, script({{0}, z}), 0, 6, 0, 0, false, act, 222, 0},
        {ring, 19, 1, script({{0}, z}), 0, 6, 0, 0, false, act, 223, 0},
        {ring, 23, 1, high, 4, 0, 0, 0, false, 0, 0, 0},
        {ring, 24, -1, z, -1, 0, 0, 0, true, 0, 0, 0},
        {ring, 26, 1, z, 1, 0, 0, 0, false, 0, 0, 0},
        {ring, 27, -1, high, -4, 0, 0, 0, true, 0, 0, 0},
        {ring, 28, 1, script({{4}, high}), 0, 0, 18, 0, false, 0, 0, 0},
        {ring, 29, -1, script({{4}, z}), 0, 0, 0, -11, true, 0, 0, 0},
        {ring, 30, 1, script({{2}, high, {0}, z}), 0, 0, 5, 10, false, 0, 0, 0},
        {ring, 30, -1, script({{2}, z, {1}, z}), 0, 0, -6, -7, true, 0, 0, 0},
        {ring, 31, 1, script({{4}, z, {0, 49, 50}}), 7, 0, 0, 0, false, 0, 0, 25},
        {ring, 31, -1, script({{0}, z, {99}}), -1, 0, 0, 0, true, 0, 0, 0},
        {ring, 40, 1, script({{2}, z, {1, 11}}), 3, 0, 0, 0, false, extra_power_high_resist, 11, 25},
        {ring, 40, 1, script({{0}, high, {0, 7}}), 4, 0, 0, 0, false, extra_power_ability, 7, 25},
        {ring, 41, 1, script({{1}, z, {1}, z, {0}, high}), 2, 0, 7, 5, false, 0, 0, 25},
        {amulet, 0, 1, script({{4}, z, {0}, high}), -5, -4, 0, 0, true, 0, 0, 0},
        {amulet, 2, 1, high, 4, 0, 0, 0, false, 0, 0, 0},
        {amulet, 5, 1, high, 4, 0, 0, 0, false, 0, 0, 0},
        {amulet, 6, -1, z, -1, 0, 0, 0, true, 0, 0, 0},
        {amulet, 7, 1, z, 1, 0, 0, 0, false, 0, 0, 0},
        {amulet, 8, 1, script({{4}, z, {1}, high}), 5, 5, 0, 0, false, 0, 0, 20},
        {amulet, 9, 1, {}, 0, 0, 0, 0, false, act, 224, 0},
        {amulet, 15, -1, {}, 0, 0, 0, 0, false, act, 225, 0},
        {ring, 5, -1, {}, 0, 0, 0, 0, false, 0, 0, 0},
    };
    for (const row& r : rows) {
        const std::string what = std::to_string(r.tval) + ":" + std::to_string(r.sval) + " power " +
                                 std::to_string(r.power);
        // Reset for each row, because the rating accumulates and the rows name what a single piece
        // adds. Bad pieces add nothing, as ring 31 at power -1 shows.
        level_rating = 0;
        object obj{};
        // One kind serves for amulets too: what the rows vary is the class and sub-kind on the
        // object itself.
        obj.kind = k_ring;
        obj.tval = r.tval;
        obj.sval = r.sval;
        obj.number = 1;
        feed(r.draws);
        enchant_jewellery(&obj, 0, r.power);
        EXPECT_TRUE(finished()) << what;
        EXPECT_EQ(obj.pval, r.pval) << what;
        EXPECT_EQ(obj.to_a, r.to_a) << what;
        EXPECT_EQ(obj.to_h, r.to_h) << what;
        EXPECT_EQ(obj.to_d, r.to_d) << what;
        // A bad ring or amulet is marked both cursed and broken.
        EXPECT_EQ(obj.ident, r.cursed ? ident_cursed | ident_broken : 0) << what;
        EXPECT_EQ(obj.extra_kind, r.extra_kind) << what;
        EXPECT_EQ(obj.extra_index, r.extra_index) << what;
        EXPECT_EQ(level_rating, r.rating) << what;
    }
}

TEST_F(Generation, AverageRingsAndAmuletsTurnBadHalfTheTimeEvenForARequiredClass) {
    required_tval = tval_ring;
    kind_records[k_ring].sval = 26;  // a stat ring
    object kept = prepared(k_ring);
    // 15 is not good and 0 would be bad but for the required class. The third draw is the
    // jewellery's own and ignores that protection: 50 stays average, while 49, in the second
    // script, turns the ring bad and its pval from 1 to -1.
    feed(script({{15, 0, 50}, z}));  // not good, not bad (a required class), stays average
    enchant_new_object(&kept, 0, true, false, false);
    EXPECT_TRUE(finished());
    EXPECT_EQ(kept.pval, 1);
    EXPECT_EQ(kept.ident & ident_cursed, 0);
    object turned = prepared(k_ring);
    feed(script({{15, 0, 49}, z}));
    enchant_new_object(&turned, 0, true, false, false);
    EXPECT_TRUE(finished());
    EXPECT_EQ(turned.pval, -1);
    EXPECT_TRUE(has_bits(turned, ident_cursed | ident_broken));
}

// Each chest die counts its draw plus 1. Four 8s are 36, so level 30 gives 30 - 36 + 20 = 14, and
// level 0 gives -16, raised to 5. Four 0s give 30 - 4 + 20 = 46, past the level, so one more draw
// sets 30 + 1 + 2 = 33. At level 120 the same path gives 124, cut to 99. Staffs and wands get half
// the kind's pval plus 1 plus the draw: 7 / 2 + 1 + 3 = 7. The rest keep the kind's pval undrawn.
TEST_F(Generation, ChestsChargesLightsAndRods) {
    struct row {
        const char* what;
        int kind;
        int kind_level, kind_pval, sval;
        values draws;
        int pval;
    };
    const row rows[] = {
        {"chest, level less the dice plus 20", k_chest, 30, 0, 1, {8, 8, 8, 8}, 14},
        {"chest past its level", k_chest, 30, 0, 1, {0, 0, 0, 0, 2}, 33},
        {"chest at the floor", k_chest, 0, 0, 1, {8, 8, 8, 8}, 5},
        {"chest at the ceiling", k_chest, 120, 0, 1, {1, 1, 1, 1, 3}, 99},
        {"torch", k_torch, 1, 1000, 0, {499}, 500},
        {"lantern", k_torch, 1, 7500, 1, {0}, 1},
        {"lamp of another sort", k_torch, 1, 7500, 2, {}, 7500},
        {"staff", k_staff, 10, 10, 7, {4}, 10},
        {"staff, fewest", k_staff, 10, 10, 7, {0}, 6},
        {"wand", k_wand, 10, 7, 3, {3}, 7},
        {"rod", k_rod, 30, 25, 2, {}, 25},
        {"scroll", k_scroll, 5, 3, 9, {}, 3},
    };
    for (const row& r : rows) {
        // A reference into the table, so the level, pval and sub-kind set here are what prepared()
        // and the rules see. The torch and the lantern share one kind and differ only by sub-kind,
        // which decides between a drawn and a fixed pval.
        object_kind& kind = kind_records[r.kind];
        kind.level = static_cast<uint8_t>(r.kind_level);
        kind.pval = static_cast<int16_t>(r.kind_pval);
        kind.sval = static_cast<uint8_t>(r.sval);
        object obj = prepared(r.kind);
        feed(r.draws);
        enchant_misc_object(&obj);
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.pval, r.pval) << r.what;
    }
}

// Each die counts its draw plus 1: six 6s make 42 spikes, and the arrows add 28 + 3 = 31. The draw
// before the arrows' dice, and the first one of a dagger or sword, is the dice growth failing. A
// dagger then fails its balance roll on 8, and the next value decides on a few (0) or one (1).
// Cheap food rolls for a few, dear food and potions take no draw.
TEST_F(Generation, QuantitiesByClass) {
    // At level 0 there would be no boost roll, and the shared opening of the scripts would be one
    // value too long.
    generation_level = 1;
    // The kind roll for one kind at level 1: no special artifact, no boost, the entry, no
    // second draw; then an average object.
    const values chosen = {1, 1, 0, 99, 99, 99};
    struct row {
        const char* what;
        int kind;
        int32_t cost;
        values draws;
        int number;
    };
    const row rows[] = {
        {"spikes", k_spike, 1, script({chosen, {6, 6, 6, 6, 6, 6}}), 42},
        {"arrows", k_arrow, 1, script({chosen, {7}, {0, 1, 2, 3, 4, 5, 6, 0, 0, 0}}), 31},
        {"throwing dagger, a few", k_dagger, 30, script({chosen, {1, 8, 0, 1, 0}}), 3},
        {"throwing dagger, one", k_dagger, 30, script({chosen, {1, 8, 1}}), 1},
        {"sword", k_sword, 300, script({chosen, {53}}), 1},
        {"cheap food, a few", k_food, 3, script({chosen, {0, 2, 2}}), 6},
        {"cheap food, one", k_food, 3, script({chosen, {1}}), 1},
        {"dear food", k_food, 150, chosen, 1},
        {"potion", k_potion, 20, chosen, 1},
    };
    for (const row& r : rows) {
        kind_records[r.kind].level = 1;
        kind_records[r.kind].cost = r.cost;
        allocate_kinds({r.kind});
        object obj{};
        feed(r.draws);
        ASSERT_TRUE(generate_object(&obj, false, false, false)) << r.what;
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.kind, r.kind) << r.what;
        EXPECT_EQ(obj.number, r.number) << r.what;
    }
    // An artifact throwing weapon stays single: power 2 by chance and the one try succeeds.
    player->current_depth = 1;
    add_artifact(1, tval_sword, 4, 1, 1, false);
    allocate_kinds({k_dagger});
    object art{};
    // The last two zeros make the object good and then great. The artifact's chance of one in one
    // takes no draw, and neither do the quantity dice, since the artifact is settled before the
    // number is.
    feed({1, 1, 0, 99, 0, 0});
    ASSERT_TRUE(generate_object(&art, false, false, false));
    EXPECT_TRUE(finished());
    EXPECT_EQ(art.artifact, 1);
    EXPECT_EQ(art.number, 1);
}

TEST_F(Generation, ShallowCheapKindsAreSentBackAndChestContentsRunDeep) {
    generation_level = 40;
    kind_records[k_potion].level = 5;  // below 40 / 4, and cheaper than 40 - 20
    kind_records[k_potion].cost = 10;
    allocate_kinds({k_potion});
    object obj{};
    // The kind, one in three sends it back; the kind again, kept.
    feed({1, 24, 0, 99, 0, 1, 24, 0, 99, 1, 99, 99});
    ASSERT_TRUE(generate_object(&obj, false, false, false));
    EXPECT_TRUE(finished());
    kind_records[k_potion].cost = 20;  // no longer cheaper than 40 - 20: kept at once
    object kept{};
    // Compared with the script above, the value after the first 99 is missing: a kind that costs
    // enough is not even rolled for being sent back.
    feed({1, 24, 0, 99, 99, 99});
    ASSERT_TRUE(generate_object(&kept, false, false, false));
    EXPECT_TRUE(finished());

    // Chest contents at level 40: a kind of level 21 + random_below (10) or deeper, else one
    // in ten.
    required_tval = tval_chest;
    kind_records[k_chest].level = 25;
    allocate_kinds({k_chest});
    object chest{};
    // The kind roll for chest contents always draws three times. 4 of 10 asks for level 26:
    // sent back, the one in ten refused; 3 of 10 asks for 25: kept. Then average, the state.
    feed({1, 24, 0, 0, 0, 0, 4, 1, 1, 24, 0, 0, 0, 0, 3, 99, 99, 0, 0, 0, 0, 0});
    // The five closing zeros of the script are the chest's state: four dice of 1 give 25 - 4 + 20
    // = 41, which is past level 25 and so calls for the extra draw.
    ASSERT_TRUE(generate_object(&chest, false, false, false));
    EXPECT_TRUE(finished());
    EXPECT_EQ(chest.kind, k_chest);
}

TEST_F(Generation, OutOfDepthFindsRaiseTheRatingAndShowWithCheatPeak) {
    options->option_values[opt_cheat_peak] = 1;
    generation_level = 1;
    kind_records[k_potion].level = 1;
    allocate_kinds({k_potion});
    object obj{};
    feed({1, 1, 0, 99, 99, 99});
    ASSERT_TRUE(generate_object(&obj, false, false, false));
    // The potion's level equals generation_level and the rating still rises by 1, so the depth a
    // find is measured against is not generation_level.
    EXPECT_EQ(level_rating, 1);
    // rfind with position 0 looks at the start of the text only, so the check is on the report's
    // prefix and not on the rest of the line. The call result is printed as well, to show which
    // message came instead.
    EXPECT_EQ(message_or_none().rfind("Object (", 0), 0u) << message_or_none();

    // Broken finds raise nothing.
    kind_records[k_potion].cost = 0;
    // The earlier report is still in the log, so silence is shown by a count that does not change
    // and not by an empty log.
    const int shown = count_logged_messages();
    level_rating = 0;
    object broken{};
    feed({1, 1, 0, 99, 99, 99});
    ASSERT_TRUE(generate_object(&broken, false, false, false));
    EXPECT_EQ(level_rating, 0);
    EXPECT_EQ(count_logged_messages(), shown);

    // The three kinds of report, and silence without the option.
    object art = prepared(k_sword);
    art.artifact = 1;
    report_created_object(&art);
    EXPECT_EQ(message_or_none().rfind("Artifact (", 0), 0u) << message_or_none();
    object ego = prepared(k_sword);
    ego.ego = 1;
    report_created_object(&ego);
    EXPECT_EQ(message_or_none().rfind("Ego-item (", 0), 0u) << message_or_none();
    options->option_values[opt_cheat_peak] = 0;
    const int before = count_logged_messages();
    report_created_object(&art);
    EXPECT_EQ(count_logged_messages(), before);
}

// Each row gets a single draw, the special artifact chance. With nothing left after filtering,
// generation has to give up there; trying again would never end, since the table cannot change
// between passes.
TEST_F(Generation, NothingToChooseFailsAtOnceAndLeavesTheTableUnfiltered) {
    struct row {
        const char* what;
        bool good;
        uint8_t required;
        // An initializer_list only points at its elements, which here live as long as the rows
        // array. A row copied to somewhere that outlasts it would be left with a dangling list.
        std::initializer_list<int> kinds;
    };
    // Worthless teeth are the one ring in the third row, and the potion is of the wrong class, so
    // neither can satisfy the request.
    kind_records[k_ring_teeth].cost = 0;
    for (int k : {k_junk, k_potion, k_ring_teeth}) kind_records[k].level = 0;  // all within reach
    const row rows[] = {
        {"empty table", false, 0, {}},
        {"no good kind", true, 0, {k_junk, k_potion}},
        {"no kind of the class worth anything", false, tval_ring, {k_ring_teeth, k_potion}},
    };
    for (const row& r : rows) {
        allocate_kinds(r.kinds);
        required_tval = r.required;
        object obj{};
        feed({1});
        EXPECT_FALSE(generate_object(&obj, r.good, false, true)) << r.what;
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.kind, 0) << r.what;
        EXPECT_EQ(kind_filter_hook, nullptr) << r.what;
        // The filter works by writing hooked_chance. It has to be back at base_chance even after a
        // failure, or later choices would go on missing the kinds filtered out here.
        for (const alloc_entry& e : kind_entries) EXPECT_EQ(e.hooked_chance, e.base_chance) << r.what;
    }
}

// The draws are the level, the roll for a bonus (0 grants it), the bonus itself and last the
// amount. At level 0 neither the level nor the size of the bonus takes a draw. The amount rises by
// one for each step of the last draw: copper is 11 at 0 and 20 at 9.
TEST_F(Generation, GoldByLevelWithinTheTwelveCoinKinds) {
    struct row {
        const char* what;
        int level;
        values draws;
        int kind;
        int amount;
    };
    const row rows[] = {
        {"level 0: only a coin of level 1", 0, {1, 9}, k_copper, 20},
        {"level 0 with the bonus", 0, {0, 0}, k_copper, 11},
        {"level 40", 40, {19, 1, 0}, k_copper + 8, 151},
        {"past the worthless coin", 10, {0, 1, 19}, k_copper + 2, 40},
        {"deepest: the twelfth, not the thirteenth", 127, {63, 0, 126, 0}, k_coin_last, 326},
    };
    for (const row& r : rows) {
        generation_level = static_cast<int16_t>(r.level);
        object obj{};
        feed(r.draws);
        ASSERT_TRUE(generate_gold(&obj)) << r.what;
        EXPECT_TRUE(finished()) << r.what;
        EXPECT_EQ(obj.kind, r.kind) << r.what;
        EXPECT_EQ(obj.pval, r.amount) << r.what;
    }
    // A forced coin takes no level roll.
    forced_coin_kind = k_copper + 4;
    object forced{};
    feed({49});
    ASSERT_TRUE(generate_gold(&forced));
    EXPECT_TRUE(finished());
    EXPECT_EQ(forced.pval, 100);
    // The forced kind stays in force until cleared; the calls below would otherwise get the same
    // coin without a level roll.
    forced_coin_kind = 0;
    // The walk stops at the first deeper coin, even when a shallower one follows.
    kind_records[k_copper + 5].level = 2;
    generation_level = 10;
    object first_deeper{};
    feed({0, 1, 0});
    ASSERT_TRUE(generate_gold(&first_deeper));
    EXPECT_EQ(first_deeper.kind, k_copper + 2);
    // The walk stops at a kind of another class.
    kind_records[k_copper + 2].tval = tval_junk;
    // The same script gave the coin at k_copper + 8 in the rows above. Now the walk ends before
    // the changed kind, and the last coin passed is taken. The changes to the table pile up from
    // here on, so the order of these cases matters.
    generation_level = 40;
    object stopped{};
    feed({19, 1, 0});
    ASSERT_TRUE(generate_gold(&stopped));
    EXPECT_EQ(stopped.kind, k_copper + 1);
    // Without the first coin kind there is none.
    kind_records[k_copper].sval = 13;
    // The first coin is looked up by class and sub-kind, and giving it another sub-kind hides it
    // although its record is still there. The failure comes before a draw and leaves the object
    // empty.
    object none{};
    feed({});
    EXPECT_FALSE(generate_gold(&none));
    EXPECT_TRUE(finished());
    EXPECT_EQ(none.kind, 0);
}

// Four draws are taken: rounding the mean, rounding the spread, the size of the deviation, and its
// side (0 below, 99 above). For 10 at level 64 the spread is 10 / 4 = 2 with 2 of 4 to round up,
// and 3 is not below 2, so it stays 2. For 5 at level 100, 115 is below 116 and lifts the mean
// from 3 to 4, while 116 leaves it at 3.
TEST_F(Generation, LevelScaledBonusRoundsByChanceAndStaysWithinItsMaximum) {
    // 10 at level 64: mean 5, spread 2 with the half quarter rounded by chance.
    feed({0, 3, 0, 0});
    EXPECT_EQ(level_scaled_bonus(10, 64), 5);
    EXPECT_TRUE(finished());
    // 5 at level 100: 500 / 128 = 3 and 116 of 128 to round up; then far above, cut to 5.
    feed({115, 0, 32767, 99});
    EXPECT_EQ(level_scaled_bonus(5, 100), 5);
    EXPECT_TRUE(finished());
    feed({116, 0, 32767, 0});
    EXPECT_EQ(level_scaled_bonus(5, 100), 0);  // 3 - 7, never below 0
    EXPECT_TRUE(finished());
    feed(high);
    EXPECT_EQ(level_scaled_bonus(10, 200), 10);  // level 127 at most: 9, then far above, cut
    EXPECT_TRUE(finished());
}

}  // namespace

// Random artifacts on a small table of kinds, rule by rule with fed draws where a rule is
// checked draw by draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "objects/artifact_names.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/random_artifacts.h"

namespace {

// Builds random artifacts on a small private table of kinds and checks each stage: base choice,
// property and dice purchases, the pval stage, tidying, themes and drawbacks. The fixture points
// the global tables at its own vectors, and the stages then work on one shared record and on the
// global artifact_budget. A test prepares both, feeds draws or a seed, runs a stage, then reads
// back record and budget. Themes leave pending codes in the budget for the pval stage, so that
// order matters when stages are chained. Fed values are used up first; later draws come from the
// seeded generator.
constexpr int forge = first_invented_artifact;

class ArtifactForge : public ::testing::Test {
protected:
    // These members are the storage behind the globals during a test. SetUp points limits, the
    // kind and artifact tables and the player records at them, so they must not be resized or
    // replaced without setting the matching global again.
    limits_record sizes{};
    std::vector<object_kind> kinds;
    std::vector<artifact> records;
    p_class class_record{};
    p_magic magic_record{};

    // The previous globals, put back by TearDown. Without that they would point into a fixture
    // object that gtest destroys after each test.
    limits_record* saved_limits = nullptr;
    object_kind* saved_kinds = nullptr;
    artifact* saved_artifacts = nullptr;
    const p_class* saved_class = nullptr;
    const p_magic* saved_magic = nullptr;
    data_file_header saved_header{};

    void SetUp() override {
        saved_limits = limits;
        saved_kinds = object_kind_table;
        saved_artifacts = artifact_table;
        saved_class = player_class_record;
        saved_magic = player_magic_record;
        saved_header = data_file_headers[data_artifact];
        // Emptied after it is saved, so that the release in TearDown applies to names made during
        // the test and not to those of the saved header.
        data_file_headers[data_artifact] = {};
        kinds.assign(8, object_kind{});
        // Must be longer than forge, since art() indexes it without a check. The vectors are sized
        // here before data() is taken below, because growing them later would leave the global
        // pointers dangling.
        records.assign(250, artifact{});
        sizes.object_kind_count = 8;
        sizes.artifact_count = 250;
        limits = &sizes;
        object_kind_table = kinds.data();
        artifact_table = records.data();
        player_class_record = &class_record;
        player_magic_record = &magic_record;
        artifact_budget = {};
        random_quick_mode = 0;
        // A fixed seed makes the draws that no test feeds the same on each run.
        seed_random(11);
    }
    void TearDown() override {
        // Values a test fed but did not use up would otherwise be handed to the draws of the next
        // test.
        stop_feeding_random();
        // Must come before the header is restored: afterwards this entry holds the saved names
        // again, and those would be released instead.
        release_memory(data_file_headers[data_artifact].names);
        data_file_headers[data_artifact] = saved_header;
        limits = saved_limits;
        object_kind_table = saved_kinds;
        artifact_table = saved_artifacts;
        player_class_record = saved_class;
        player_magic_record = saved_magic;
        artifact_budget = {};
    }

    // Fills slot k as a kind that can serve as a base: a nonzero name marks it as named. Rarity 1
    // needs no chance draw, while rarity 2 adds one draw in 2. Values are narrowed to a byte, so
    // 255 is the highest rarity or level. Other fields keep what the slot held, and the reference
    // dies when kinds is reallocated.
    object_kind& kind(int k, int tval, int sval, int rarity = 1, int level = 0) {
        object_kind& kd = kinds[k];
        kd.name = 1;
        kd.tval = static_cast<uint8_t>(tval);
        kd.sval = static_cast<uint8_t>(sval);
        kd.alloc_rarity[0] = static_cast<uint8_t>(rarity);
        kd.alloc_level[0] = static_cast<uint8_t>(level);
        return kd;
    }
    // The one record the tests work on. Each call gives the same object, so references taken
    // before and after a reset are aliases.
    artifact& art() { return records[forge]; }
    // A record of the class with the budget given, as the base stage would leave it.
    artifact& ready(int tval, int budget, int sval = 1) {
        // Wipes the record and the whole budget, pending codes included, so nothing carries over
        // between table rows. The reference returned is the same record each time: results of one
        // call must be checked before the next.
        art() = artifact{};
        art().tval = static_cast<uint8_t>(tval);
        art().sval = static_cast<uint8_t>(sval);
        artifact_budget = {};
        // Both figures start equal, as they do after the base stage, where the first test finds
        // 2250 in each.
        artifact_budget.remaining = artifact_budget.capped = budget;
        artifact_budget.ceiling = 7750;
        return art();
    }

    static void feed(const std::vector<int64_t>& values) {
        feed_random_values(values.data(), static_cast<int>(values.size()));
    }
    // The upper bounds asked for by the fed draws, in draw order. Comparing them shows which
    // decision used which value, which the outcome alone may not.
    static std::vector<int64_t> ranges() {
        int count = 0;
        const int64_t* r = fed_random_ranges(&count);
        return std::vector<int64_t>(r, r + count);
    }
    // Succeeds when the fed values were all used up. It does not notice extra draws made after
    // them, since those come from the seeded generator.
    static ::testing::AssertionResult finished() {
        if (fed_random_values_left()) return ::testing::AssertionFailure() << fed_random_values_left() << " left";
        return ::testing::AssertionSuccess();
    }
};

// Concatenates draw lists in order, so a common opening sequence can be followed by the draws of
// one case.
std::vector<int64_t> joined(std::initializer_list<std::vector<int64_t>> parts) {
    std::vector<int64_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The fed draws pair up with the ranges checked below. R(8) gives 1, then 2, both rejected without
// a further draw; R(8) gives 3 and R(2) gives 1, a refusal; 3 again with R(2) giving 0 is
// accepted. Then R(5) gives 1 three times, each a step of 500, and 0 ends the steps.
TEST_F(ArtifactForge, TheBaseIsAnAllowedNamedKindTakenByItsAllocationChanceWithHalvedBonuses) {
    kind(1, tval_ring, 1);
    kind(2, tval_sword, 5).name = 0;  // unnamed: never a base
    object_kind& sword = kind(3, tval_sword, 30, 2, 20);
    sword.to_h = 5;
    sword.to_d = -3;
    sword.to_a = 7;
    sword.cost = 4999;
    sword.weight = 130;
    sword.dice_count = 2;
    sword.dice_sides = 5;
    sword.flags1 = obj1_SLAY_EVIL;
    art().name = 77;  // the name offset stays for the rebuild
    art().created = 1;
    // Ring, unnamed sword, the sword refused 1 in 2, the sword taken; three budget steps.
    feed({1, 2, 3, 1, 3, 0, 1, 1, 1, 0});
    ASSERT_TRUE(choose_artifact_base(forge));
    EXPECT_TRUE(finished());
    // The 2 after an 8 appears just for kind 3, whose rarity is 2. The ring and the unnamed sword
    // are turned down before their chance is drawn.
    EXPECT_EQ(ranges(), (std::vector<int64_t>{8, 8, 8, 2, 8, 2, 5, 5, 5, 5}));
    const artifact& a = art();
    EXPECT_EQ(a.tval, tval_sword);
    EXPECT_EQ(a.sval, 30);
    EXPECT_EQ(a.name, 77u);
    EXPECT_EQ(a.created, 0u);
    // Halving truncates toward zero: 5 gives 2, -3 gives -1 and 7 gives 3. The damage row would be
    // -2 if it rounded down.
    EXPECT_EQ(a.to_h, 2);
    EXPECT_EQ(a.to_d, -1);
    EXPECT_EQ(a.to_a, 3);
    EXPECT_EQ(a.weight, 130);
    EXPECT_EQ(a.dice_count, 2);
    EXPECT_EQ(a.dice_sides, 5);
    EXPECT_EQ(a.flags1, obj1_SLAY_EVIL);
    // The base stage adds the four ignore flags itself; the kind had none of them in flags3.
    EXPECT_EQ(a.flags3, obj3_IGNORE_ACID | obj3_IGNORE_ELEC | obj3_IGNORE_FIRE | obj3_IGNORE_COLD);
    // 1750 + 3 x 500 less the sword's 1000; the kind's cost of 4999 is not copied.
    EXPECT_EQ(artifact_budget.remaining, 2250);
    EXPECT_EQ(artifact_budget.capped, 2250);
    EXPECT_EQ(artifact_budget.ceiling, 7750);
    // Ten times the remaining budget of 2250.
    EXPECT_EQ(a.cost, 22500);
    // 2250 / 100 - 5, the same relation that the table of the next test shows where the kind's
    // level is 0.
    EXPECT_EQ(a.level, 17);
    EXPECT_EQ(a.rarity, 8);  // (3250 / 200) / 2
    EXPECT_EQ(a.activation, 0);
}

// Each row fixes the number of 500-point steps on top of 1750. Twelve steps reach 1750 + 6000 =
// 7750, the general ceiling, and the cloak row then comes down to its own ceiling of 4000. Armour
// 25 gets 2750 and ends at 2050, so the kind's own power takes 700. Where the kind has a cost of
// 50000, the record costs 10 x 4750 + 50000 = 97500.
TEST_F(ArtifactForge, BasePowerCapsLevelAndRarityByKind) {
    const struct {
        int tval, sval, rarity, level, cost, steps;
        int budget, ceiling, activation, art_level, art_rarity, art_cost;
    } cases[] = {
        {tval_dragon_armour, 30, 1, 0, 50000, 12, 4750, 7750, 212, 42, 38, 97500},
        {tval_dragon_armour, 1, 1, 0, 0, 0, 1500, 7750, 202, 10, 13, 15000},  // 500 raised to 1500
        {tval_dragon_armour, 20, 1, 0, 0, 0, 1500, 7750, 210, 10, 18, 15000},
        {tval_cloak, 1, 1, 0, 0, 12, 4000, 4000, 0, 35, 40, 40000},
        {tval_gloves, 1, 1, 0, 0, 12, 4000, 4000, 0, 35, 20, 40000},
        {tval_boots, 1, 1, 0, 0, 12, 6500, 6500, 0, 60, 37, 65000},
        {tval_helm, 1, 1, 0, 0, 12, 4500, 4500, 0, 40, 14, 45000},
        {tval_crown, 1, 1, 0, 0, 12, 5000, 5000, 0, 45, 16, 50000},
        {tval_shield, 10, 1, 0, 0, 12, 5000, 5000, 0, 45, 13, 50000},
        {tval_bow, 24, 1, 0, 0, 12, 5000, 5000, 0, 45, 28, 50000},
        {tval_hard_armour, 25, 1, 0, 0, 2, 2050, 7750, 0, 15, 6, 20500},
        {tval_soft_armour, 1, 4, 0, 0, 0, 1750, 7750, 0, 12, 3, 17500},  // rarity 1 raised to 3
        {tval_hafted, 4, 1, 60, 0, 0, 1500, 7750, 0, 50, 12, 15000},       // level from the kind
    };
    for (const auto& c : cases) {
        // Same size as before, so the vector keeps its storage and the global table pointer stays
        // valid.
        kinds.assign(8, object_kind{});
        object_kind& k = kind(1, c.tval, c.sval, c.rarity, c.level);
        k.cost = c.cost;
        // The 1 picks slot 1, the sole filled kind. A rarity above 1 adds an acceptance draw, for
        // which 0 means taken.
        std::vector<int64_t> rolls = {1};
        if (c.rarity > 1) rolls.push_back(0);
        for (int i = 0; i < c.steps; i++) rolls.push_back(1);
        // Twelve is the most steps there can be, so the loop then ends without a closing draw. A 0
        // fed in that case would be left over or be taken by something else.
        if (c.steps < 12) rolls.push_back(0);
        feed(rolls);
        const std::string what = std::to_string(c.tval) + ":" + std::to_string(c.sval);
        ASSERT_TRUE(choose_artifact_base(forge)) << what;
        EXPECT_TRUE(finished()) << what;
        EXPECT_EQ(artifact_budget.remaining, c.budget) << what;
        EXPECT_EQ(artifact_budget.ceiling, c.ceiling) << what;
        EXPECT_EQ(art().activation, c.activation) << what;
        EXPECT_EQ(art().level, c.art_level) << what;
        EXPECT_EQ(art().rarity, c.art_rarity) << what;
        EXPECT_EQ(art().cost, c.art_cost) << what;
    }
}

// Checks that the search for a base terminates when nearly every kind is refused, and that a
// failed build clears what an earlier success left in the record.
TEST_F(ArtifactForge, TheBaseDrawEndsAndWithoutAnyBaseTheRecordStaysEmpty) {
    // One possible base among a thousand kinds, taken 1 in 333: the draw ends either way.
    sizes.object_kind_count = 1000;
    kinds.assign(1000, object_kind{});
    // Growing from 8 to 1000 kinds reallocates the vector, so the global must be pointed at the
    // new storage before anything reads it.
    object_kind_table = kinds.data();
    for (int k = 1; k < 1000; k++) kind(k, tval_ring, k % 40);
    // Overwrites the ring just put in slot 517, leaving it as the one kind that can be a base.
    kind(517, tval_sword, 3, 255);
    ASSERT_TRUE(choose_artifact_base(forge));
    EXPECT_EQ(artifact_budget.base_kind, 517);
    EXPECT_EQ(art().tval, tval_sword);

    // Now each named kind is a ring, so no base exists at all.
    kinds[517].tval = tval_ring;
    art().name = 9;
    EXPECT_FALSE(build_random_artifact(forge));
    // The record still held the sword from the successful choice above; these checks show that the
    // failure wiped it.
    EXPECT_EQ(art().tval, 0);
    EXPECT_EQ(art().cost, 0);
    EXPECT_EQ(art().flags3, 0u);
}

// Each row gives a code, its strength v and the budget left, so the cost is the difference. Speed
// 2 costs 18 x 2 x 22 = 792 and leaves 9208. Strength 3 costs 522, and so does intelligence when
// it is the spell stat, but 345 otherwise. An optional purchase that is too dear changes nothing;
// a forced one goes through and empties the budget without taking it below zero.
TEST_F(ArtifactForge, PropertiesCostTheirFormulasAndSetTheirFlagOrBonus) {
    // Specialty numbers start at 192 for this word, so subtracting 192 gives the bit. With the bit
    // set, blessing a sword costs 400; a hafted weapon pays nothing even then.
    class_record.specials = 1u << (specialty_bless_weapon - 192);
    const struct {
        int code, v, spell_stat, tval;
        bool blessing, forced;
        int budget;
        bool bought;
        int left;
    } cases[] = {
        {prop_str, 3, 0, tval_sword, false, false, 10000, true, 9478},
        {prop_int, 3, 1, tval_sword, false, false, 10000, true, 9478},  // the spell stat: D
        {prop_int, 3, 2, tval_sword, false, false, 10000, true, 9655},  // else B
        {prop_wis, 3, 2, tval_sword, false, false, 10000, true, 9478},
        {prop_wis, 3, 9, tval_sword, false, false, 10000, true, 9655},  // an unknown stat byte: none
        {prop_dex, 2, 0, tval_sword, false, false, 10000, true, 9712},
        {prop_chr, 2, 0, tval_sword, false, false, 10000, true, 9912},
        {prop_magic_mastery, 2, 0, tval_sword, false, false, 10000, true, 9956},
        {prop_stealth, 2, 0, tval_sword, false, false, 10000, true, 9780},
        {prop_infra, 2, 0, tval_sword, false, false, 10000, true, 9966},
        {prop_tunnel, 2, 0, tval_sword, false, false, 10000, true, 9946},
        {prop_speed, 2, 0, tval_sword, false, false, 10000, true, 9208},
        {prop_might2, 0, 0, tval_bow, false, false, 10000, true, 7500},
        {prop_slay_giant, 0, 0, tval_sword, false, false, 10000, true, 9600},
        {prop_sust_chr, 0, 0, tval_sword, false, false, 10000, true, 9950},
        {prop_im_fire, 0, 0, tval_sword, false, false, 10000, true, 6750},
        {prop_res_disen, 0, 0, tval_sword, false, false, 10000, true, 9000},
        {prop_hold_life, 0, 0, tval_sword, false, false, 10000, true, 8600},
        {prop_impact, 0, 0, tval_sword, false, false, 10000, true, 10000},
        {prop_blessed, 0, 0, tval_sword, true, false, 10000, true, 9600},
        {prop_blessed, 0, 0, tval_polearm, false, false, 10000, true, 10000},
        {prop_blessed, 0, 0, tval_hafted, true, false, 10000, true, 10000},
        {prop_to_a, 4, 0, tval_shield, false, false, 10000, true, 9840},
        {prop_to_h, 4, 0, tval_sword, false, false, 10000, true, 9840},
        {prop_im_acid, 0, 0, tval_sword, false, false, 3000, false, 3000},  // optional, too dear
        {prop_im_acid, 0, 0, tval_sword, false, true, 3000, true, 0},      // forced: all of it
        {7, 0, 0, tval_sword, false, true, 3000, false, 3000},             // codes of nothing
        {99, 0, 0, tval_sword, false, true, 3000, false, 3000},
        {-1, 0, 0, tval_sword, false, true, 3000, false, 3000},
        {500, 0, 0, tval_sword, false, true, 3000, false, 3000},
    };
    for (const auto& c : cases) {
        const std::string what = "code " + std::to_string(c.code) + " v " + std::to_string(c.v);
        magic_record.spell_stat = static_cast<uint8_t>(c.spell_stat);
        // A null class record must be accepted by the purchase: the rows without the blessing
        // specialty run with no class at all.
        player_class_record = c.blessing ? &class_record : nullptr;
        artifact& a = ready(c.tval, c.budget);
        EXPECT_EQ(buy_artifact_property(c.forced, c.code, c.v, forge), c.bought) << what;
        EXPECT_EQ(artifact_budget.remaining, c.left) << what;
        // These two codes add to a numeric bonus instead of setting a flag, so the field itself is
        // compared.
        if (c.code == prop_to_a) { EXPECT_EQ(a.to_a, 4) << what; }
        else if (c.code == prop_to_h) { EXPECT_EQ(a.to_h, 4) << what; }
        else { EXPECT_EQ(artifact_has_property(forge, c.code), c.bought) << what; }
        // A refused purchase must leave the three flag words empty as well as the budget
        // untouched.
        if (!c.bought) { EXPECT_EQ(a.flags1 | a.flags2 | a.flags3, 0u) << what; }
    }
}

// For prop_dice the v argument is a divisor of the budget. In the first row 3000 / 3 = 1000 buys
// two dice at 500. In the second the whole 900 buys four raises of 2 sides at 200 each, 4 to 12,
// and the unspent 100 is returned. In the last, 9000 / 3 is cut to 1000, and the sides stop at
// 255, the largest value their byte holds.
TEST_F(ArtifactForge, DiceAreBoughtByTheirDivisorCappedFlooredAndRefunded) {
    const struct {
        bool forced;
        int divisor, budget, count, sides;
        std::vector<int64_t> rolls;
        int left, new_count, new_sides;
    } cases[] = {
        // A third of 3000: two more dice for 500 each.
        {false, 3, 3000, 2, 5, {0, 0, 0}, 2000, 4, 5},
        // All of 900 at divisor 1: sides by 2, 2, 2 (1 in 2 too dear), 2; 100 comes back.
        {false, 1, 900, 1, 4, {1, 1, 0, 1, 1}, 100, 1, 12},
        // Forced from 300: n is raised to 500 and the budget empties; five more dice.
        {true, 3, 300, 1, 1, {0, 0, 0, 0, 0}, 0, 6, 1},
        // At most 1000 from 9000; sides stop at 255.
        {false, 3, 9000, 6, 253, {0, 0, 0, 0, 0}, 8000, 6, 255},
    };
    for (const auto& c : cases) {
        artifact& a = ready(tval_sword, c.budget);
        a.dice_count = static_cast<uint8_t>(c.count);
        a.dice_sides = static_cast<uint8_t>(c.sides);
        feed(c.rolls);
        // False even though dice were bought and paid for. A caller cannot use the result to tell
        // whether prop_dice spent anything; the budget and the dice show it.
        EXPECT_FALSE(buy_artifact_property(c.forced, prop_dice, c.divisor, forge));
        EXPECT_TRUE(finished()) << c.budget;
        EXPECT_EQ(artifact_budget.remaining, c.left) << c.budget;
        EXPECT_EQ(a.dice_count, c.new_count) << c.budget;
        EXPECT_EQ(a.dice_sides, c.new_sides) << c.budget;
    }
}

// Draws decide whether the bonus moves towards a rounder figure. A 0 takes 4 to 5, 6 down to 5 and
// 11 down to 10; 3 goes to 4 on a 2 and stays on a 3. Multiples such as 10 and 0 stay put, and so
// do negative values.
TEST_F(ArtifactForge, PvalPowersRoundTheBonusesAndLeaveNegativeOnesAlone) {
    // Nothing to spend: no stat (5 in 6, then 2 in 3 refused), no second stat, STR not there,
    // no free extra; then the to-armour rounding draws.
    const std::vector<int64_t> quiet = {0, 2, 1, 0, 1};
    const struct {
        int to_a;
        std::vector<int64_t> rolls;
        int rounded;
    } cases[] = {
        {4, {0}, 5}, {4, {1}, 4}, {9, {1}, 9}, {6, {0}, 5}, {11, {0}, 10}, {3, {2}, 4}, {3, {3}, 3},
        {7, {0}, 8}, {10, {}, 10}, {0, {}, 0}, {-4, {}, -4}, {-1, {}, -1}, {-3, {}, -3},
    };
    for (const auto& c : cases) {
        artifact& a = ready(tval_soft_armour, 0);
        a.to_a = static_cast<int16_t>(c.to_a);
        // The five quiet draws must come first: they steer the stage past its purchases so that
        // the next value lands on the rounding of to_a.
        feed(joined({quiet, c.rolls}));
        add_pval_powers(forge);
        EXPECT_TRUE(finished()) << c.to_a;
        EXPECT_EQ(a.to_a, c.rounded) << c.to_a;
        EXPECT_EQ(a.pval, 0);
    }
}

// Covers three ways through the stage: codes left by a theme, the rare grant of each stat, and a
// record that already has what the stage could sell.
TEST_F(ArtifactForge, PvalPowersBuyThePendingOrEveryStatAndTheCyclesEnd) {
    // The pending pair: pval 3 + R(2), both bought forced.
    artifact& a = ready(tval_soft_armour, 5000);
    // Set after ready(), which clears the budget and these codes with it.
    artifact_budget.pending[0] = prop_stealth;
    artifact_budget.pending[1] = prop_search;
    // R(2) gives 1, so pval is 3 + 1 = 4. Draws after that come from the seed, which is why the
    // flags are tested singly and not as an exact word.
    feed({1});
    add_pval_powers(forge);
    EXPECT_EQ(a.pval, 4);
    EXPECT_TRUE(a.flags1 & obj1_STEALTH);
    EXPECT_TRUE(a.flags1 & obj1_SEARCH);
    // The stage clears the codes it has used, so running it again would not buy the same pair a
    // second time.
    EXPECT_EQ(artifact_budget.pending[0], 0);
    EXPECT_EQ(artifact_budget.pending[1], 0);

    // One time in six with 4500 or more: every stat at 1.
    ready(tval_soft_armour, 5000);
    // 5 is the top value of a draw in six and selects the grant; with 5000 the budget is above the
    // 4500 it requires.
    feed({5});
    add_pval_powers(forge);
    EXPECT_EQ(art().pval, 1);
    // Masked and compared with the full mask, so a single absent stat fails the check.
    EXPECT_EQ(art().flags1 & obj1_pval_stats, obj1_pval_stats);

    // Everything the cycles could buy is there already: they end all the same.
    for (int tval : {tval_soft_armour, tval_bow, tval_sword}) {
        artifact& full = ready(tval, 2000);
        // With the flags already set no purchase can succeed. A loop that waited for one would
        // never return, so reaching the check below is itself the main result.
        full.flags1 = ~0u;
        full.flags2 = ~0u;
        full.flags3 = obj3_SLOW_DIGEST | obj3_FEATHER | obj3_LITE | obj3_REGEN | obj3_TELEPATHY | obj3_SEE_INVIS |
                      obj3_FREE_ACT | obj3_HOLD_LIFE;
        full.dice_count = full.dice_sides = 200;
        add_pval_powers(forge);
        EXPECT_GE(artifact_budget.remaining, 0) << tval;
    }
}

// Aggravation drops stealth, an immunity drops the resistance to the same element alone, and a
// light curse drops blessing. A negative pval drops the sustains of the stats it lowers: with STR
// and DEX at -2 their sustains go but SUST_INT stays, as INT is not among the flags. At +2 the
// sustains are kept.
TEST_F(ArtifactForge, TidyingRemovesWhatContradictsOtherFlags) {
    const struct {
        int pval;
        uint32_t f1, f2, f3;
        uint32_t t1, t2, t3;
    } cases[] = {
        {0, obj1_STEALTH, 0, obj3_AGGRAVATE, 0, 0, obj3_AGGRAVATE},
        {0, 0, obj2_IM_FIRE | obj2_RES_FIRE | obj2_RES_COLD, 0, 0, obj2_IM_FIRE | obj2_RES_COLD, 0},
        {0, 0, obj2_IM_ACID | obj2_IM_ELEC | obj2_IM_COLD | obj2_RES_ACID | obj2_RES_ELEC | obj2_RES_COLD, 0, 0,
         obj2_IM_ACID | obj2_IM_ELEC | obj2_IM_COLD, 0},
        {-2, obj1_STR | obj1_DEX, obj2_SUST_STR | obj2_SUST_DEX | obj2_SUST_INT, 0, obj1_STR | obj1_DEX,
         obj2_SUST_INT, 0},
        {2, obj1_STR | obj1_DEX, obj2_SUST_STR | obj2_SUST_DEX, 0, obj1_STR | obj1_DEX,
         obj2_SUST_STR | obj2_SUST_DEX, 0},
        {0, 0, 0, obj3_LIGHT_CURSE | obj3_BLESSED, 0, 0, obj3_LIGHT_CURSE},
        {0, 0, 0, obj3_BLESSED, 0, 0, obj3_BLESSED},
    };
    for (const auto& c : cases) {
        artifact& a = ready(tval_sword, 0);
        a.pval = static_cast<int16_t>(c.pval);
        a.flags1 = c.f1;
        a.flags2 = c.f2;
        a.flags3 = c.f3;
        tidy_artifact_flags(forge);
        EXPECT_EQ(a.flags1, c.t1);
        EXPECT_EQ(a.flags2, c.t2);
        EXPECT_EQ(a.flags3, c.t3);
    }
}

// ---- Themes -------------------------------------------------------------------------------

class ArtifactThemes : public ArtifactForge {
protected:
    // The record of the class with the budget, themed with c fed and everything after drawn.
    artifact& themed(int tval, int sval, int weight, int c, int budget, uint32_t seed) {
        artifact& a = ready(tval, budget, sval);
        a.weight = static_cast<int16_t>(weight);
        kinds[1] = object_kind{};
        // The base kind gets the same weight as the record, so the two agree when the theme stage
        // starts.
        kind(1, tval, sval).weight = static_cast<int16_t>(weight);
        artifact_budget.base_kind = 1;
        // Seeded before feeding: c selects the theme, and what follows it varies with the seed in
        // a repeatable way.
        seed_random(seed);
        // Above 5000 the stage makes one more draw ahead of the theme roll, about aggravation.
        // Feeding c alone there would spend it on the wrong decision.
        if (budget > 5000) feed({14999, c});  // no aggravation
        else feed({c});
        add_themed_powers(forge);
        return a;
    }
};

// Runs each row over twelve seeds and checks what holds whatever the later draws give. Leaving 0
// out of an activation list makes an activation compulsory: roll 62 on a sword must give 164 at
// both budgets, while its two resistances are expected at 4500 and not required at 3000.
TEST_F(ArtifactThemes, EachTypeGetsTheThemeOfItsRollAndBudget) {
    const struct {
        int tval, c, budget;
        uint32_t f1, f2, f3;  // always there
        std::vector<int> activations;  // the ones it may get (0 none); empty: any
        int first, second;             // pending codes; -1 any
    } cases[] = {
        {tval_bow, 10, 3000, obj1_SHOTS, 0, 0, {0, 183, 184}, 0, 0},
        {tval_bow, 60, 3000, obj1_MIGHT1, 0, 0, {0, 183, 184}, 0, 0},
        {tval_sword, 0, 3000, obj1_BRAND_FIRE, obj2_RES_FIRE, 0, {0, 135, 136, 137}, 0, 0},
        {tval_sword, 8, 3000, obj1_BRAND_COLD, obj2_RES_COLD, 0, {0, 138, 139, 140}, 0, 0},
        {tval_polearm, 14, 3000, obj1_BRAND_ACID, obj2_RES_ACID, 0, {0, 141, 142, 143}, 0, 0},
        {tval_hafted, 20, 3000, obj1_BRAND_ELEC, obj2_RES_ELEC, 0, {0, 144, 145, 146}, 0, 0},
        {tval_sword, 25, 3000, obj1_BRAND_POIS, obj2_RES_POIS, 0, {0, 147}, 0, 0},
        {tval_sword, 25, 1500, 0, 0, 0, {0, 147}, 0, 0},  // too poor: nothing bought
        {tval_sword, 33, 3000, 0, obj2_RES_LITE | obj2_RES_DARK, 0, {0, 149}, 0, 0},
        {tval_sword, 48, 3000, 0, 0, 0, {0, 193}, prop_stealth, 0},
        {tval_sword, 56, 3000, 0, 0, 0, {0, 192}, prop_wis, 0},
        {tval_sword, 60, 3000, 0, 0, 0, {0, 190}, prop_int, 0},
        {tval_sword, 62, 4500, 0, obj2_RES_CHAOS | obj2_RES_DISEN, 0, {164}, 0, 0},
        {tval_sword, 62, 3000, 0, 0, 0, {164}, 0, 0},
        {tval_sword, 66, 4500, 0, obj2_RES_SHARD | obj2_RES_SOUND | obj2_RES_CONFU, 0, {165}, 0, 0},
        {tval_sword, 70, 3000, 0, obj2_RES_ACID, 0, {0, 169}, prop_tunnel, -1},
        {tval_sword, 73, 3000, obj1_SLAY_ANIMAL, 0, 0, {0, 185}, prop_chr, -1},
        {tval_sword, 77, 3000, obj1_SLAY_ORC | obj1_SLAY_TROLL, 0, 0, {0, 167, 168}, prop_str, 0},
        {tval_sword, 80, 3000, obj1_SLAY_UNDEAD, 0, obj3_SEE_INVIS, {0, 153}, prop_wis, 0},
        {tval_sword, 85, 3000, obj1_SLAY_EVIL, 0, 0, {0, 163, 186}, -1, 0},
        {tval_sword, 91, 3000, obj1_SLAY_DEMON, 0, 0, {0, 154}, prop_dex, 0},
        {tval_sword, 94, 3000, obj1_SLAY_DRAGON, 0, 0, {0, 155}, prop_con, 0},
        {tval_sword, 97, 4000, 0, obj2_RES_ACID | obj2_RES_ELEC | obj2_RES_FIRE | obj2_RES_COLD, 0, {0, 157}, 0, 0},
        {tval_boots, 25, 3000, 0, obj2_RES_NEXUS, obj3_FEATHER, {0, 171}, 0, 0},
        {tval_boots, 40, 3000, 0, 0, 0, {178}, prop_dex, 0},
        {tval_boots, 50, 3000, 0, 0, obj3_REGEN, {0, 159, 171}, prop_con, 0},
        {tval_boots, 70, 3000, 0, 0, obj3_REGEN | obj3_SLOW_DIGEST, {0, 185, 171}, 0, 0},
        {tval_gloves, 35, 3000, 0, obj2_RES_FEAR, 0, {0}, -1, 0},
        {tval_gloves, 65, 3000, 0, 0, 0, {195}, prop_stealth, prop_search},
        {tval_gloves, 80, 3000, 0, 0, 0, {0}, 0, prop_magic_mastery},
        {tval_helm, 60, 3000, 0, obj2_RES_FEAR | obj2_SUST_DEX | obj2_SUST_STR, 0, {158, 173}, prop_str, prop_dex},
        {tval_crown, 85, 3000, 0, 0, obj3_REGEN, {0, 159, 160}, 0, 0},
        {tval_shield, 20, 3000, 0, 0, 0, {0}, prop_con, prop_str},
        {tval_shield, 35, 3000, 0, obj2_RES_SHARD, 0, {0}, 0, 0},
        {tval_shield, 50, 3000, 0, obj2_RES_LITE | obj2_RES_DARK, 0, {0}, 0, 0},
        {tval_cloak, 10, 3000, 0, 0, 0, {0, 197}, prop_stealth, 0},
        {tval_cloak, 45, 3000, 0, 0, 0, {185, 186}, 0, 0},
        {tval_cloak, 62, 3000, 0, 0, 0, {0, 199}, prop_infra, 0},
        {tval_hard_armour, 65, 3000, 0, 0, 0, {0, 157, 177}, prop_stealth, 0},
        {tval_soft_armour, 85, 3000, 0, obj2_RES_LITE, obj3_LITE, {0, 149}, 0, 0},
        {tval_dragon_armour, 35, 3000, 0, 0, 0, {0, 161, 180}, 0, 0},
    };
    for (const auto& c : cases) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            const std::string what = "tval " + std::to_string(c.tval) + " c " + std::to_string(c.c) + " budget " +
                                     std::to_string(c.budget) + " seed " + std::to_string(seed);
            const artifact& a = themed(c.tval, 1, 20, c.c, c.budget, seed);
            // The masks ask for at least these flags. Extras from later random purchases are
            // allowed, so a row of zeros checks nothing here.
            EXPECT_EQ(a.flags1 & c.f1, c.f1) << what;
            EXPECT_EQ(a.flags2 & c.f2, c.f2) << what;
            EXPECT_EQ(a.flags3 & c.f3, c.f3) << what;
            if (!c.activations.empty()) {
                bool allowed = false;
                for (int act : c.activations) allowed = allowed || a.activation == act;
                EXPECT_TRUE(allowed) << what << ": activation " << int(a.activation);
            }
            if (c.first >= 0) { EXPECT_EQ(artifact_budget.pending[0], c.first) << what; }
            if (c.second >= 0) { EXPECT_EQ(artifact_budget.pending[1], c.second) << what; }
            // Applies to the 1500 row alone, where the poison theme was rolled but could not be
            // paid for. Other rows without required flags may still gain some.
            if (c.f1 == 0 && c.f2 == 0 && c.f3 == 0 && c.budget == 1500) { EXPECT_EQ(a.flags1 | a.flags2, 0u) << what; }
        }
    }
}

// A launcher ends with at least 750 even when its theme has spent the whole 1500. Speed on boots
// is bought whatever it costs.
TEST_F(ArtifactThemes, LaunchersKeep750AndSpeedBootsAreForced) {
    for (uint32_t seed = 1; seed <= 30; seed++) {
        themed(tval_bow, 1, 30, 10, 1500, seed);  // SHOTS takes all 1500
        EXPECT_GE(artifact_budget.remaining, 750) << seed;
        // Reuses the record the bow was in, which is fine because the bow's check is already done.
        const artifact& boots = themed(tval_boots, 1, 20, 5, 5000, seed);
        EXPECT_TRUE(boots.flags1 & obj1_SPEED) << seed;
        ASSERT_GE(boots.pval, 8) << seed;
        EXPECT_LE(boots.pval, 11) << seed;
        // At pval 8 this is 18 x 8 x 28 = 4032, leaving 968, and at 9 it is 4698, leaving 302. At
        // 10 it is 5400, more than the 5000 available, so the forced purchase leaves 0.
        const int cost = 18 * boots.pval * (boots.pval + 20);
        EXPECT_EQ(artifact_budget.remaining, cost <= 5000 ? 5000 - cost : 0) << seed;
    }
}

// Weight is traded against budget at 10 points a unit: going from 60 to 55 costs 50 and leaves
// 2950, while going to 65 gives 3050. Gloves with roll 80 only leave a pending code and buy
// nothing at this stage, so the budget shows the weight trade alone.
TEST_F(ArtifactThemes, LightWeightsNeverChangeMiddleOnesOnlyGrowAndHeavyOnesGoBothWays) {
    bool grew = false, shrank = false;
    for (uint32_t seed = 1; seed <= 400; seed++) {
        EXPECT_EQ(themed(tval_gloves, 1, 29, 80, 3000, seed).weight, 29) << seed;
        EXPECT_GE(themed(tval_gloves, 1, 40, 80, 3000, seed).weight, 40) << seed;
        const int w = themed(tval_gloves, 1, 60, 80, 3000, seed).weight;
        grew = grew || w > 60;
        shrank = shrank || w < 60;
        if (w < 60) { EXPECT_EQ(artifact_budget.remaining, 3000 - 10 * (60 - w)) << seed; }
        if (w > 60) { EXPECT_EQ(artifact_budget.remaining, 3000 + 10 * (w - 60)) << seed; }
    }
    // Proves that both directions really occurred in the 400 seeds; without this the conditional
    // checks above could pass without ever running.
    EXPECT_TRUE(grew);
    EXPECT_TRUE(shrank);
}

// The brand takes 600, so 5100 leaves exactly 4500 and 5099 falls one short, which rules the
// immunity out. Both budgets are above 5000 and so use the same fed draws.
TEST_F(ArtifactThemes, AFireWeaponOfARichBudgetTakesTheImmunityOneTimeInThree) {
    // The brand is bought first: 4500 or more is left from 5100.
    int immune = 0;
    constexpr int runs = 300;
    for (uint32_t seed = 1; seed <= runs; seed++) {
        const artifact& rich = themed(tval_sword, 1, 20, 3, 5100, seed);
        // Exactly one of the two: immunity replaces the resistance and is not added to it.
        EXPECT_NE(bool(rich.flags2 & obj2_IM_FIRE), bool(rich.flags2 & obj2_RES_FIRE)) << seed;
        immune += (rich.flags2 & obj2_IM_FIRE) ? 1 : 0;
        // Overwrites the record that rich refers to, so the checks and the count for rich must
        // stay above this line.
        const artifact& poor = themed(tval_sword, 1, 20, 3, 5099, seed);
        EXPECT_TRUE(poor.flags2 & obj2_RES_FIRE) << seed;
        EXPECT_FALSE(poor.flags2 & obj2_IM_FIRE) << seed;
    }
    // One in three of 300 runs is about 100; the limits of 60 and 150 leave room for chance, and
    // the fixed seeds keep the count the same on each run.
    EXPECT_GT(immune, runs / 5);
    EXPECT_LT(immune, runs / 2);
}

// Chains two stages on one record without a reset between them. The theme only notes stealth in
// the budget; the flag and the pval, 3 at the least, appear once the pval stage has bought it.
TEST_F(ArtifactThemes, PendingCodesReachThePvalStage) {
    for (uint32_t seed = 1; seed <= 20; seed++) {
        artifact& cloak = themed(tval_cloak, 1, 20, 10, 3000, seed);
        ASSERT_EQ(artifact_budget.pending[0], prop_stealth);
        add_pval_powers(forge);
        EXPECT_TRUE(cloak.flags1 & obj1_STEALTH) << seed;
        EXPECT_GE(cloak.pval, 3) << seed;
        EXPECT_EQ(artifact_budget.pending[0], 0) << seed;
    }
}

// ---- Drawbacks ----------------------------------------------------------------------------

TEST_F(ArtifactForge, EachDrawbackLowersItsPartAndTheCost) {
    // Combat twice over: to-hit and to-dam ruined for 10000; then a pval drawback without a
    // pval, which does nothing.
    artifact& sword = ready(tval_sword, 0);
    // The starting bonuses are positive and end well below zero. The activation is set to show
    // that drawbacks leave it in place.
    sword.to_h = 10;
    sword.to_d = 5;
    sword.cost = 20000;
    sword.activation = 140;
    feed({2, 0, 0, 0, 0, 6, 0, 0, 1});
    add_artifact_drawbacks(forge);
    EXPECT_TRUE(finished());
    EXPECT_EQ(sword.to_h, -12);
    EXPECT_EQ(sword.to_d, -24);
    EXPECT_EQ(sword.cost, 10000);
    EXPECT_EQ(sword.activation, 140);
    EXPECT_EQ(sword.pval, 0);
    // Compared as a whole word: with nothing in the budget on entry the curse is light, with no
    // heavy one added.
    EXPECT_EQ(sword.flags3, obj3_LIGHT_CURSE);

    // Armour: the armour class lost for 500 each, to-armour -14 for 400 each; then the flags,
    // none lost, and a third of the cost; a teleport curse.
    artifact& mail = ready(tval_soft_armour, 0);
    mail.to_a = 10;
    mail.ac = 20;
    mail.cost = 50000;
    mail.flags2 = obj2_RES_FIRE;
    std::vector<int64_t> rolls = {2, 0, 0, 0, 1, 1};
    // Forty-one ones decline the per-flag chances, which is why the fire resistance survives. The
    // count must match the draws made, or the final 0 would fall on a different decision.
    rolls.insert(rolls.end(), 3 + 14 + 16 + 8, 1);
    rolls.push_back(0);
    feed(rolls);
    add_artifact_drawbacks(forge);
    EXPECT_TRUE(finished());
    EXPECT_EQ(mail.ac, 0);
    EXPECT_EQ(mail.to_a, -14);
    // Twenty points of armour at 500 take 10000 and fourteen at 400 take 5600. The remaining 34400
    // is divided by 3 in whole numbers, giving 11466.
    EXPECT_EQ(mail.cost, (50000 - 10000 - 5600) / 3);
    EXPECT_EQ(mail.flags2, obj2_RES_FIRE);
    EXPECT_EQ(mail.flags3, obj3_LIGHT_CURSE | obj3_TELEPORT);

    // The pval one: the stats change, the pval goes to -6, and the cost stops at 0.
    artifact& ring = ready(tval_sword, 0);
    ring.pval = 3;
    ring.flags1 = obj1_STR | obj1_SPEED | obj1_SLAY_EVIL;
    ring.cost = 50000;
    feed({2, 0, 0, 2, 0, 0, 2, 0, 0, 1});
    add_artifact_drawbacks(forge);
    EXPECT_TRUE(finished());
    // Speed is gone, and DEX and CON have joined STR under the now negative pval. SLAY_EVIL does
    // not depend on pval and is untouched.
    EXPECT_EQ(ring.flags1, obj1_STR | obj1_DEX | obj1_CON | obj1_SLAY_EVIL);
    EXPECT_EQ(ring.pval, -6);
    EXPECT_EQ(ring.cost, 0);
}

// Runs unfed over 300 seeds, so it checks rules that hold for any sequence of drawbacks. The
// budget alternates between 3000 and 2999, either side of the point where the heavy curse starts.
TEST_F(ArtifactForge, DrawbacksKeepToTheirKindsAndCurseByTheBudgetOnEntry) {
    bool heavy = false, negated = false;
    for (uint32_t seed = 1; seed <= 300; seed++) {
        seed_random(seed);
        const int budget = seed % 2 ? 3000 : 2999;
        artifact& mail = ready(tval_hard_armour, budget);
        mail.to_h = 5;
        mail.to_a = 10;
        mail.pval = 2;
        mail.flags1 = obj1_STR;
        mail.cost = 1000;
        add_artifact_drawbacks(forge);
        EXPECT_EQ(mail.to_h, 5) << seed;  // no combat drawback on armour
        EXPECT_TRUE(mail.flags3 & obj3_LIGHT_CURSE) << seed;
        EXPECT_EQ(bool(mail.flags3 & obj3_HEAVY_CURSE), budget >= 3000) << seed;
        EXPECT_GE(mail.cost, 0) << seed;
        heavy = heavy || (mail.flags3 & obj3_HEAVY_CURSE);
        negated = negated || mail.pval < 0;

        // The same record as mail, wiped and reused, so the mail checks have to come first. With
        // to_a, ac and pval at 0, the armour and pval drawbacks have nothing to act on.
        artifact& sword = ready(tval_sword, 0);
        sword.to_h = 5;
        sword.flags1 = obj1_SLAY_EVIL | obj1_SHOTS;
        add_artifact_drawbacks(forge);
        EXPECT_EQ(sword.to_a, 0) << seed;  // no armour drawback without to-armour
        EXPECT_EQ(sword.pval, 0) << seed;  // nor a pval one without a pval
        // Flags may be lost to a drawback, but none may be gained: masking out the two it started
        // with must leave nothing.
        EXPECT_EQ(sword.flags1 & ~(obj1_SLAY_EVIL | obj1_SHOTS), 0u) << seed;
        EXPECT_FALSE(sword.flags3 & obj3_HEAVY_CURSE) << seed;
    }
    EXPECT_TRUE(heavy);
    // At least one seed must have turned the pval negative, which shows that the pval drawback was
    // reached on armour.
    EXPECT_TRUE(negated);
}

}  // namespace

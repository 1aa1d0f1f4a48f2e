// Chests: their locks, every trap of a trap set in order, the treasure they hold (its size,
// kind and quality, and the generation state put back), scattering, disarming, and a damaged
// pval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "foundation/random.h"
#include "game/chests.h"
#include "game/disarming.h"
#include "game/doors.h"
#include "effects/effect_types.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "terrain_fixture.h"
#include "world/level_layers.h"

namespace {

using ranges = std::vector<int64_t>;

// The level is a walled room of seven rows by fifteen columns with the player at row 4, column 8,
// and the usual chest goes one grid east, at row 4, column 9. A test picks a pval, feeds the rolls
// it cares about, calls the chest code and reads back the floor, the messages and the player. A
// positive pval is a chest still locked or trapped, a negative one is disarmed, 0 is empty, and
// the size of the number is the chest's level.
class Chests : public TerrainTest {
protected:
    void SetUp() override {
        TerrainTest::SetUp();
        build({"#################",
               "#...............#",
               "#...............#",
               "#...............#",
               "#.......@.......#",
               "#...............#",
               "#...............#",
               "#...............#",
               "#################"});
        only_tval(tval_potion);
    }
    void TearDown() override {
        // player_chest_record was aimed at a member of this fixture, which dies with the test, so
        // the records are pointed anew while that member still stands.
        point_player_records();
        TerrainTest::TearDown();
    }

    // The class's chests hold the one tval.
    void only_tval(int tval) {
        // Cleared first so that no entry of an earlier table lingers. With a single entry of
        // weight 10 the draw has a range of 10, and a roll from 0 to 9 gives this tval whatever it
        // is, so tests feed a 0 for it.
        record = {};
        record.tvals[0] = static_cast<uint8_t>(tval);
        record.weights[0] = 10;
        record.count = 1;
        player_chest_record = &record;
    }
    // The chest east of the player, its traps known.
    int chest(int pval, int sval = 1) {
        // A test that needs the traps unknown, or that checks whether opening makes the chest
        // known, calls put_chest itself instead of coming through here.
        int index = put_chest(4, 9, pval, sval);
        mark_object_known(&object_list[index]);
        return index;
    }
    int chest_row() const { return row_of(4); }
    int chest_column() const { return column_of(9); }

    // The ranges the fed values answered.
    static ranges fed_ranges() {
        // One entry for each fed roll, in the order asked. Comparing the whole list therefore
        // checks how many rolls were made and in what order as well as their bounds.
        int count = 0;
        const int64_t* asked = fed_random_ranges(&count);
        return ranges(asked, asked + count);
    }
    // Items on the floor, the chests left out.
    static int items_on_floor() {
        // Adds up the number in each pile, so a stack of three counts as three. Slot 0 is not
        // looked at, and a slot whose kind is 0 holds no object. The whole list is counted, near
        // the chest or far, which is why cases clear the floor first.
        int items = 0;
        for (int i = 1; i < object_max; i++)
            if (object_list[i].kind && object_list[i].tval != tval_chest) items += object_list[i].number;
        return items;
    }
public:
    // How the recorder notes a ball at the chest.
    std::string ball(int effect, int damage, int radius) const {
        // The expected balls are compared as text, so the order here has to be the recorder's:
        // effect, row, column, damage, radius. Five 32-bit numbers of at most 11 characters, four
        // spaces and the closing zero come to 60, within the 80. It is public because the trap
        // table's lambdas call it through a Chests reference, which a derived test class may not
        // do with a protected member.
        char text[80];
        std::snprintf(text, sizeof text, "%d %d %d %d %d", effect, chest_row(), chest_column(), damage, radius);
        return text;
    }
    // The monsters that came are all of the kind, and there are some.
    static void expect_summoned(int kind, const std::string& context) {
        std::vector<int> slots = live_monsters();
        // Without this an empty list would pass, as the loop below would have nothing to check.
        EXPECT_FALSE(slots.empty()) << context;
        // is_summon_kind_match takes no kind as an argument and judges by this global, so it is
        // set for the check and put back to summon_any afterwards; left set, it would go on
        // narrowing later matches.
        summon_kind = kind;
        for (int slot : slots) EXPECT_TRUE(is_summon_kind_match(monster_list[slot].race)) << context;
        summon_kind = summon_any;
    }

protected:
    p_chest record{};
};

TEST_F(Chests, LocksArePickedByTheChestsLevelForItsLevelInExperience) {
    struct lock_case {
        int pval, skill, chance, experience;
    };
    // pval 6 and 46 set no traps; 150 is a damaged pval, worked as 99.
    const lock_case cases[] = {{6, 50, 46, 6}, {46, 50, 20, 46}, {46, 20, 2, 46}, {150, 80, 14, 99}};
    for (const lock_case& c : cases) {
        player->disarm_skill = static_cast<int16_t>(c.skill);
        // The two sides of the boundary: with a chance of 46 a roll of 46 fails and 45 picks the
        // lock.
        for (int roll : {c.chance, c.chance - 1}) {
            clear_floor();
            int index = chest(c.pval);
            // Experience piles up over the cases, so each one looks at its own gain.
            int32_t before = player->experience_points;
            feed_random_values({roll});
            // Drops what the case before left, so that front() below is the word about this lock.
            take_messages();
            bool repeat = open_chest(chest_row(), chest_column(), index);
            bool picked = roll < c.chance;
            // A true answer asks for the command to be repeated, which makes sense after a failed
            // try and not once the lock is open.
            EXPECT_EQ(repeat, !picked) << c.pval << " roll " << roll;
            EXPECT_EQ(take_messages().front(), picked ? "You have picked the lock." : "You failed to pick the lock.");
            EXPECT_EQ(player->experience_points - before, picked ? c.experience : 0) << c.pval;
            // A picked chest is emptied and its pval becomes 0. A failed try leaves the pval as it
            // was, and that goes for the damaged 150 too: it is read as 99 but not rewritten.
            EXPECT_EQ(object_list[index].pval, picked ? 0 : c.pval);
            EXPECT_EQ(items_on_floor() > 0, picked);
        }
    }
}

TEST_F(Chests, TheContentsFollowTheChestsSizeAndTheClassRecordAndTheStateIsPutBack) {
    // Opening raises generation_level for the contents; it is expected back at this depth below.
    player->current_depth = 3;
    // A roll of 0 and of 2 on the count.
    for (auto [sval, roll, items] : {std::tuple{1, 0, 3}, {1, 2, 5}, {5, 0, 5}, {8, 2, 7}}) {
        clear_floor();
        // Disarmed, so level 20 without a trap, and put down unknown so that the check for a known
        // chest afterwards means something.
        int index = put_chest(4, 9, -20, sval);
        // The count is a base plus a roll of 0 to 2. The base is 3 for sval 1 and 5 for svals 5
        // and 8, so sval 8 with a roll of 2 gives 7.
        feed_random_values({roll});
        drop_chest_contents(false, chest_row(), chest_column(), index);
        EXPECT_EQ(items_on_floor(), items) << "sval " << sval << " roll " << roll;
        for (int i = 1; i < object_max; i++)
            if (object_list[i].kind && i != index) {
                EXPECT_EQ(object_list[i].tval, tval_potion);
                // Contents of an opened chest land close by. The scattering test below uses the
                // same distance of 3 to tell a scattered object from a dropped one.
                EXPECT_LE(grid_distance(object_list[i].y, object_list[i].x, chest_row(), chest_column()), 3);
            }
        EXPECT_EQ(object_list[index].pval, 0);
        EXPECT_TRUE(object_is_known(&object_list[index]));
        EXPECT_NE(object_list[index].ident & ident_fully_known, 0);
        // These globals steer object generation. If one stayed set, the next object made for the
        // level would still be held to the chest's tval, its ban on chests or its level.
        EXPECT_EQ(required_tval, 0);
        EXPECT_EQ(no_chests_flag, 0);
        EXPECT_EQ(generation_level, 3);
    }

    // An empty chest holds nothing; a class whose chests hold chests gets nothing either.
    clear_floor();
    drop_chest_contents(false, chest_row(), chest_column(), put_chest(4, 9, 0));
    EXPECT_EQ(items_on_floor(), 0);
    only_tval(tval_chest);
    drop_chest_contents(false, chest_row(), chest_column(), put_chest(4, 9, 30));
    // The two are the chests put down here, the empty one and the one of level 30, both on the
    // same grid. items_on_floor leaves chests out and would miss one made by mistake, so this
    // check counts objects instead.
    EXPECT_EQ(floor_objects(), 2);
}

TEST_F(Chests, TheQualityOfTheContentsGoesByTheirTvalAndTheChestsLevel) {
    // The rolls asked: the count, the tval, the quality, then the first of generation: 1000
    // less six times the level (at least 700) for an ordinary object, 10 for a good one.
    struct quality_case {
        // A level of 99 stands for the damaged chest, which is put down with pval -150 below.
        int tval, level;
        std::vector<int64_t> fed;
        ranges asked;
    };
    // The quality roll plus one is held against the level, so at level 20 an 18 passes and a 19
    // does not. Arms and armour that miss the first roll of 200 get a second of 40. Potions and
    // rings use half of the level less 10, books the level itself on a roll of 80, and food has no
    // quality roll at all, so its list is one shorter. For an ordinary object the last range is
    // 1000 - 6 * 20 = 880, and at level 50 it is 1000 - 300 = 700.
    const quality_case cases[] = {
        {tval_sword, 20, {0, 0, 0, 1}, {3, 10, 200, 10}},             // good and great
        {tval_sword, 20, {0, 0, 18, 1}, {3, 10, 200, 10}},            // 19 < 20
        {tval_sword, 20, {0, 0, 19, 0, 1}, {3, 10, 200, 40, 10}},     // then good by 1 < 20
        {tval_sword, 20, {0, 0, 150, 39, 1}, {3, 10, 200, 40, 880}},  // neither
        {tval_boots, 20, {0, 0, 150, 18, 1}, {3, 10, 200, 40, 10}},
        {tval_potion, 20, {0, 0, 3, 1}, {3, 10, 100, 10}},  // 4 < (20 - 10) / 2
        {tval_potion, 20, {0, 0, 4, 1}, {3, 10, 100, 880}},
        {tval_ring, 99, {0, 0, 42, 1}, {3, 10, 100, 10}},  // 43 < 44: a damaged pval works as 99
        {tval_magic_book, 20, {0, 0, 18, 1}, {3, 10, 80, 10}},
        {tval_magic_book, 20, {0, 0, 19, 1}, {3, 10, 80, 880}},
        {tval_food, 20, {0, 0, 1}, {3, 10, 880}},
        {tval_food, 50, {0, 0, 1}, {3, 10, 700}},
    };
    for (const quality_case& c : cases) {
        clear_floor();
        only_tval(c.tval);
        int index = put_chest(4, 9, c.level == 99 ? -150 : -c.level);
        // A count roll of 0 makes three objects, but the fed values cover just the first, so the
        // ranges compared below are that object's alone.
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        drop_chest_contents(false, chest_row(), chest_column(), index);
        EXPECT_EQ(fed_ranges(), c.asked) << "tval " << c.tval << " level " << c.level << " fed " << c.fed[2];
    }
}

TEST_F(Chests, TheDropSymbolIsDrawnByWeight) {
    EXPECT_EQ(pick_chest_drop_symbol(), tval_potion);
    record = {};
    record.count = 3;
    // The weights add up to 4: a roll of 0 falls to 16, and 1, 2 and 3 fall to 75. The entry of
    // weight 0 in the middle has to be stepped over, which the roll of 1 shows.
    record.tvals[0] = 16, record.weights[0] = 1;
    record.tvals[1] = 70, record.weights[1] = 0;
    record.tvals[2] = 75, record.weights[2] = 3;
    for (auto [roll, tval] : {std::pair{0, 16}, {1, 75}, {3, 75}}) {
        feed_random_values({roll});
        EXPECT_EQ(pick_chest_drop_symbol(), tval) << roll;
    }
    // No weight, no entries, a damaged count, no record: 35.
    record.weights[0] = record.weights[2] = 0;
    // With a total weight of 0 there is nothing to draw from, so the default has to come before a
    // roll is made over an empty range.
    EXPECT_EQ(pick_chest_drop_symbol(), default_chest_drop_tval);
    record.count = 0;
    EXPECT_EQ(pick_chest_drop_symbol(), default_chest_drop_tval);
    record = {};
    record.count = 200;
    EXPECT_EQ(pick_chest_drop_symbol(), default_chest_drop_tval);
    player_chest_record = nullptr;
    EXPECT_EQ(pick_chest_drop_symbol(), default_chest_drop_tval);
}

TEST_F(Chests, EveryTrapOfASetHasItsMessageAndEffect) {
    struct trap_case {
        int pval;
        std::vector<int64_t> fed;  // the rolls of the trap before any summon
        strings messages;
        // A function and not a list, because the text of a ball holds the chest's grid, which the
        // running fixture works out.
        std::function<strings(const Chests&)> balls;
        int summoned;  // the summon kind, -1 none
        std::function<void()> check;
    };
    auto no_balls = [](const Chests&) { return strings{}; };
    // Needle damage is the roll plus one, so a 2 takes 3 from 1000 and a 0 takes 1. The explosion
    // rolls five dice: four ones and a two make 6, leaving 994. For pval 53 a roll of 0 stops at a
    // kind and a 1 passes on, through demons, dragons and hybrids to vortices, so the leading ones
    // tell how far a row gets.
    const trap_case cases[] = {
        {2, {2}, {"A small needle has pricked you!", "You feel very weak."}, no_balls, -1,
         [] {
             EXPECT_EQ(player->hit_points_now, 997);
             EXPECT_EQ(player->stat_now[stat_str], 14);
         }},
        {3, {0}, {"A small needle has pricked you!", "You feel very sickly."}, no_balls, -1,
         [] {
             EXPECT_EQ(player->hit_points_now, 999);
             EXPECT_EQ(player->stat_now[stat_con], 14);
         }},
        // A fresh poisoning of 25: 12 + the roll + 9.
        {1, {4}, {"A puff of green gas surrounds you!", "You are poisoned!"}, no_balls, -1,
         [] { EXPECT_EQ(player->timer_poison, 25); }},
        {19, {4}, {"A puff of yellow gas surrounds you!", "You are paralyzed!"}, no_balls, -1,
         [] { EXPECT_EQ(player->timer_paralysis, 15); }},
        {15, {1}, {"You are enveloped in a cloud of smoke!"}, no_balls, summon_any, nullptr},
        {25, {0, 0, 0, 0, 1}, {"There is a sudden explosion!", "Everything inside the chest is destroyed!"},
         no_balls, -1, [] { EXPECT_EQ(player->hit_points_now, 994); }},
        {27, {2}, {"Elemental beings appear to protect their treasures!"}, no_balls, summon_elemental, nullptr},
        {31, {0}, {"A storm of birds swirls around you!"},
         [](const Chests& t) { return strings(4, t.ball(effect_force, 6, 7)); }, summon_bird, nullptr},
        {53, {0, 0}, {"Demons materialize in clouds of fire and brimstone!"},
         [](const Chests& t) { return strings(3, t.ball(effect_fire, 10, 5)); }, summon_demon, nullptr},
        {53, {1, 0, 2}, {"Draconic forms loom out of the darkness!"}, no_balls, summon_dragon, nullptr},
        {53, {1, 1, 0, 4}, {"Creatures strange and twisted assault you!"}, no_balls, summon_hybrid, nullptr},
        {53, {1, 1, 1, 1}, {"Vortices coalesce and wreak destruction!"}, no_balls, summon_vortex, nullptr},
    };
    for (const trap_case& c : cases) {
        clear_floor();
        clear_monster_list();
        // The wipe also takes the player's own -1 off the grid. It is put back at once, or a
        // summoned monster would find the player's grid unoccupied.
        std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
        cave_monster_index[layer_index(player->grid_row, player->grid_column)] = -1;
        // The checks read exact values, so each case starts from full health, timers at 0 and
        // stats of 15. A poisoning or paralysis left over from an earlier row would no longer
        // count as fresh.
        player->hit_points_now = 1000;
        player->timer_poison = player->timer_paralysis = 0;
        std::fill(std::begin(player->stat_now), std::end(player->stat_now), int16_t{15});
        int index = chest(c.pval);
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        take_messages();
        trigger_chest_trap(chest_row(), chest_column(), index);
        // Shows that the trap asked at least as many rolls as were fed; a value left over would
        // mean that a branch was cut short.
        EXPECT_EQ(fed_random_values_left(), 0) << c.pval;
        EXPECT_EQ(take_messages(), c.messages) << c.pval;
        EXPECT_EQ(take_projections(), c.balls(*this)) << c.pval;
        if (c.summoned >= 0) expect_summoned(c.summoned, c.messages.front());
        else EXPECT_TRUE(live_monsters().empty()) << c.pval;
        if (c.check) c.check();
    }
}

TEST_F(Chests, SummonsComeFromTheChestsLevel) {
    // The smoke of a chest of 21 and of 79 at depth 1: what comes from the shallow one is no
    // deeper than it may reach, some of what the deep one brings is deeper.
    for (int pval : {21, 79}) {
        // The summons here are not fed, so the deepest monster of ten rounds is taken. The shallow
        // chest is held to a bound that no arrival may pass, while the deep one needs a single
        // arrival beyond it.
        int deepest = 0;
        for (int round = 0; round < 10; round++) {
            clear_floor();
            clear_monster_list();
            std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
            cave_monster_index[layer_index(player->grid_row, player->grid_column)] = -1;
            trigger_chest_trap(chest_row(), chest_column(), chest(pval));
            for (int slot : live_monsters())
                deepest = std::max<int>(deepest, race_record(monster_list[slot].race)->level);
        }
        if (pval == 21) EXPECT_LE(deepest, 32);
        else EXPECT_GT(deepest, 32);
    }
}

TEST_F(Chests, AScatteringChestThrowsItsContentsAnywhereOrLosesThem) {
    // An open level: the contents land all over it.
    level_ready = 0;
    for (int row = 1; row < level_height - 1; row++)
        for (int column = 1; column < level_width - 1; column++) set_grid_feature(row, column, feat_floor);
    level_ready = 1;
    // An sval of 8 has a base count of 5, so at least five items come whatever the count roll is.
    int index = chest(12, 8);
    take_messages();
    trigger_chest_trap(chest_row(), chest_column(), index);
    EXPECT_EQ(take_messages(), strings{"The contents of the chest scatter all over the dungeon!"});
    EXPECT_EQ(object_list[index].pval, 0);
    int far = 0;
    for (int i = 1; i < object_max; i++)
        if (object_list[i].kind && i != index)
            far += grid_distance(object_list[i].y, object_list[i].x, chest_row(), chest_column()) > 3;
    EXPECT_GE(items_on_floor(), 5);
    // One of the five or more may land within 3 grids by chance, so four far ones are enough to
    // tell scattering from an ordinary drop.
    EXPECT_GE(far, 4);

    // A level of walls: each object gives up after its tries.
    clear_floor();
    level_ready = 0;
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) set_grid_feature(row, column, feat_granite);
    level_ready = 1;
    index = chest(12);
    trigger_chest_trap(chest_row(), chest_column(), index);
    // What is left is the chest itself; its contents found no grid and are gone.
    EXPECT_EQ(floor_objects(), 1);
}

TEST_F(Chests, TrapsFireInTheirOrderAndKeepTheChestsLevelAfterAnEmptyingOne) {
    // 30: smoke, then the explosion.
    int index = chest(30);
    take_messages();
    trigger_chest_trap(chest_row(), chest_column(), index);
    EXPECT_EQ(take_messages(), (strings{"You are enveloped in a cloud of smoke!", "There is a sudden explosion!",
                                        "Everything inside the chest is destroyed!"}));

    // 99: the explosion, then the voices, whose saving throw is worked at the chest's level:
    // the first round fails it and the voices cut.
    clear_floor();
    index = chest(99);
    // Five zeros are the explosion's dice, the sixth the number of rounds, 100 the first saving
    // throw, and 1 and 0 pick the wound. The explosion has emptied the chest by then, so the range
    // of 198, twice 99, at index 6 shows that the level was taken before the pval went to 0.
    feed_random_values({0, 0, 0, 0, 0, 0, 100, 1, 0});
    take_messages();
    trigger_chest_trap(chest_row(), chest_column(), index);
    EXPECT_EQ(take_messages()[2], "Hideous voices bid: 'Let the darkness have thee!'");
    ranges asked = fed_ranges();
    ASSERT_EQ(asked.size(), 9u);
    EXPECT_EQ(asked[6], 198);
    EXPECT_GE(player->cut_severity, 200);
}

TEST_F(Chests, TheVoicesEachRoundEitherMissOrStrikeInTheirOrder) {
    player->saving_throw = 30;
    // The first fed value sets four rounds. Each round then rolls its saving throw, where 0 saves
    // and 100 fails, and after a failure a row of choices in which 1 passes on and 0 stops: the
    // blow, the wound, paralysis or stun, the worn item, the stats, and the nether ball when all
    // five are passed.
    int index = chest(90);
    object& weapon = inventory[slot_weapon];
    weapon = object{};
    weapon.kind = 1;
    weapon.tval = tval_sword;
    weapon.number = 1;
    weapon.to_h = 3;
    // Four rounds: saved; a wound; paralysis of 2 + 1 (no free action); a worn item harmed
    // (the weapon's slot picked).
    feed_random_values({0, 0, 100, 1, 0, 100, 1, 1, 0, 1, 100, 1, 1, 1, 0, 0});
    trigger_chest_trap(chest_row(), chest_column(), index);
    EXPECT_EQ(fed_random_values_left(), 0);
    EXPECT_EQ(player->cut_severity, 200);
    EXPECT_EQ(player->timer_paralysis, 3);
    EXPECT_EQ(weapon.to_h, 2);
    // Emptied before the second set of rounds, and so that the sword does not stay in the
    // inventory after the test.
    weapon = object{};

    // Four more: every stat drained; a nether ball; the dispelling blow; with free action, a stun.
    player->ability_bytes[ability_free_act] = 1;
    int hit_points = player->hit_points_now;
    // The blow's five zeros are five dice at 1, which makes the 5 hit points lost. In the last
    // round the 5 gives a stun of 15, where the same branch would have paralysed without free
    // action.
    feed_random_values({0, 100, 1, 1, 1, 1, 0, 100, 1, 1, 1, 1, 1, 100, 0, 0, 0, 0, 0, 0, 100, 1, 1, 0, 5});
    trigger_chest_trap(chest_row(), chest_column(), index);
    EXPECT_EQ(fed_random_values_left(), 0);
    for (int stat = 0; stat < stat_count; stat++) EXPECT_EQ(player->stat_now[stat], 14) << stat;
    EXPECT_EQ(take_projections(), strings{ball(effect_nether, 150, 1)});
    EXPECT_EQ(hit_points - player->hit_points_now, 5);
    EXPECT_EQ(player->stun_severity, 15);
}

TEST_F(Chests, DisarmingNeedsKnownTrapsAndFailsOnlySafelyWithASteadyHand) {
    // With the option on, a failure that can be repeated asks for waiting keys to be dropped. The
    // last check of each case holds that request to the same cases as the repeat.
    options->option_values[opt_flush_failure] = 1;
    struct disarm_case {
        int pval, skill;
        bool known;
        std::vector<int64_t> fed;
        const char* message;
        bool repeat;
        int pval_after, experience;
    };
    // The second roll decides what a failure does: at skill 50 a 5 fails quietly and a 4 sets the
    // trap off. Disarming turns pval 20 into -20, which keeps the level for the contents, and
    // gives twice the level, 40, in experience.
    const disarm_case cases[] = {
        {20, 50, false, {}, "I don't see any traps.", false, 20, 0},
        {-20, 50, true, {}, "The chest is not trapped.", false, -20, 0},
        {6, 50, true, {}, "The chest is not trapped.", false, 6, 0},
        {20, 50, true, {34}, "You have disarmed the chest.", false, -20, 40},  // 50 - 10 - 5
        {20, 50, true, {35, 5}, "You failed to disarm the chest.", true, 20, 0},
        {20, 50, true, {35, 4}, "You set off a trap!", false, 20, 0},
        {20, 5, true, {2}, "You set off a trap!", false, 20, 0},  // no second roll
        {20, 5, true, {1}, "You have disarmed the chest.", false, -20, 40},  // at least 2
    };
    for (const disarm_case& c : cases) {
        clear_floor();
        int index = put_chest(4, 9, c.pval);
        if (c.known) mark_object_known(&object_list[index]);
        player->disarm_skill = static_cast<int16_t>(c.skill);
        int32_t before = player->experience_points;
        input_discard_request = 0;
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        take_messages();
        EXPECT_EQ(disarm_chest(chest_row(), chest_column(), index), c.repeat) << c.message;
        EXPECT_EQ(fed_random_values_left(), 0) << c.message;
        // Just the first message is compared, since a trap set off adds messages of its own after
        // it.
        EXPECT_EQ(take_messages().front(), c.message);
        EXPECT_EQ(object_list[index].pval, c.pval_after) << c.message;
        EXPECT_EQ(player->experience_points - before, c.experience) << c.message;
        EXPECT_EQ(input_discard_request, c.repeat) << c.message;
    }
}

TEST_F(Chests, ADisarmedChestOpensWithoutAPickOrATrapAndHoldsItsTreasure) {
    int index = chest(-20, 8);
    // The 2 is meant for the count, giving 5 + 2 = 7 items. A lock roll made first would use it
    // up, so the exact number also shows that no lock was tried.
    feed_random_values({2});
    take_messages();
    EXPECT_FALSE(open_chest(chest_row(), chest_column(), index));
    for (const std::string& m : take_messages()) EXPECT_EQ(m.find("lock"), std::string::npos) << m;
    EXPECT_EQ(items_on_floor(), 7);
    EXPECT_EQ(object_list[index].pval, 0);
    EXPECT_NE(player->notice_flags & notice_squelch, 0u);
}

TEST_F(Chests, AConfusedTurnLooksForTheChestAgainWhereItLeads) {
    // The stagger's fifth direction (2 8 6 4 3 1 9 7) is south-east.
    player->timer_confusion = 10;
    set_feature(5, 9, feat_closed_door);
    int index = chest(-20);
    // The 0 makes the confused player stagger, and the 4 picks the fifth direction. The key aims
    // east at the chest, yet the door to the south-east is what gets acted on.
    feed_random_values({0, 4});
    take_messages();
    act("o6");
    EXPECT_EQ(take_messages(), strings{"You are confused."});
    EXPECT_EQ(feature_at(5, 9), feat_open_door) << "the door it led to";
    EXPECT_EQ(object_list[index].pval, -20) << "the chest aimed at";

    // Aimed at a door, led to a chest: the chest opens.
    clear_floor();
    set_feature(4, 9, feat_closed_door);
    set_feature(5, 9, feat_floor);
    // The places are swapped, so the command has to look for a chest on the grid it was led to,
    // not on the one aimed at.
    index = put_chest(5, 9, -20);
    feed_random_values({0, 4});
    act("o6");
    EXPECT_EQ(object_list[index].pval, 0);
    EXPECT_GT(items_on_floor(), 0);
    EXPECT_EQ(feature_at(4, 9), feat_closed_door);
    EXPECT_EQ(energy, 100);
}

}  // namespace

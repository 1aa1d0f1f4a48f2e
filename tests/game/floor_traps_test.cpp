// Floor traps on an open level: every trap and variant, each forced by the grid it stands on
// (the trap's own quick rolls), the depth and, where the normal generator decides, the seed.
#include "game/floor_traps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "effects/resist_table.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "world/level_layers.h"
#include "world/sight.h"
#include "open_level_fixture.h"

namespace {

using strings = std::vector<std::string>;

// The feature numbers of the traps, written out so that a change in the numbering shows up here.
// Dagger traps follow at 26 to 31 and are used by number in their own test.
constexpr int trap_door = 16, pit = 17, dart = 18, elemental = 19, gas = 20, summoning = 21, falling_rock = 22,
              magic = 23, teleport = 24, missile = 25;

// Looks for the whole message; a part of one does not match.
bool said(const strings& messages, const std::string& text) {
    return std::find(messages.begin(), messages.end(), text) != messages.end();
}

// The monsters on the level, by slot.
std::vector<int> live_monsters() {
    // Slot 0 is passed over, and a slot whose race is 0 is empty, so the result holds only
    // monsters that are really there.
    std::vector<int> slots;
    for (int i = 1; i < monster_list_end; i++)
        if (monster_list[i].race) slots.push_back(i);
    return slots;
}

// How many of the monsters are of the summon kind; every one is awake and near the grid.
int count_of_kind(const std::vector<int>& slots, int kind, int row, int column) {
    // is_summon_kind_match reads the wanted kind from this global, so it is set before the loop
    // and put back to summon_any afterwards, or later summons would be limited to this kind.
    summon_kind = kind;
    int matching = 0;
    for (int slot : slots) {
        const monster& m = monster_list[slot];
        matching += is_summon_kind_match(m.race);
        EXPECT_EQ(m.sleep_counter, 0) << race_name(m.race);
        EXPECT_LE(grid_distance(m.row, m.column, row, column), 12) << race_name(m.race);
    }
    summon_kind = summon_any;
    return matching;
}

// Traps draw from two sources: quick rolls fixed by the grid, which choose the variant, and the
// normal generator, which decides damage and luck. grid_for searches for a grid whose quick rolls
// give the wanted variant and seed_for for a seed whose normal rolls do the same. A test calls
// them just before spring(), which sets the trap off and returns its messages.
class FloorTraps : public OpenLevelTest {
protected:
    // The grid, or the test fails.
    void grid_for(const roll_test& test, int* row, int* column) {
        // The assertion leaves only this helper: the test is marked as failed but goes on with row
        // and column as they were. Such assertions need a void function, which is why the results
        // come back through pointers.
        ASSERT_TRUE(find_grid(test, row, column)) << "no grid chooses the case";
    }
    void seed_for(const roll_test& test) {
        uint32_t seed = find_seed(test);
        // 0 is find_seed's sign that no seed fits. Once the seed is in use, any other normal draw
        // before the trap goes off would shift the rolls that were foreseen.
        ASSERT_NE(seed, 0u) << "no seed chooses the case";
        use_seed(seed);
    }
    static bool used_up(int row, int column) {
        // A spent trap leaves floor behind, and the player's memory of the grid goes with it.
        return cave_feature[layer_index(row, column)] == feat_floor &&
               !(cave_flags[pack_grid(row, column)] & grid_remembered);
    }
};

// The pit's tier as its quick rolls choose it: 3 daggers, 2 poisoned spikes, 1 spikes, 0 plain.
int foresee_pit(foreseen_rolls& roll, int depth) {
    // Must draw the same rolls in the same order as the trap itself. The base is 1 to the depth.
    // One time in 20 it gains 20; only if that fails is a second roll made, which adds 10 one time
    // in 5. At depth 1 the most is 21, under every tier's limit.
    int f = roll(depth) + 1;
    if (roll(20) == 0) f += 20;
    else if (roll(5) == 0) f += 10;
    // Tries the deepest tier first, and each tier that is reached is taken two times in three. A
    // refusal uses up a roll and passes on to the next: with f at 90, a roll of 2 turns down the
    // daggers and a following 0 gives the poisoned spikes. The roll is not made for a tier that f
    // does not pass.
    for (auto [above, tier] : {std::pair{80, 3}, {55, 2}, {30, 1}})
        if (f > above && roll(3) != 2) return tier;
    return 0;
}

// Falling takes the player one level down and marks the level as left. At 127 the depth stays the
// same, but the level is still left and made anew.
TEST_F(FloorTraps, ATrapDoorDropsThePlayerALevelWithDamageUnlessHeFloats) {
    const struct {
        int depth;
        bool feather;
        int depth_after;
        strings messages;
    } cases[] = {
        {5, false, 6, {"You fall through a trap door!"}},
        {5, true, 6, {"You fall through a trap door!", "You float gently down to the next level."}},
        {127, false, 127, {"You fall through a trap door!"}},  // the deepest level is made again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        player->current_depth = static_cast<int16_t>(c.depth);
        player->ability_bytes[ability_feather] = c.feather;
        player->hit_points_now = 1000;
        // Cleared for each case, so that the flag found afterwards was set by this fall.
        player->leaving_level_flag = 0;
        EXPECT_EQ(spring(trap_door, 20, 30), c.messages);
        EXPECT_EQ(player->current_depth, c.depth_after);
        EXPECT_EQ(player->leaving_level_flag, 1);
        // The fall costs 2 to 16 hit points, and nothing at all for a player who floats.
        if (c.feather) EXPECT_EQ(hit_points_lost(), 0);
        else EXPECT_TRUE(hit_points_lost() >= 2 && hit_points_lost() <= 16) << hit_points_lost();
        EXPECT_EQ(cave_feature[layer_index(20, 30)], trap_door) << "the trap stays";
    }
}

// The normal rolls of a pit's spikes: 2d6, then impaled 85 times in 100.
bool spikes_impale(foreseen_rolls& n) {
    // These two rolls are the damage. Their values do not matter here, but they must be drawn so
    // that the next roll is the one that decides the impaling.
    n(6);
    n(6);
    return n(100) < 85;
}
// The counterpart, for choosing a seed with which the spikes miss. It draws the same rolls in the
// same order.
bool spikes_miss(foreseen_rolls& n) { return !spikes_impale(n); }

// Each case fixes the tier by the grid and, where luck matters, the impaling by the seed. Floating
// cases need no seed, because a floating player takes no damage whatever is rolled. The depths are
// chosen so that the tier can be reached: at 40 the number can pass 30, at 70 it can pass 55 and
// at 100 it can pass 80.
TEST_F(FloorTraps, PitsByTheirDepthRollFromPlainToDaggers) {
    int row = 0, column = 0;
    const struct {
        const char* what;
        int depth, tier;
        bool feather, impaled;
        bool (*normal)(foreseen_rolls&);  // chooses the seed
        strings first_messages;
    } cases[] = {
        {"plain", 1, 0, false, false, nullptr, {"You fall into a pit!"}},
        {"plain, floating", 1, 0, true, false, nullptr,
         {"You fall into a pit!", "You float gently to the bottom of the pit."}},
        {"spiked, impaled", 40, 1, false, true, spikes_impale, {"You fall into a spiked pit!", "You are impaled!"}},
        {"spiked, missed", 40, 1, false, false, spikes_miss, {"You fall into a spiked pit!"}},
        {"spiked, floating", 40, 1, true, false, nullptr,
         {"You fall into a spiked pit!", "You float gently to the floor of the pit.",
          "You carefully avoid touching the spikes."}},
        {"poisoned spikes", 70, 2, false, true, spikes_impale,
         {"You fall into a spiked pit!", "You are impaled on poisonous spikes!"}},
        {"daggers, floating", 100, 3, true, false, nullptr,
         {"You fall into a pit of daggers!", "You float gently to the floor of the pit.",
          "You carefully avoid setting off the daggers."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->current_depth = static_cast<int16_t>(c.depth);
        player->ability_bytes[ability_feather] = c.feather;
        player->hit_points_now = 1000;
        // Wounds of an earlier case would otherwise be counted as made by this pit.
        player->cut_severity = player->timer_poison = 0;
        grid_for([&](foreseen_rolls& q) { return foresee_pit(q, c.depth) == c.tier; }, &row, &column);
        if (c.normal) seed_for(c.normal);
        strings messages = spring(pit, row, column);
        ASSERT_GE(messages.size(), c.first_messages.size());
        // Only the beginning is compared, because a wound may add further messages of its own
        // after the pit's.
        EXPECT_EQ(strings(messages.begin(), messages.begin() + c.first_messages.size()), c.first_messages);
        // spring() sets the trap off under the player, and a pit keeps him on its grid, unlike the
        // trap door and the teleport trap.
        EXPECT_EQ(player->grid_row, row);
        EXPECT_EQ(player->grid_column, column);
        EXPECT_EQ(cave_feature[layer_index(row, column)], pit) << "the trap stays";
        int lost = hit_points_lost();
        if (c.feather) {
            EXPECT_EQ(lost, 0);
            EXPECT_EQ(messages.size(), c.first_messages.size());
        } else if (c.impaled) {
            // 2d6 times 3..6 (4..9 poisoned), and a cut of 1 up to the damage.
            int least = c.tier == 2 ? 4 : 3, most = c.tier == 2 ? 9 : 6;
            EXPECT_TRUE(lost >= 2 * least && lost <= 12 * most) << lost;
            EXPECT_TRUE(player->cut_severity >= 1 && player->cut_severity <= lost) << player->cut_severity;
            // Poison comes only with the poisoned spikes, so plain ones must leave the timer at 0.
            EXPECT_EQ(player->timer_poison > 0, c.tier == 2);
        } else {
            // Spikes that miss still leave the 2d6 of the fall, the same as a plain pit.
            EXPECT_TRUE(lost >= 2 && lost <= 12) << lost;
            EXPECT_EQ(player->cut_severity, 0);
            EXPECT_EQ(messages.size(), c.first_messages.size());
        }
    }
}

// Strong resistance stops the poison but not the wound: the player is still impaled and is told
// that the poison has no effect.
TEST_F(FloorTraps, PoisonousSpikesTellWhenThePoisonCannotTakeHold) {
    int row = 0, column = 0;
    player->current_depth = 70;
    player->resist_levels[element_poison] = 26;  // 80%
    grid_for([](foreseen_rolls& q) { return foresee_pit(q, 70) == 2; }, &row, &column);
    seed_for(spikes_impale);
    strings messages = spring(pit, row, column);
    EXPECT_TRUE(said(messages, "The poison does not affect you!"));
    EXPECT_EQ(player->timer_poison, 0);
}

TEST_F(FloorTraps, APitOfDaggersCutsDeeplyAndItsCursedDaggerIsUsedUp) {
    int row = 0, column = 0;
    // Deep enough for the daggers, which need a number above 80. The quick roll after the tier
    // then chooses between the two kinds of dagger pit: 0 out of 6 is the single dagger, anything
    // else is daggers everywhere.
    player->current_depth = 100;
    // Daggers everywhere: 6..15 rolls of 3d4, and the trap stays.
    grid_for([](foreseen_rolls& q) { return foresee_pit(q, 100) == 3 && q(6) != 0; }, &row, &column);
    strings messages = spring(pit, row, column);
    EXPECT_EQ(strings(messages.begin(), messages.begin() + 2),
              (strings{"You fall into a pit of daggers!", "Daggers pierce you everywhere!"}));
    // At least 6 rolls of 3 make 18, and at most 15 rolls of 12 make 180.
    EXPECT_TRUE(hit_points_lost() >= 18 && hit_points_lost() <= 180) << hit_points_lost();
    EXPECT_TRUE(player->cut_severity >= 1 && player->cut_severity <= hit_points_lost());
    EXPECT_EQ(cave_feature[layer_index(row, column)], pit);
    // Ordinary daggers do not bring the Black Breath; only the single one below does.
    EXPECT_EQ(player->ability_bytes[ability_black_breath], 0);

    // The single dagger: the Black Breath, 20d15, and undead one time in 2 (by the seed).
    for (bool undead : {true, false}) {
        SCOPED_TRACE(undead);
        player->hit_points_now = 1000;
        player->cut_severity = 0;
        player->ability_bytes[ability_black_breath] = 0;
        // Monsters called in the first round would otherwise be counted in the second, where none
        // may come.
        clear_monster_list();
        grid_for([](foreseen_rolls& q) { return foresee_pit(q, 100) == 3 && q(6) == 0; }, &row, &column);
        // The twenty rolls of the 20d15 damage come first and have to be drawn before the roll of
        // 2 that decides whether the undead come. The first round wants a 0 there and the second a
        // 1.
        seed_for([undead](foreseen_rolls& n) {
            for (int i = 0; i < 20; i++) n(15);
            return (n(2) == 0) == undead;
        });
        messages = spring(pit, row, column);
        strings expected = {"You fall into a pit of daggers!", "A single coldly gleaming dagger pierces you deeply!",
                            "You feel a deadly chill slowly withering your soul."};
        if (undead) expected.push_back("Undead suddenly appear and call you to them!");
        EXPECT_EQ(strings(messages.begin(), messages.begin() + expected.size()), expected);
        EXPECT_EQ(player->ability_bytes[ability_black_breath], 1);
        EXPECT_TRUE(hit_points_lost() >= 20 && hit_points_lost() <= 300) << hit_points_lost();
        EXPECT_TRUE(player->cut_severity >= 1 && player->cut_severity <= hit_points_lost());
        // The single dagger is taken up by its victim, so this pit disappears, unlike every other
        // kind of pit.
        EXPECT_TRUE(used_up(row, column));
        std::vector<int> arrived = live_monsters();
        // At least one of the arrivals must be undead. The count also checks that each arrival is
        // awake and close by.
        if (undead) EXPECT_GE(count_of_kind(arrived, summon_undead, row, column), 1);
        else EXPECT_TRUE(arrived.empty());
    }
}

TEST_F(FloorTraps, AtDepthOneEveryPitIsAPlainPit) {
    player->current_depth = 1;
    // Goes over the whole room, because the grid decides the tier: the number is at most 1 + 20 =
    // 21 here and spikes need more than 30.
    for (int row = room_top; row <= room_bottom; row++)
        for (int column = room_left; column <= room_right; column++) {
            // Filled up again each time, since the falls of a whole room would add up to more than
            // he has.
            player->hit_points_now = 1000;
            strings messages = spring(pit, row, column);
            ASSERT_EQ(messages, strings{"You fall into a pit!"}) << row << "," << column;
        }
}

TEST_F(FloorTraps, ADartDrainsTheStatItsGridChoosesOrMissesAHeavilyArmouredPlayer) {
    int row = 0, column = 0;
    player->current_depth = 10;
    // Current and peak values start alike at 15, so that each drained point can be read straight
    // from stat_now. The typed 15 matches the array's element type.
    std::fill(std::begin(player->stat_now), std::end(player->stat_now), int16_t{15});
    std::fill(std::begin(player->stat_peak), std::end(player->stat_peak), int16_t{15});
    // The first quick roll chooses the stat, so a grid that gives dexterity goes on giving it: two
    // hits take it from 15 to 13.
    grid_for([](foreseen_rolls& q) { return q(6) == stat_dex; }, &row, &column);
    for (int time = 0; time < 2; time++) {
        player->hit_points_now = 1000;
        EXPECT_EQ(spring(dart, row, column), (strings{"A small dart hits you!", "You feel very clumsy."}));
        EXPECT_TRUE(hit_points_lost() >= 1 && hit_points_lost() <= 4);
    }
    EXPECT_EQ(player->stat_now[stat_dex], 13) << "the same stat both times";

    // Deep down a hit may drain the stat up to four times.
    player->current_depth = 100;
    // Lists the normal rolls in the order of the strike: the percent roll, the power, the damage,
    // then three rolls for the drain. A percent roll under 5 would hit at once without a power
    // roll and shift all that follows, so such seeds are refused. The last roll of 3 stands for 3
    // + 1 = 4 drained points, from 13 to 9.
    seed_for([](foreseen_rolls& n) {
        if (n(100) < 5) return false;  // no 5% hit, so the power is rolled
        n(150);
        n(4);  // the damage
        return n(100) >= 50 && n(3) == 0 && n(4) == 3;
    });
    EXPECT_EQ(spring(dart, row, column), (strings{"A small dart hits you!", "You feel very clumsy. <4x>"}));
    EXPECT_EQ(player->stat_now[stat_dex], 9);

    // Armour whose three quarters pass every power misses, but for the 5%.
    player->real_base_armour = 400;
    player->real_armour_bonus = 100;
    // Three quarters of 500 is 375, far above the 150 the power roll can reach, so only the
    // automatic hit could strike. This seed rules it out.
    seed_for([](foreseen_rolls& n) { return n(100) >= 5; });
    player->hit_points_now = 1000;
    EXPECT_EQ(spring(dart, row, column), strings{"A small dart barely misses you."});
    EXPECT_EQ(hit_points_lost(), 0);
    EXPECT_EQ(player->stat_now[stat_dex], 9);
}

// A percent roll under 5 hits without looking at the armour. Otherwise the power roll plus 1 must
// reach three quarters of the total armour, rounded towards zero: 60 + 40 gives 75, so a roll of
// 74 hits and 73 misses; 13 gives 9, so a roll of 9 makes 10 and hits.
TEST_F(FloorTraps, TheStrikeHitsOneTimeIn20AndByPowerAgainstThreeQuartersOfTheArmour) {
    const struct {
        std::initializer_list<int64_t> rolls;
        int power, base_armour, armour_bonus;
        bool hit;
    } cases[] = {
        {{4}, 0, 0, 0, true},           // the 5%
        {{5, 0}, 0, 0, 0, false},       // no power: only the 5%
        {{5, 74}, 100, 60, 40, true},   // 75 >= 3/4 of 100
        {{5, 73}, 100, 60, 40, false},  // 74 falls short
        {{99, 0}, 10, -9, 1, true},     // a negative total: 1 >= -6
        {{50, 9}, 10, 13, 0, true},     // 3/4 of 13 is 9
    };
    for (const auto& c : cases) {
        player->real_base_armour = static_cast<int16_t>(c.base_armour);
        player->real_armour_bonus = static_cast<int16_t>(c.armour_bonus);
        feed_random_values(c.rolls);
        // The strike is rolled with the normal generator, and the function switches quick mode on
        // when it is done. Starting from 0 shows that it was the call that did so.
        random_quick_mode = 0;
        EXPECT_EQ(roll_trap_strike(c.power), c.hit) << *c.rolls.begin() << " power " << c.power;
        EXPECT_EQ(random_quick_mode, 1) << "the trap's own rolls go on";
        // Switched back, or the draws of later tests would follow the quick generator.
        random_quick_mode = 0;
        // Some cases may leave a fed value unused, such as the second one when the power is 0, and
        // it must not reach the next case.
        stop_feeding_random();
    }
}

// The trap rolls its depth first, then the element, and then, only when the depth number is 50 or
// more, whether it strikes strongly. The strong cases use depth 127 so that 50 is easily passed.
TEST_F(FloorTraps, ElementalTrapsStrikeWeakOrStrongThroughTheirElement) {
    const struct {
        int kind;
        bool strong;
        const char* message;
    } cases[] = {
        {0, false, "You get zapped!"},
        {0, true, "You are struck by lightning!"},
        {1, false, "You are coated in frost!"},
        {1, true, "You are lost within a blizzard!"},
        {2, false, "You are surrounded by flames!"},
        {2, true, "You are enveloped in a column of fire!"},
        {3, false, "You are splashed with acid!"},
        {3, true, "A cauldron of acid is tipped over your head!"},
    };
    int row = 0, column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        int depth = c.strong ? 127 : 40;
        player->current_depth = static_cast<int16_t>(depth);
        player->hit_points_now = 1000;
        grid_for([&](foreseen_rolls& q) {
            int f = foresee_trap_depth(q, depth);
            // The order of the draws matters: q(4) comes before q(2), and the && leaves q(2)
            // undrawn when f is below 50, as the trap itself does.
            return q(4) == c.kind && (f >= 50 && q(2) == 0) == c.strong;
        }, &row, &column);
        // The element's own routine may add a drained stat or a stun after the trap's words.
        EXPECT_EQ(spring(elemental, row, column).front(), c.message);
        // A weak strike does 4 to 32 and a strong one 6 to 180, with no resistance set in this
        // test.
        int low = c.strong ? 6 : 4, high = c.strong ? 180 : 32;
        int damage = hit_points_lost();
        EXPECT_TRUE(damage >= low && damage <= high) << damage;
    }
    // Each element names its cause when it kills.
    const char* causes[] = {"an electricity trap", "a frost trap", "a fire trap", "an acid trap"};
    for (int kind = 0; kind < 4; kind++) {
        player->current_depth = 40;
        // The previous round killed the player, so he is brought back before the next trap.
        player->character_dead = 0;
        // Even the weakest strike does 4 points, so 3 are not enough to live through any of them.
        player->hit_points_now = 3;
        grid_for([&](foreseen_rolls& q) {
            // Called for its draws alone: they come before the element's roll, and leaving them
            // out would foresee the wrong element.
            foresee_trap_depth(q, 40);
            return q(4) == kind;
        }, &row, &column);
        spring(elemental, row, column);
        EXPECT_STREQ(player->cause_of_death, causes[kind]);
    }
    // Leaves a living player behind for whatever runs next.
    player->character_dead = 0;
}


// The first quick roll chooses the gas, and each gas has its own timer and its own protection. A
// protected player still sees the gas but gets no second message, and his timer stays at 0.
TEST_F(FloorTraps, GasesBlindConfusePoisonOrParalyseUnlessThePlayerIsProtected) {
    const struct {
        int kind;
        const char* message;
        // A pointer to the member, so that a single loop can clear and read a different timer for
        // each gas.
        int16_t player_record::*counter;
        int low, high;
        void (*protect)();
    } cases[] = {
        {0, "You are surrounded by a black gas!", &player_record::timer_blindness, 15, 44,
         [] { player->ability_bytes[ability_res_blind] = 1; }},
        {1, "You are surrounded by a gas of scintillating colors!", &player_record::timer_confusion, 10, 29,
         [] { player->resist_levels[element_confusion] = 21; }},
        {2, "You are surrounded by a pungent green gas!", &player_record::timer_poison, 21, 33,
         [] { player->resist_levels[element_poison] = 26; }},
        {3, "You are surrounded by a strange white mist!", &player_record::timer_paralysis, 5, 14,
         [] { player->ability_bytes[ability_free_act] = 1; }},
    };
    int row = 0, column = 0;
    player->current_depth = 1;
    for (const auto& c : cases) {
        // The unprotected round has to come first, because the protection is not taken away again.
        // It does not disturb the later gases, as each is stopped by something else. The trailing
        // underscore keeps the name apart from the keyword.
        for (bool protected_ : {false, true}) {
            SCOPED_TRACE(std::string(c.message) + (protected_ ? " protected" : ""));
            player->*c.counter = 0;
            if (protected_) c.protect();
            grid_for([&](foreseen_rolls& q) { return q(4) == c.kind; }, &row, &column);
            strings messages = spring(gas, row, column);
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages[0], c.message);
            int value = player->*c.counter;
            if (protected_) {
                EXPECT_EQ(messages.size(), 1u);
                EXPECT_EQ(value, 0);
            } else {
                EXPECT_TRUE(value >= c.low && value <= c.high) << value;
            }
            EXPECT_EQ(cave_feature[layer_index(row, column)], gas) << "the trap stays";
        }
    }
}

// At depth 20 the first quick roll of 5 decides on thieves, and only if it is not 0 does a roll of
// 8 decide on a unique. At depth 8 the roll for thieves is not made at all, so there the roll of 8
// is the first one, which the last case relies on.
TEST_F(FloorTraps, SummoningTrapsCallThievesAUniqueOrAnyMonstersAndAreUsedUp) {
    const struct {
        const char* what;
        int depth;
        roll_test grid;
        const char* message;
        int kind, fewest;
    } cases[] = {
        {"thieves", 20, [](foreseen_rolls& q) { return q(5) == 0; }, "You have aroused a den of thieves!", summon_thief, 3},
        {"a unique", 20, [](foreseen_rolls& q) { return q(5) != 0 && q(8) == 0; },
         "You are enveloped in a cloud of smoke!", summon_unique, 1},
        {"any", 20, [](foreseen_rolls& q) { return q(5) != 0 && q(8) != 0; }, "You are enveloped in a cloud of smoke!",
         summon_any, 3},
        {"no thieves at 8", 8, [](foreseen_rolls& q) { return q(8) != 0; }, "You are enveloped in a cloud of smoke!",
         summon_any, 3},
    };
    int row = 0, column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->current_depth = static_cast<int16_t>(c.depth);
        // Empties the list, so that the number of arrivals and their kinds belong to this case
        // alone.
        clear_monster_list();
        grid_for(c.grid, &row, &column);
        EXPECT_EQ(spring(summoning, row, column), strings{c.message});
        std::vector<int> arrived = live_monsters();
        EXPECT_GE(static_cast<int>(arrived.size()), c.fewest);
        // One of the wanted kind is enough, since others may come along with it. Each arrival is
        // still checked for being awake and near.
        EXPECT_GE(count_of_kind(arrived, c.kind, row, column), 1);
        EXPECT_TRUE(used_up(row, column));
    }
}

// A trap depth over 60 opens all the results, tried in turn with normal rolls: one time in 12 the
// howl, else one in 4 the tremor, else one in 2 a rock, else pebbles. At depth 1, with a trap
// depth of 4 or less, every seed must give pebbles, so that case takes the first seed it meets.
TEST_F(FloorTraps, FallingRocksFromPebblesToTheHowlAreUsedUp) {
    const struct {
        const char* what;
        int depth;
        roll_test normal;
        const char* message;
    } cases[] = {
        {"howl", 100, [](foreseen_rolls& n) { return n(12) == 0; },
         "A ear-splitting howl shatters your mind as the dungeon is smashed by hammer blows!"},
        {"tremor", 100, [](foreseen_rolls& n) { return n(12) != 0 && n(4) == 0; }, "A tremor shakes the dungeon around you"},
        {"rock", 100, [](foreseen_rolls& n) { return n(12) != 0 && n(4) != 0 && n(2) == 0; }, "A rock falls on your head."},
        {"pebbles", 100, [](foreseen_rolls& n) { return n(12) != 0 && n(4) != 0 && n(2) != 0; },
         "A bunch of pebbles rain down on you."},
        {"pebbles at depth 1", 1, [](foreseen_rolls&) { return true; }, "A bunch of pebbles rain down on you."},
    };
    int row = 0, column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->current_depth = static_cast<int16_t>(c.depth);
        player->hit_points_now = 1000;
        // Confusion, blindness and stunning are checked against lower limits further down, so
        // nothing of an earlier case may be left.
        player->timer_confusion = player->timer_blindness = player->stun_severity = 0;
        hook_log.clear();
        // Deep: a trap depth over 60; at depth 1 one of 4 or less.
        grid_for([&](foreseen_rolls& q) {
            int f = foresee_trap_depth(q, c.depth);
            return c.depth == 1 ? f <= 4 : f > 60;
        }, &row, &column);
        seed_for(c.normal);
        strings messages = spring(falling_rock, row, column);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0], c.message);
        EXPECT_TRUE(used_up(row, column));
        int lost = hit_points_lost();
        // A copy as std::string, so that the comparisons below look at the text and not at the
        // address.
        std::string what = c.what;
        if (what == "howl") {
            EXPECT_TRUE(lost >= 15 && lost <= 225) << lost;
            EXPECT_TRUE(player->timer_confusion >= 10 && player->timer_blindness >= 15);
            EXPECT_TRUE(player->stun_severity >= 51 && player->stun_severity <= 100);
        } else if (what == "tremor") {
            // The quake centres on him: his grid is never hit.
            EXPECT_LT(cave_monster_index[layer_index(row, column)], 0);
            EXPECT_EQ(lost, 0);
        } else if (what == "rock") {
            // A rock does 2 to 20 and also stuns, while the pebbles below do no more than 8.
            EXPECT_TRUE(lost >= 2 && lost <= 20) << lost;
            EXPECT_TRUE(player->stun_severity >= 11 && player->stun_severity <= 20);
        } else {
            EXPECT_TRUE(lost >= 1 && lost <= 8) << lost;
        }
    }
}

// The first quick roll of 100 picks the effect: 0 to 14 drains a device, 15 to 34 takes memories,
// 35 to 49 changes the level, 50 to 74 scrambles two stats, 75 to 89 strikes with time and 90 to
// 99 brings the bugs. The steps share one player, so each puts right whatever would disturb the
// next.
TEST_F(FloorTraps, MagicTrapsDrainEnergyOrMemoryChangeTheWorldScrambleTheBodyOrBringBugs) {
    int row = 0, column = 0;
    // Leaves row and column on a grid whose first quick roll lies in the given range, both ends
    // included. The inner function copies the limits.
    auto grid_in = [&](int least, int most) {
        grid_for([=](foreseen_rolls& q) {
            int l = q(100);
            return l >= least && l <= most;
        }, &row, &column);
    };
    player->current_depth = 60;

    // Energy drain: the only slot the draw can reach (the quiver takes the rest) is drained.
    player->quiver_slots_used = 22;
    object& device = inventory[0];
    // Starts from an empty record and fills in only what the trap looks at. The kind must not be
    // 0, or the slot would count as empty.
    device = object{};
    device.kind = 1;
    device.tval = tval_wand;
    device.pval = 5;
    device.number = 1;
    grid_in(0, 14);
    EXPECT_EQ(spring(magic, row, column), strings{"Energy drains from your pack!"});
    EXPECT_EQ(device.pval, 0);
    // A drained device may now stack or sort differently, so both notices must be set. Masking
    // with the pair checks that neither is missing.
    EXPECT_EQ(player->notice_flags & (notice_combine | notice_reorder), notice_combine | notice_reorder);
    EXPECT_TRUE(player->subwindow_flags & window_pack);
    EXPECT_TRUE(used_up(row, column));
    // A rod charging less than all its stack is set to charge twice over; an empty wand is left.
    device.tval = tval_rod;
    device.pval = 10;
    device.number = 2;
    device.timeout = 19;
    // Two rods of 10 take 20 to charge fully. As 19 is less than that, the trap sets the time to
    // twice 20, which is 40.
    spring(magic, row, column);
    EXPECT_EQ(device.timeout, 40);
    device.tval = tval_wand;
    device.pval = 0;
    // The only device in reach has no charges left, so nothing is drained and nothing is said.
    EXPECT_EQ(spring(magic, row, column), strings{});
    player->quiver_slots_used = 40;  // damaged: still a pack slot
    device.pval = 3;
    spring(magic, row, column);
    EXPECT_EQ(device.pval, 0);
    // The wand is removed and the quiver emptied, so that the memory step starts with a clean
    // pack.
    device = object{};
    player->quiver_slots_used = 0;

    // Memories: held on a saving throw, else forgotten: a carried object's sensing goes.
    grid_in(15, 34);
    // A saving throw of 100 always holds, so the first try must keep the memories. The 0 below
    // then lets the same grid take them.
    player->saving_throw = 100;
    EXPECT_EQ(spring(magic, row, column), strings{"You hang on to your memories!"});
    player->saving_throw = 0;
    object& sensed = inventory[0];
    sensed = object{};
    sensed.kind = 1;
    sensed.number = 1;
    sensed.ident = ident_sensed;
    sensed.feeling = 5;
    EXPECT_EQ(spring(magic, row, column), strings{"Your memories fade away."});
    EXPECT_EQ(sensed.ident, 0);
    EXPECT_EQ(sensed.feeling, 0);
    sensed = object{};

    grid_in(35, 49);
    player->leaving_level_flag = 0;
    EXPECT_EQ(spring(magic, row, column), strings{"The world changes!"});
    EXPECT_EQ(player->leaving_level_flag, 1);
    // The level is left for a new one at the same depth, unlike a trap door, which leads down.
    EXPECT_EQ(player->current_depth, 60);

    // Scrambling swaps two stats, peak and current alike.
    grid_in(50, 74);
    // Each stat gets values that tell where they came from: peak 10 + s and current 20 + s. After
    // the swap, a peak of 13 in another stat's place shows that it belonged to stat 3.
    for (int s = 0; s < stat_count; s++) {
        player->stat_peak[s] = static_cast<int16_t>(10 + s);
        player->stat_now[s] = static_cast<int16_t>(20 + s);
    }
    player->update_flags = 0;
    EXPECT_EQ(spring(magic, row, column),
              (strings{"You feel yourself being twisted by wild magic!", "Your body starts to scramble..."}));
    int moved = 0;
    for (int s = 0; s < stat_count; s++) {
        if (player->stat_peak[s] == 10 + s) continue;
        moved++;
        // Works out which stat this peak came from, then checks that the two changed places and
        // that the current value moved together with the peak.
        int other = player->stat_peak[s] - 10;
        EXPECT_EQ(player->stat_peak[other], 10 + s);
        EXPECT_EQ(player->stat_now[s], 20 + other);
    }
    // Each swapped stat is counted once, so one exchange gives 2. A 0 would mean that nothing
    // moved and that the checks in the loop never ran.
    EXPECT_EQ(moved, 2);
    EXPECT_TRUE(player->update_flags & update_bonuses);
    player->saving_throw = 100;
    EXPECT_EQ(spring(magic, row, column),
              (strings{"You feel yourself being twisted by wild magic!", "You resist the effects!"}));

    // Time strikes the player's grid.
    grid_in(75, 89);
    hook_log.clear();
    EXPECT_EQ(spring(magic, row, column), strings{"You feel time itself assault you!"});
    // The strike is not carried out here but written to the hook log, so the exact call is
    // compared, with the trap's own grid as its target.
    EXPECT_EQ(hook_log, strings{"project 0 40 " + std::to_string(row) + "," + std::to_string(column) + " 75 0 1"});

    // The bugs confuse and drug a player who resists neither.
    grid_in(90, 99);
    strings messages = spring(magic, row, column);
    // Only the first and last messages are fixed. Those of the confusion and the hallucination
    // come in between.
    EXPECT_EQ(messages.front(), "GRUESOME Software Bugs leap out at you!");
    EXPECT_EQ(messages.back(), "AAAAAAAHHHH! THEY'RE EVERYWHERE!");
    EXPECT_TRUE(player->timer_confusion >= 10 && player->timer_confusion <= 29);
    EXPECT_TRUE(player->timer_hallucination >= 1 && player->timer_hallucination <= 40);
    std::vector<int> bugs = live_monsters();
    EXPECT_GE(bugs.size(), 3u);
    for (int slot : bugs) {
        EXPECT_EQ(monster_list[slot].race, software_bug_race);
        EXPECT_EQ(monster_list[slot].sleep_counter, 0);
        // The bugs must be able to see the player at once, so none may appear behind a wall.
        EXPECT_TRUE(in_line_of_sight(row, column, monster_list[slot].row, monster_list[slot].column));
    }
    // A resisting player only hears of them; a race the monster file does not name never comes.
    clear_monster_list();
    player->timer_confusion = player->timer_hallucination = 0;
    // Chaos is raised as well as confusion, because the trap brings hallucination too and both
    // timers must stay at 0.
    player->resist_levels[element_confusion] = player->resist_levels[element_chaos] = 22;
    monster_race& bug = *race_record(software_bug_race);
    const uint32_t bug_name = bug.name;
    // A race without a name counts as missing from the monster file. The record is shared, so the
    // name is kept and put back right after the trap, before anything is checked.
    bug.name = 0;
    messages = spring(magic, row, column);
    bug.name = bug_name;
    EXPECT_EQ(messages, (strings{"GRUESOME Software Bugs leap out at you!", "AAAAAAAHHHH! THEY'RE EVERYWHERE!"}));
    EXPECT_EQ(player->timer_confusion + player->timer_hallucination, 0);
    EXPECT_TRUE(live_monsters().empty());
}

TEST_F(FloorTraps, TeleportAndThrownDaggerTrapsStayWhereTheyAre) {
    player->current_depth = 1;
    EXPECT_EQ(spring(teleport, 20, 30), strings{"You teleport across the dungeon."});
    // The distance is measured from the trap at (20, 30), which shows a long jump and not a short
    // hop.
    EXPECT_GE(grid_distance(20, 30, player->grid_row, player->grid_column), 31) << "far across the level";
    // -1 on a grid stands for the player. Both grids are checked, because a move that forgot to
    // clear the old one would leave him in two places.
    EXPECT_EQ(cave_monster_index[layer_index(player->grid_row, player->grid_column)], -1);
    EXPECT_EQ(cave_monster_index[layer_index(20, 30)], 0);
    EXPECT_EQ(cave_feature[layer_index(20, 30)], teleport);
    // All six dagger traps act alike. Each gets a column of its own, 56 to 61, so that a trap left
    // by an earlier round cannot be taken for this one.
    for (int feature = 26; feature <= 31; feature++) {
        player->hit_points_now = 1000;
        EXPECT_EQ(spring(feature, 20, 30 + feature), strings{"A dagger is thrown at you from the shadows!"});
        EXPECT_TRUE(hit_points_lost() >= 3 && hit_points_lost() <= 12) << feature;
        EXPECT_EQ(cave_feature[layer_index(20, 30 + feature)], feature);
    }
}

// The depth decides between the plain and the seeker missile. The cases sit on both sides of each
// limit: 39 and 40 for shots, 54 and 55 for arrows, 64 and 65 for bolts.
TEST_F(FloorTraps, MissilesHitOrMissAndLieKnownNearTheTrap) {
    const struct {
        int kind;  // 0 shot, 1 arrow, 2 bolt
        int depth;
        bool hit;
        const char* name;
        uint8_t tval, sval;
        int least, most;  // the dice before any multiplier
    } cases[] = {
        {0, 39, true, "shot", tval_shot, 1, 2, 6},
        {0, 40, false, "seeker shot", tval_shot, 2, 3, 21},
        {1, 54, false, "arrow", tval_arrow, 1, 2, 8},
        {1, 55, true, "seeker arrow", tval_arrow, 2, 3, 27},
        {2, 64, true, "bolt", tval_bolt, 1, 2, 10},
        {2, 65, false, "seeker bolt", tval_bolt, 2, 3, 33},
    };
    // The kinds' awareness is the library's: it is given back afterwards.
    std::vector<std::pair<object_kind*, uint8_t>> awareness;
    for (const auto& c : cases) {
        object_kind* kind = kind_record(find_kind_index(c.tval, c.sval));
        ASSERT_NE(kind, nullptr) << c.name;
        awareness.push_back({kind, kind->aware});
        // Cleared, so that the awareness found on the floor later was given by the trap.
        kind->aware = 0;
    }
    int row = 0, column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the floor, so that the search below can expect exactly one object.
        reset_object_list();
        player->current_depth = static_cast<int16_t>(c.depth);
        player->hit_points_now = 1000;
        // Armour 0 is reached by any power, so a hit needs no seed. With 500 the limit is 375,
        // which only the automatic 5% could get past, and the seed chosen below excludes that.
        player->real_base_armour = static_cast<int16_t>(c.hit ? 0 : 500);
        // A roll of 3 gives a shot on 0, and otherwise a roll of 2 parts arrows from bolts, so
        // each kind comes up one time in three. The second roll is made only when the first is not
        // 0.
        grid_for([&](foreseen_rolls& q) { return (q(3) == 0 ? 0 : q(2) == 0 ? 1 : 2) == c.kind; }, &row, &column);
        if (!c.hit) seed_for([](foreseen_rolls& n) { return n(100) >= 5; });
        strings messages = spring(missile, row, column);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0], std::string("A ") + c.name + (c.hit ? " hits you from above." : " wizzes by your head."));
        // Multiplied by 3 and then raised by half, the damage can reach 4.5 times the dice: 6
        // becomes 27 for a plain shot.
        if (c.hit) {
            // Well-aimed doubles or triples it; a gouge adds half.
            EXPECT_TRUE(hit_points_lost() >= c.least && hit_points_lost() <= c.most * 9 / 2) << hit_points_lost();
        } else {
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(hit_points_lost(), 0);
        }
        int found = 0;
        for (int i = 1; i < object_max; i++) {
            const object& o = object_list[i];
            // Kind 0 marks a free place in the list.
            if (!o.kind) continue;
            found++;
            EXPECT_EQ(o.tval, c.tval);
            EXPECT_EQ(o.sval, c.sval);
            EXPECT_EQ(o.number, 1);
            EXPECT_TRUE(object_is_known(&o));
            EXPECT_TRUE(kind_record(o.kind)->aware);
            // The missile may come to rest a few grids away, whether it hit or missed.
            EXPECT_LE(grid_distance(o.y, o.x, row, column), 3);
        }
        EXPECT_EQ(found, 1);
        EXPECT_EQ(cave_feature[layer_index(row, column)], missile);
    }
    for (auto [kind, aware] : awareness) kind->aware = aware;
}

// Between the rounds the normal generator runs on without a new seed, so an unchanged first
// message shows that the grid alone chooses the variant. Later messages and the damage may differ,
// and so they are not compared.
TEST_F(FloorTraps, AGridChoosesTheSameVariantEveryTime) {
    player->current_depth = 127;
    for (auto [row, column] : {std::pair{11, 17}, {30, 44}, {52, 150}}) {
        strings first;
        for (int time = 0; time < 3; time++) {
            player->hit_points_now = 1000;
            hook_log.clear();
            strings messages = spring(elemental, row, column);
            ASSERT_FALSE(messages.empty());
            if (time == 0) first = messages;
            EXPECT_EQ(messages[0], first[0]) << row << "," << column;
        }
    }
    // Other features spring nothing.
    player->hit_points_now = 1000;
    // Floor, a hidden trap, a door and a number beyond the traps: spring must stay silent and
    // harmless for all of them.
    for (int feature : {int{feat_floor}, int{feat_hidden_trap}, int{feat_closed_door}, 80}) {
        EXPECT_EQ(spring(feature, 20, 20), strings{}) << feature;
        EXPECT_EQ(hit_points_lost(), 0);
    }
}

}  // namespace

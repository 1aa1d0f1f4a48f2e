// Picking a monster's pockets and setting monster traps: the guard and skill behind a theft,
// the gold it yields, the monster's notice and the level's uproar; the trap limit, the
// refusals and the advanced trap menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/player_records.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/theft_and_traps.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "world/level_layers.h"
#include "terrain_fixture.h"

namespace {

// Places the player at row 1, column 2 of a small granite room with a monster of race 1 next to
// him at column 3. Tests change that race's shared record in place and feed the random values of a
// theft by hand, so each outcome is fixed.
class Theft : public TerrainTest {
protected:
    void SetUp() override {
        TerrainTest::SetUp();
        build({"#####",
               "#.@.#",
               "#...#",
               "#####"});
        // Kept before any field is changed, because the record is shared by all tests and TearDown
        // writes this copy back.
        kept_race = *race_record(1);
        monster_race& r = *race_record(1);
        r.level = 10;
        r.speed = 110;
        r.flags1 = mon1_DROP_60;
        r.flags2 = 0;
        r.default_char = 'p';
        // With no blows left, a touch that eats gold counts only where a case adds one.
        for (monster_blow& b : r.blows) b = {};
        slot = put_monster(1, 3);
        // Set outright so that the guard sums start from a speed equal to the player's, whatever
        // speed the placing gave.
        monster_list[slot].current_speed = 110;
        player->character_level = 30;
        player->speed_value = 110;
        player->current_depth = player->deepest_depth = 5;
        player->gold_pieces = 0;
        player->timer_haste = player->timer_concealment = 0;
        player->timer_blindness = player->timer_confusion = player->timer_hallucination = 0;
        player->special_attack_flags = 0;
        level_theft_count = 0;
        take_messages();
    }
    void TearDown() override {
        stop_feeding_random();
        *race_record(1) = kept_race;
        level_theft_count = monster_trap_count = 0;
        player->learned_specialties[0] = 255;
        player->specialties_in_use = 0;
        player->shape_index = 0;
        TerrainTest::TearDown();
    }
    monster_race& race() { return *race_record(1); }
    monster& mon() { return monster_list[slot]; }
    // The rolls are used in the order the theft asks for them: success comes first, then on a
    // success the amount, then the later checks. A change to the order of draws in the theft
    // breaks every list passed here. The result is the messages of this theft alone.
    std::vector<std::string> steal(std::initializer_list<int64_t> rolls) {
        feed_random_values(rolls);
        play("", [this] { steal_from_monster(row_of(1), column_of(3)); });
        return take_messages();
    }
    // The first draw of a theft is made against the monster's guard, so the range it asked for
    // shows the guard itself. The -1 marks a theft that drew nothing.
    int64_t first_range() {
        int count = 0;
        const int64_t* ranges = fed_random_ranges(&count);
        return count ? ranges[0] : -1;
    }
    monster_race kept_race{};
    int slot = 0;
};

using strings = std::vector<std::string>;

// At level 10 and equal speed the guard is 21. Ten more speed adds 10 and each earlier theft 15,
// so two thefts give 31 + 30 = 61. A touch that eats gold adds 30. Sleep and concealment each take
// it to three fifths, rounded down: 21 becomes 12, and 12 becomes 7. The last case falls to the
// floor of 1 before its one theft is added, which makes 16.
TEST_F(Theft, TheGuardGrowsWithLevelSpeedTouchAndThefts) {
    const struct {
        int level, speed, player_speed;
        bool eats_gold, asleep, hidden;
        int thefts;
        int64_t range;
    } cases[] = {
        {10, 110, 110, false, true, false, 0, 12},     // 21 * 3/5
        {10, 110, 110, false, false, false, 0, 21},
        {10, 120, 110, false, false, false, 2, 31 + 30},
        {10, 110, 110, true, false, false, 0, 51},
        {10, 110, 110, false, false, true, 0, 12},
        {10, 110, 110, false, true, true, 0, 7},
        {0, 50, 200, false, true, true, 1, 16},  // never below 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        race().level = static_cast<uint8_t>(c.level);
        race().blows[0].effect = c.eats_gold ? blow_EAT_GOLD : 0;
        mon().current_speed = static_cast<uint8_t>(c.speed);
        mon().sleep_counter = c.asleep ? 10 : 0;
        player->speed_value = static_cast<int16_t>(c.player_speed);
        player->timer_concealment = c.hidden ? 10 : 0;
        level_theft_count = static_cast<uint8_t>(c.thefts);
        steal({0});
        EXPECT_EQ(first_range(), c.range);
        if (c.hidden) {
            EXPECT_EQ(player->timer_concealment, 0) << "the theft ends the concealment";
        }
        stop_feeding_random();
    }
}

TEST_F(Theft, SkillIsCutByBlindnessDarknessAndConfusion) {
    // Level 30: skill 60, cut to 6 and again to 0.
    const struct {
        bool blind, confused;
        int64_t roll;
        bool burgled;
    } cases[] = {
        {false, false, 58, true}, {false, false, 59, false}, {true, false, 4, true},
        {true, false, 5, false},  {false, true, 4, true},    {true, true, 0, false},
    };
    race().level = 200;  // a guard far above every roll
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        player->timer_blindness = c.blind ? 5 : 0;
        player->timer_confusion = c.confused ? 5 : 0;
        // Each attempt raises the count, and at five the level refuses any theft. Six cases in a
        // row would reach that, so the count starts again each time.
        level_theft_count = 0;
        strings said = steal({c.roll, 0, 0, 0, 1, 1, 1});
        // Asking rfind to look only at position 0 tests for a prefix. The check for an empty list
        // must come first, as front needs an element.
        bool burgled = !said.empty() && said.front().rfind("You burgle", 0) == 0;
        EXPECT_EQ(burgled, c.burgled);
        stop_feeding_random();
    }
}

TEST_F(Theft, GoldByTheRaceSymbolAndDepth) {
    // From the amount of 16, 'p' pays five times as much, 80, and 'o' four times, 64. A unique
    // pays three times, 48. In the last case the depth is 5 while the deepest is 15, and the gold
    // is cut to 160 / 20 = 8.
    const struct {
        char symbol;
        uint32_t flags;
        int depth, deepest;
        int gold;
    } cases[] = {
        // Amount 4 + 10 + 2 = 16.
        {'a', mon1_DROP_60, 5, 5, 16},
        {'p', mon1_DROP_60, 5, 5, 16 * (1 + 0 + 4)},
        {'o', mon1_DROP_ONE, 5, 5, 16 * (1 + 0 + 3)},
        {'a', mon1_DROP_60 | mon1_UNIQUE, 5, 5, 48},
        {'a', mon1_DROP_60, 5, 15, 16 * 10 / 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        race().default_char = static_cast<uint8_t>(c.symbol);
        race().flags1 = c.flags;
        player->current_depth = static_cast<int16_t>(c.depth);
        player->deepest_depth = static_cast<int16_t>(c.deepest);
        player->gold_pieces = 0;
        level_theft_count = 0;
        strings said = steal({0, 4, 1, 0, 0, 1, 1});
        EXPECT_EQ(player->gold_pieces, c.gold);
        EXPECT_EQ(said.front(), "You burgle " + std::to_string(c.gold) + " gold.");
        stop_feeding_random();
    }
}

TEST_F(Theft, ARaceWithoutDropsYieldsDustAndNeverCriesOut) {
    race().flags1 = 0;
    // The race is smart and the cry's roll is a winning one, so the lack of drops is all that can
    // hold the cry back.
    race().flags2 = mon2_SMART;
    // Success, the amount, noticed (1 of 4), the cry's 1 in 5 won.
    strings said = steal({0, 4, 1, 1, 0, 1});
    // ASSERT stops the test here when there are too few messages, since the lines below index into
    // the list.
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "You burgle only dust.");
    EXPECT_EQ(said[1].rfind("You have aroused ", 0), 0u) << said[1];
    EXPECT_EQ(player->gold_pieces, 0);
}

TEST_F(Theft, ANoticingMonsterWakesSpeedsUpAndASmartOneCriesOut) {
    race().flags2 = mon2_SMART;
    // Starts asleep and with no flags, so that waking and becoming active can both be seen as
    // changes.
    mon().sleep_counter = 20;
    mon().mflag = 0;
    // Success, the amount 4, the symbol rolls, noticed, the cry won, cry 3, no hunting party.
    strings said = steal({0, 4, 1, 1, 0, 3, 1});
    ASSERT_GE(said.size(), 2u);
    // Compares only the end of the message, because the monster's name stands before it.
    EXPECT_EQ(said[1].substr(said[1].size() - std::string("cries out 'Thieves, Fire, Murder!'").size()),
              "cries out 'Thieves, Fire, Murder!'");
    EXPECT_EQ(mon().sleep_counter, 0);
    EXPECT_TRUE(mon().mflag & mflag_active);
    // The speed rises by 10 from 110, and the player gets a short haste from the same theft.
    EXPECT_EQ(mon().current_speed, 120);
    EXPECT_EQ(player->timer_haste, 2);

    // A fast monster gains no more speed.
    mon().current_speed = 113;
    steal({0, 4, 1, 1, 1, 1});
    EXPECT_EQ(mon().current_speed, 113);
}

TEST_F(Theft, TheLevelGrowsUneasyThenRisesInUproar) {
    const char* hunting = "You hear hunting parties scouring the area for a notorious burgler.";
    const char* uproar = "All the level is in an uproar over your misdeeds!";
    // With no theft or one theft before, a party comes only on a roll of 0. With two or three
    // before, it comes even on a 5, and the fifth theft brings the uproar instead.
    const struct {
        int before;
        int64_t party_roll;
        const char* last;
    } cases[] = {{0, 0, hunting}, {0, 1, nullptr}, {1, 0, hunting}, {2, 5, hunting}, {3, 5, hunting}, {4, 5, uproar}};
    race().level = 200;
    for (const auto& c : cases) {
        level_theft_count = static_cast<uint8_t>(c.before);
        // A failed theft, not noticed, then the 1 in 8.
        strings said = steal({1000, 0, c.party_roll});
        // The thefts here all fail, so this also shows that an attempt counts whether or not it
        // succeeds.
        EXPECT_EQ(level_theft_count, c.before + 1);
        if (c.last) {
            EXPECT_NE(std::find(said.begin(), said.end(), c.last), said.end());
        } else {
            EXPECT_EQ(std::find(said.begin(), said.end(), hunting), said.end());
        }
        stop_feeding_random();
    }
    // The last case left the count at 5, so this attempt is refused. It needs no random values and
    // leaves the count as it was.
    EXPECT_EQ(steal({}), strings{"Everyone is keeping a lookout for you.  You can steal nothing here."});
    EXPECT_EQ(level_theft_count, 5);
    // The count is one byte and 255 is its highest value, so one more would turn it to 0 and open
    // the level to thefts again.
    level_theft_count = 255;
    steal({});
    EXPECT_EQ(level_theft_count, 255) << "never wraps";
}

TEST_F(Theft, HitAndRunEscapesIntoTheShadows) {
    race().level = 200;
    player->special_attack_flags = attack_hit_and_run;
    // The theft fails and no hunting party comes, yet the escape still happens. The flag is used
    // up by it and must be gone afterwards.
    strings said = steal({1000, 0, 1});
    EXPECT_NE(std::find(said.begin(), said.end(), "You escape into the shadows!"), said.end());
    EXPECT_EQ(player->special_attack_flags & attack_hit_and_run, 0u);
}

// Reuses the room and the clean-up of the theft tests. Traps go on the floor grid directly below
// the player, at row 2, column 2.
class MonsterTraps : public Theft {
protected:
    std::vector<std::string> set_trap() {
        play("", [this] { set_monster_trap(row_of(2), column_of(2)); });
        return take_messages();
    }
    // Writes the slot and the count directly instead of going through the game's own learning.
    // Both are needed together, and the TearDown of Theft resets them.
    void learn_extra_trap() {
        player->learned_specialties[0] = 66;
        player->specialties_in_use = 1;
    }
};

TEST_F(MonsterTraps, TheLimitGrowsWithLevelAndTheSpecialty) {
    // The limit is 1 and becomes 2 at level 25, with 24 and 25 marking the edge. The specialty
    // adds one at either level, so level 25 with it gives 3.
    const struct {
        int level;
        bool extra;
        int limit;
    } cases[] = {{1, false, 1}, {24, false, 1}, {25, false, 2}, {1, true, 2}, {25, true, 3}};
    for (const auto& c : cases) {
        player->character_level = static_cast<int16_t>(c.level);
        // The count of specialties is cleared first, so that one learned in an earlier case does
        // not raise the limit of this one.
        player->specialties_in_use = 0;
        if (c.extra) learn_extra_trap();
        EXPECT_EQ(monster_trap_limit(), c.limit) << c.level << " " << c.extra;
    }
}

TEST_F(MonsterTraps, RefusalsComeInTheirOrderAndASetTrapCounts) {
    // All four reasons to refuse hold at once, the third because the limit at level 1 is one trap
    // and one is already set. Each is then removed in turn, so every message shows which check
    // comes next.
    player->character_level = 1;
    monster_trap_count = 1;
    player->timer_blindness = player->timer_confusion = 5;
    player->shape_index = shape_bat;
    EXPECT_EQ(set_trap(), strings{"You can not see to set a trap."});
    player->timer_blindness = 0;
    EXPECT_EQ(set_trap(), strings{"You are too confused."});
    player->timer_confusion = 0;
    EXPECT_EQ(set_trap(), strings{"You must disarm your existing trap to free up your equipment."});
    monster_trap_count = 0;
    EXPECT_EQ(set_trap(), (strings{"You can not set traps while shapechanged.",
                                   "Use the ']' command to return to your normal form."}));
    // Still plain floor after four refusals, so none of them had placed anything.
    EXPECT_EQ(feature_at(2, 2), 1);
    player->shape_index = 0;
    EXPECT_EQ(set_trap(), strings{"You set a monster trap."});
    EXPECT_EQ(feature_at(2, 2), 80);
    EXPECT_EQ(monster_trap_count, 1);
}

TEST_F(MonsterTraps, TheAdvancedMenuOffersRowsByLevel) {
    // At level 12 there are three rows, and the specialty makes it four. Without the specialty,
    // level 50 gives nine, while level 48 with it reaches twelve.
    const struct {
        int level;
        bool extra;
        int rows;
    } cases[] = {{1, false, 1}, {12, false, 3}, {12, true, 4}, {48, true, 12}, {50, false, 9}};
    set_feature(2, 2, 80);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        player->character_level = static_cast<int16_t>(c.level);
        player->specialties_in_use = 0;
        if (c.extra) learn_extra_trap();
        // Starts as true, so a false afterwards must have come from the call and not from the
        // variable's first value.
        bool chosen = true;
        std::string dump = play("\\e", [&] { chosen = choose_advanced_monster_trap(); });
        EXPECT_FALSE(chosen);
        EXPECT_EQ(feature_at(2, 2), 80) << "escape changes nothing";
        // Called again with no keys so that the menu is still on the screen when the dump is
        // taken.
        dump = play("", [&] { choose_advanced_monster_trap(); });
        EXPECT_NE(dump.find("Choose an advanced monster trap (ESC to cancel):"), std::string::npos);
        // The names are counted from 0, so three rows make name 2 the last one offered. Only its
        // first 14 characters are looked for.
        std::string last = std::string(advanced_trap_names[c.rows - 1]).substr(0, 14);
        EXPECT_NE(dump.find(last), std::string::npos) << dump;
    }
}

TEST_F(MonsterTraps, ModifyingMakesTheChosenKind) {
    set_feature(2, 2, 80);
    player->character_level = 30;
    // The c picks the third row, which turns feature 80 into 80 + 3 = 83. Level 30 is high enough,
    // as three rows are already there at level 12.
    play("c", [this] { modify_monster_trap(row_of(2), column_of(2)); });
    EXPECT_EQ(take_messages(), strings{"You modify the monster trap."});
    EXPECT_EQ(feature_at(2, 2), 83);

    // Hallucination gets the same refusal as confusion. No key is typed, because the refusal must
    // come before the menu asks for one.
    player->timer_hallucination = 3;
    play("", [this] { modify_monster_trap(row_of(2), column_of(2)); });
    EXPECT_EQ(take_messages(), strings{"You are too confused."});
    player->timer_hallucination = 0;
    player->timer_blindness = 3;
    play("", [this] { modify_monster_trap(row_of(2), column_of(2)); });
    EXPECT_EQ(take_messages(), strings{"You can not see to modify your trap."});
}

}  // namespace

/*
 * Checks what happens when a monster walks onto a trap the player has set: whether it notices,
 * avoids, disarms or triggers the trap, what the trap does to it, and what is left afterwards. The
 * fixture keeps one orc on one trap, and arm resets both, along with the messages and the recorded
 * calls, before each run. A test then adjusts the race, the player's skill or the orc's flags,
 * calls spring and reads the messages, hit points, counters and grid. Adjustments to the orc must
 * come after arm, which overwrites them. Chances are checked by counting outcomes over many runs,
 * with a fixed seed to keep them repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "effects/effect_types.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "monsters/player_traps.h"
#include "recording_hooks.h"
#include "world/level_layers.h"

namespace {

// The orc stands on the trap at (20, 21); the player is a level 1 trapper of disarming skill
// 30, so a trap does 4 damage.
constexpr int trap_row = 20, trap_column = 21;

class PlayerTraps : public MonsterTest {
protected:
    // Collects the projections a trap launches, so a ball trap is checked by the arguments it
    // passes on. Traps that hurt directly leave this list empty.
    recording_hooks hooks;
    // The orc's slot in monster_list. It can change during a test, because arm stores a new orc
    // after a death, so use this field and not a copy kept from before.
    int orc = 0;

    void SetUp() override {
        MonsterTest::SetUp();
        seed_generator(3);
        player->character_level = 1;
        player->disarm_skill = 30;
        orc = store(r_orc, trap_row, trap_column);
        arm(trap_plain);
    }
    // A fresh orc, visible unless asked, on a fresh trap of the kind.
    void arm(int trap, bool visible = true) {
        // A living orc is reused where it stands, not put back on the trap. A test that moves it
        // has to bring it back.
        if (!is_live_monster(orc)) orc = store(r_orc, trap_row, trap_column);
        monster& m = monster_list[orc];
        m.hit_points = m.max_hit_points = 100;
        m.confusion_counter = m.hold_counter = 0;
        // This is an assignment, so it also wipes wariness left by an earlier trap. Detection
        // makes the orc visible without light or line of sight, and with no flag it stays unseen.
        m.mflag = visible ? mflag_detected : 0;
        refresh_monster_view(orc, true);
        set_grid_feature(trap_row, trap_column, static_cast<uint8_t>(trap));
        // One trap on the count means a break must bring it to 0 and anything else must leave it
        // at 1.
        monster_trap_count = 1;
        // Clearing comes last, so whatever the setup itself recorded or said is not taken for the
        // trap's doing.
        hooks.calls.clear();
        forget_messages();
    }
    bool spring() { return spring_player_set_trap(orc, trap_row, trap_column); }
    // The hit points the orc lost.
    int lost() const { return monster_list[orc].max_hit_points - monster_list[orc].hit_points; }
    // The text names the orc, so this holds for an orc that is seen. Unseen, the message differs
    // or is missing.
    bool set_off() const { return last_message_is("The Cave orc sets off your cunning trap!"); }
    // Searches all the messages gathered since they were last forgotten, so a line still counts
    // when others follow it.
    static bool last_message_is(const std::string& text) {
        for (const std::string& m : messages())
            if (m == text) return true;
        return false;
    }
    int trap_feature() const { return cave_feature[layer_index(trap_row, trap_column)]; }
};

TEST_F(PlayerTraps, WhoSetsEachTrapOff) {
    const struct {
        int trap;
        uint32_t flags2;
        // Flyers and wall-passers slip over most traps three times in four, but the kind of trap
        // can change that: the netted trap wants a flyer, and the spirit trap wants a wall-passer.
        int percent;  // of the times it walks in
        const char* otherwise;
    } cases[] = {
        {trap_plain, 0, 100, ""},
        {trap_plain, mon2_FLYING, 25, "The Cave orc flies over your trap."},
        {trap_poison_gas, mon2_PASS_WALL, 25, "The Cave orc flies over your trap."},
        {trap_netted, 0, 0, "The Cave orc avoids your netted trap."},
        {trap_netted, mon2_FLYING, 100, ""},
        {trap_spirit, mon2_FLYING, 0, "The Cave orc ignores your spirit trap."},
        {trap_spirit, mon2_PASS_WALL, 100, ""},
        {trap_stasis, mon2_PASS_WALL | mon2_FLYING, 100, ""},
        {trap_lightning, mon2_FLYING, 100, ""},
        {trap_lightning, mon2_PASS_WALL, 25, "The Cave orc flies over your trap."},
    };
    for (const auto& c : cases) {
        races[r_orc].flags2 = c.flags2;
        int sprung = 0, spared = 0;
        for (int run = 0; run < 400; run++) {
            // The orc must be reset each time, since a survivor may have grown wary and would
            // start to avoid the trap.
            arm(c.trap);
            spring();
            sprung += set_off();
            spared += c.otherwise[0] && last_message_is(c.otherwise);
        }
        // Out of 400 runs, one percent is 4. At 25 percent that means 100 triggers, with 40
        // allowed either way for chance.
        EXPECT_NEAR(sprung, 4 * c.percent, 40) << c.trap << " " << c.flags2;
        // Where a row names another outcome, the two together must account for all 400 runs. Where
        // it names none, the sum is compared with itself and the check above carries the row.
        EXPECT_EQ(sprung + spared, c.otherwise[0] ? 400 : sprung) << c.trap << " " << c.flags2;
    }
    // Unseen, a monster passes without a word.
    races[r_orc].flags2 = 0;
    arm(trap_netted, false);
    spring();
    EXPECT_TRUE(messages().empty());
}

TEST_F(PlayerTraps, SmartMonstersDisarmAndWaryOnesAvoid) {
    // The finding roll is 1 to (level + 20) x 2, at most 215, against the skill less 15 (halved
    // for wariness).
    const struct {
        const char* what;
        // At level 7 the roll is 1 to 54. Skill 42 sets 42 - 15 = 27 to beat, which half the rolls
        // do, so about 200 of 400. Level 255 would give 550 but stops at 215, and 229 - 15 = 214
        // is beaten by the top roll alone, about twice in 400. For wariness (123 - 15) / 2 = 54 is
        // out of reach.
        int level, skill;
        bool smart, wary;
        int fewest, most;  // disarmed or avoided, of 400
    } cases[] = {
        {"smart, skill 15", 7, 15, true, false, 400, 400},
        {"smart, skill 69: 54 never passes 54", 7, 69, true, false, 0, 0},
        {"smart, skill 42: half", 7, 42, true, false, 150, 250},
        {"smart, level 255 meets the 215 cap", 255, 229, true, false, 0, 12},
        {"wary, skill 15", 7, 15, false, true, 400, 400},
        {"wary, skill 123: 54 never passes 54", 7, 123, false, true, 0, 0},
        {"neither", 7, 15, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        races[r_orc].level = static_cast<uint8_t>(c.level);
        races[r_orc].flags2 = c.smart ? mon2_SMART : 0;
        player->disarm_skill = static_cast<int16_t>(c.skill);
        int caught = 0;
        for (int run = 0; run < 400; run++) {
            arm(trap_plain);
            // Set after arm, which clears the orc's flags.
            if (c.wary) monster_list[orc].mflag |= mflag_trap_wary;
            spring();
            const bool disarmed = last_message_is("The Cave orc finds your trap and disarms it.");
            const bool avoided = last_message_is("The Cave orc avoids your trap.");
            if (disarmed || avoided) {
                caught++;
                ASSERT_TRUE(hooks.calls.empty()) << c.what;
                // Disarming removes the trap and takes it off the count, while avoiding leaves
                // both as they were. In neither case may the trap take effect, which is why no
                // projection is allowed above.
                ASSERT_EQ(trap_feature(), disarmed ? int{feat_floor} : int{trap_plain}) << c.what;
                ASSERT_EQ(monster_trap_count, disarmed ? 0 : 1) << c.what;
            }
        }
        EXPECT_GE(caught, c.fewest) << c.what;
        EXPECT_LE(caught, c.most) << c.what;
    }
}

TEST_F(PlayerTraps, TheMessageAndTheDeathTextDependOnSightAndRace) {
    const struct {
        const char* what;
        int trap;
        bool visible, in_view;
        const char* message;
    } sightings[] = {
        {"seen", trap_plain, true, false, "The Cave orc sets off your cunning trap!"},
        {"unseen in view", trap_plain, false, true, "Something sets off your cunning trap!"},
        {"unseen", trap_plain, false, false, "You hear anguished yells in the distance."},
        {"unseen confusion", trap_confusion, false, false, ""},
        {"unseen portal", trap_portal, false, false, ""},
        {"unseen stasis", trap_stasis, false, false, ""},
    };
    for (const auto& c : sightings) {
        arm(c.trap, c.visible);
        // Written after arm has refreshed the view, so the orc can stay unseen while its grid is
        // in view. That pair decides between the "Something" line and the distant yells.
        cave_flags[pack_grid(trap_row, trap_column)] = c.in_view ? grid_in_view : 0;
        spring();
        // The first message is the one about the trap going off, and later lines may tell of its
        // effects. No message at all is compared as an empty text.
        EXPECT_EQ(messages().empty() ? "" : messages()[0], c.message) << c.what;
    }
    // The last row guards the other side: an ordinary animal dies, while demons, the undead, the
    // stupid and certain symbols are destroyed.
    const struct {
        uint32_t flags2, flags3;
        char symbol;
        const char* note;
    } deaths[] = {
        {0, 0, 'o', " dies."},           {0, mon3_DEMON, 'o', " is destroyed."}, {0, mon3_UNDEAD, 'o', " is destroyed."},
        {mon2_STUPID, 0, 'o', " is destroyed."}, {0, 0, 'E', " is destroyed."}, {0, 0, 'v', " is destroyed."},
        {0, 0, 'g', " is destroyed."}, {0, mon3_ANIMAL, 'C', " dies."},
    };
    for (const auto& d : deaths) {
        races[r_orc].flags2 = d.flags2;
        races[r_orc].flags3 = d.flags3;
        races[r_orc].default_char = static_cast<uint8_t>(d.symbol);
        arm(trap_sturdy);
        // A sturdy trap does 3 damage here, so 1 hit point is sure to end below zero. The next arm
        // then stores a new orc.
        monster_list[orc].hit_points = 1;
        EXPECT_TRUE(spring());
        EXPECT_TRUE(last_message_is(std::string("The Cave orc") + d.note)) << d.symbol;
    }
}

TEST_F(PlayerTraps, EachTrapWorksThroughItsOwnHook) {
    // 4 damage: a quarter less for the hurting kinds.
    using check = std::function<void(const std::vector<hook_call>&)>;
    auto ball = [](int effect, int damage, int radius) -> check {
        return [=](const std::vector<hook_call>& calls) {
            // A failed ASSERT leaves this lambda and not the whole test, which is enough to keep
            // calls[0] from being read in an empty list.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].routine, "project_at_grid");
            EXPECT_EQ(calls[0].who, -1);
            EXPECT_EQ(calls[0].effect, effect);
            EXPECT_EQ(calls[0].row, trap_row);
            EXPECT_EQ(calls[0].column, trap_column);
            EXPECT_EQ(calls[0].amount, damage);
            EXPECT_EQ(calls[0].radius, radius);
            EXPECT_EQ(calls[0].note, "");  // the player is spared
        };
    };
    // For traps that hurt the orc directly: no projection, and the exact loss in hit points. It
    // captures the fixture to reach lost().
    auto hurt = [this](int damage) -> check {
        return [=, this](const std::vector<hook_call>& calls) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(lost(), damage);
        };
    };
    // With 4 damage a quarter is 1, so the plain trap takes 4 where the sturdy, netted and spirit
    // ones take 3. The flags in the second column make sure the orc triggers the trap every time.
    const struct {
        int trap;
        uint32_t flags2;
        check calls;
        const char* message;  // after "sets off", "" none
    } cases[] = {
        {trap_plain, 0, hurt(4), ""},
        {trap_sturdy, 0, hurt(3), ""},
        {trap_netted, mon2_FLYING, hurt(3), ""},
        {trap_spirit, mon2_PASS_WALL, hurt(3), ""},
        {93, 0, hurt(3), ""},
        {95, 0, hurt(3), ""},
        {trap_poison_gas, 0, ball(effect_poison, 2, 3), ""},
        {trap_lightning, 0, ball(effect_lightning, 3, 0), ""},
        {trap_drain_life, 0, ball(effect_annihilate, 3, 3), ""},
        {trap_unmagic, 0, ball(effect_disenchant, 3, 0), ""},
        {trap_explosive, 0,
         [](const std::vector<hook_call>& calls) {
             // The explosive trap makes two projections in a fixed order, fire before shards, each
             // of amount 1 and radius 1.
             ASSERT_EQ(calls.size(), 2u);
             EXPECT_EQ(calls[0].effect, effect_fire);
             EXPECT_EQ(calls[1].effect, effect_shards);
             for (const hook_call& c : calls) {
                 EXPECT_EQ(c.amount, 1);
                 EXPECT_EQ(c.radius, 1);
             }
         },
         ""},
        {trap_portal, 0,
         [this](const std::vector<hook_call>& calls) {
             EXPECT_TRUE(calls.empty());
             // 4 / 10 + 5 grids away, widening only when that fails; then back onto the trap.
             const monster& m = monster_list[orc];
             const int moved = grid_distance(trap_row, trap_column, m.row, m.column);
             // The distance aimed for is 4 / 10 + 5 = 5 grids, and a nearer landing down to 2 is
             // accepted.
             EXPECT_TRUE(moved >= 2 && moved <= 5) << moved;
             // The map and the monster's record must agree on where it went.
             EXPECT_EQ(cave_monster_index[layer_index(m.row, m.column)], orc);
             // Without this swap the orc would still stand elsewhere when the following rows are
             // armed.
             swap_grid_occupants(m.row, m.column, trap_row, trap_column);
         },
         "The Cave orc is teleported."},
        {trap_dispelling, 0,
         [this](const std::vector<hook_call>& calls) {
             // The dispel reaches the monster standing on the trap itself.
             EXPECT_TRUE(calls.empty());
             EXPECT_LT(monster_list[orc].hit_points, monster_list[orc].max_hit_points);
         },
         ""},
        {trap_stasis, 0, [](const std::vector<hook_call>& calls) { EXPECT_TRUE(calls.empty()); },
         "The Cave orc is caught in stasis!"},
    };
    for (const auto& c : cases) {
        races[r_orc].flags2 = c.flags2;
        arm(c.trap);
        EXPECT_FALSE(spring()) << c.trap;
        ASSERT_TRUE(set_off()) << c.trap;
        // The checks run inside lambdas that do not know their row, so the trace adds the trap's
        // number to their failures.
        SCOPED_TRACE(c.trap);
        c.calls(hooks.calls);
        if (c.message[0]) {
            EXPECT_TRUE(last_message_is(c.message)) << c.trap;
        }
    }
    // Reads the counter left by the stasis row, which therefore has to stay last in the table. 4 /
    // 12 is 0 in whole numbers, so the orc is held for 3.
    EXPECT_EQ(monster_list[orc].hold_counter, 4 / 12 + 3);
}

TEST_F(PlayerTraps, DamageGrowsWithTheTrappersLevelAndNeverOverflows) {
    // At level 10 the damage runs from 4 + 7 = 11 to 4 + 7 + 13 = 24. A third of that, rounded
    // down, is 3 to 8, and half again on the top roll is 24 + 12 = 36. At level 50 the range is 79
    // to 228.
    const struct {
        const char* what;
        int level, skill;
        bool wary;
        int fewest, most;
        bool exact;  // both bounds reached
    } cases[] = {
        {"level 10: 4 + 7 + 0..13", 10, 30, false, 11, 24, true},
        {"level 10, wary: a third", 10, 445, true, 3, 8, true},
        {"level 10, a skilled trapper: half again", 10, 300, false, 11, 36, true},
        {"level 50: 4 + 75 + 0..149", 50, 30, false, 79, 228, false},
        {"the largest level stops at 32767", 32767, 30, false, 32767, 32767, true},
    };
    // Level 0 holds the finding roll to 1 to 40. The wary row's skill gives (445 - 15) / 2 = 215,
    // so its orc can't find the trap and has to take the damage.
    races[r_orc].level = 0;
    for (const auto& c : cases) {
        player->character_level = static_cast<int16_t>(c.level);
        player->disarm_skill = static_cast<int16_t>(c.skill);
        int fewest = INT_MAX, most = 0;
        for (int run = 0; run < 600; run++) {
            arm(trap_plain);
            if (c.wary) monster_list[orc].mflag |= mflag_trap_wary;
            monster& m = monster_list[orc];
            // The largest damage is also 32767, which leaves exactly 0 hit points. A monster dies
            // below zero, so it still lives and its loss can be read.
            m.hit_points = m.max_hit_points = 32767;  // every trap leaves it alive
            spring();
            ASSERT_TRUE(is_live_monster(orc)) << c.what;
            fewest = std::min(fewest, lost());
            most = std::max(most, lost());
        }
        EXPECT_GE(fewest, c.fewest) << c.what;
        EXPECT_LE(most, c.most) << c.what;
        // The level 50 roll has 150 values, and 600 runs may miss the lowest or highest, so that
        // row is held to its bounds without having to reach them.
        if (c.exact) {
            EXPECT_EQ(fewest, c.fewest) << c.what;
            EXPECT_EQ(most, c.most) << c.what;
        }
    }
    // A stasis trap of that strength holds for as long as the counter can say.
    arm(trap_stasis);
    spring();
    // The trapper's level is still 32767 from the last row. The hold would come to 32767 / 12 + 3
    // = 2733, far more than the counter takes, so it stops at 255.
    EXPECT_EQ(monster_list[orc].hold_counter, 255);
}

TEST_F(PlayerTraps, ConfusionTrapsConfuseWithinAByte) {
    const struct {
        const char* what;
        int trapper_level, race_level;
        uint32_t flags3;
        // The counter before the trap goes off. Above zero it changes the message to "more
        // confused", and the new confusion adds to it: from 20 the result is at least 22, and from
        // 250 it stops at 255.
        uint8_t already;
        const char* message;
        int fewest, most;  // the counter after
    } cases[] = {
        {"no confusion", 50, 0, mon3_NO_CONF, 0, "The Cave orc is unaffected.", 0, 0},
        {"too weak", 1, 7, 0, 0, "The Cave orc is unaffected.", 0, 0},
        {"confused", 100, 0, 0, 0, "The Cave orc is confused.", 4, 255},
        {"more confused", 100, 0, 0, 20, "The Cave orc is more confused.", 22, 255},
        {"the largest trap stops at 255", 32767, 0, 0, 0, "The Cave orc is confused.", 255, 255},
        {"and on top of confusion", 32767, 0, 0, 250, "The Cave orc is more confused.", 255, 255},
    };
    for (const auto& c : cases) {
        player->character_level = static_cast<int16_t>(c.trapper_level);
        races[r_orc].level = static_cast<uint8_t>(c.race_level);
        races[r_orc].flags3 = c.flags3;
        // What was learnt in one row must not count for the next, since the lore is compared
        // exactly at the end of each.
        monster_lore[r_orc] = race_lore{};
        // A strong trap still rolls low now and then: the monster shrugs it off.
        int told = 0;
        for (int run = 0; run < 20; run++) {
            arm(trap_confusion);
            monster_list[orc].confusion_counter = c.already;
            spring();
            // In the rows that expect no effect this text is the expected message itself, so all
            // 20 runs count as told.
            if (!last_message_is(c.message)) {
                EXPECT_TRUE(last_message_is("The Cave orc is unaffected.")) << c.what;
                EXPECT_EQ(monster_list[orc].confusion_counter, c.already) << c.what;
                continue;
            }
            told++;
            EXPECT_GE(monster_list[orc].confusion_counter, c.fewest) << c.what;
            EXPECT_LE(monster_list[orc].confusion_counter, c.most) << c.what;
        }
        EXPECT_GE(told, 18) << c.what;
        // The race's immunity becomes known by watching it resist. In the rows without that flag
        // the lore must stay empty, even when the orc shrugged off a low roll.
        EXPECT_EQ(monster_lore[r_orc].known_flags[lore_flags3], c.flags3) << c.what;
    }
    // Unseen, it learns nothing.
    monster_lore[r_orc] = race_lore{};
    races[r_orc].flags3 = mon3_NO_CONF;
    arm(trap_confusion, false);
    spring();
    EXPECT_EQ(monster_lore[r_orc].known_flags[lore_flags3], 0u);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PlayerTraps, SurvivorsMayFleeAndGrowWary) {
    // Left with nothing, it always takes fright.
    arm(trap_plain);
    // The trap does 4 damage, which leaves exactly 0. That is still alive, so spring reports no
    // death and the fright can be seen.
    monster_list[orc].hit_points = 4;
    EXPECT_FALSE(spring());
    EXPECT_TRUE(last_message_is("The Cave orc flees in terror!"));

    // Wary one time in four; always below half its hit points; never when stupid.
    const struct {
        uint32_t flags2;
        int hit_points;
        // From 100 the orc is left with 96 and grows wary about 100 times in 400. From 49 it falls
        // to 45, below half of 100, so every run counts. From 10 it survives with 6, but being
        // stupid it learns nothing.
        int fewest, most;
    } cases[] = {{0, 100, 70, 130}, {0, 49, 400, 400}, {mon2_STUPID, 10, 0, 0}};
    for (const auto& c : cases) {
        races[r_orc].flags2 = c.flags2;
        int wary = 0;
        for (int run = 0; run < 400; run++) {
            arm(trap_plain);
            monster_list[orc].hit_points = static_cast<int16_t>(c.hit_points);
            spring();
            wary += (monster_list[orc].mflag & mflag_trap_wary) != 0;
        }
        EXPECT_GE(wary, c.fewest) << c.flags2 << " " << c.hit_points;
        EXPECT_LE(wary, c.most) << c.flags2 << " " << c.hit_points;
    }

    // A trap that kills says so through the death text and reports the death.
    races[r_orc].flags2 = 0;
    arm(trap_plain);
    // One less than in the fright case above: 3 - 4 is below zero, so the orc dies and spring
    // returns true.
    monster_list[orc].hit_points = 3;
    EXPECT_TRUE(spring());
    EXPECT_EQ(monster_count, 0);
    // Death ends the matter, so a killed monster must not be said to flee as well.
    EXPECT_FALSE(last_message_is("The Cave orc flees in terror!"));
}

TEST_F(PlayerTraps, TrapsBreakByKindLeavingFloor) {
    // The shares are in whole percent. At 33 about 132 breaks in 400 are expected, and the margin
    // of 35 takes in 97 to 167.
    const struct {
        int trap;
        int percent;
    } cases[] = {{trap_explosive, 100}, {trap_stasis, 100}, {trap_sturdy, 12}, {trap_plain, 33}, {trap_portal, 33}};
    for (const auto& c : cases) {
        int broken = 0;
        for (int run = 0; run < 400; run++) {
            arm(c.trap);
            spring();
            if (trap_feature() == feat_floor) {
                broken++;
                // A broken trap turns to floor and leaves the count at once. An unbroken one keeps
                // both its own feature and its place in the count.
                ASSERT_EQ(monster_trap_count, 0);
            } else {
                ASSERT_EQ(trap_feature(), c.trap);
                ASSERT_EQ(monster_trap_count, 1);
            }
        }
        EXPECT_NEAR(broken, 4 * c.percent, 35) << c.trap;
    }
    // The count does not wrap below zero.
    arm(trap_explosive);
    // The explosive trap breaks every time, so starting from 0 makes sure that a break is tried
    // with nothing left to take off.
    monster_trap_count = 0;
    spring();
    EXPECT_EQ(monster_trap_count, 0);
}

TEST_F(PlayerTraps, OnlyATrapUnderALiveMonsterIsSprung) {
    // Floor is not a trap, so even a live monster on the grid sets nothing off.
    arm(feat_floor);
    EXPECT_FALSE(spring());
    arm(trap_plain);
    // Slot 0, a row of -1 and a column of 198 are refused in turn. The trap armed above must come
    // through all three unbroken and without a projection.
    EXPECT_FALSE(spring_player_set_trap(0, trap_row, trap_column));
    EXPECT_FALSE(spring_player_set_trap(orc, -1, trap_column));
    EXPECT_FALSE(spring_player_set_trap(orc, trap_row, 198));
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(trap_feature(), trap_plain);
}

}  // namespace

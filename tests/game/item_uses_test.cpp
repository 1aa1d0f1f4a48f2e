// Eating, quaffing and reading on the fixture level: the shared frame through the commands and
// the keys typed at the headless term, then each class's effects row by row with fed rolls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/object_records.h"
#include "data/records.h"
#include "effects/resist_table.h"
#include "foundation/random.h"
#include "game/item_uses.h"
#include "game/use_item.h"
#include "interface/command_repeat.h"
#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "world/grid_appearance.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "item_use_fixture.h"

namespace {

using strings = std::vector<std::string>;

constexpr int tval_food = 80, tval_potion = 75, tval_scroll = 70;

// A global and not a member, because the sound hook is a plain function pointer and cannot carry
// the fixture along.
std::vector<int> sounds;
void record_sound(int type) { sounds.push_back(type); }

// Adds to the shared fixture a player without resistances who can see his grid, and a sound hook
// that records. Tests use an item either through a command and keys, or by calling an effect
// function directly with fed rolls.
class ItemUses : public ItemUseTest {
protected:
    void SetUp() override {
        ItemUseTest::SetUp();
        player_record* p = player;
        // Resistances and abilities are cleared because they would shorten or block the effects
        // whose exact durations are expected below.
        p->resist_levels[element_confusion] = p->resist_levels[element_chaos] = resist_level_none;
        std::memset(p->ability_bytes, 0, sizeof p->ability_bytes);
        cave_flags[pack_grid(start_row, start_column)] |= grid_seen;  // the player sees his grid
        // The old hook and switch are saved before they are replaced; both lie outside the player
        // record that the base fixture restores.
        kept_sound_hook = sound_hook;
        kept_sound_enabled = sound_enabled;
        sound_hook = record_sound;
        sound_enabled = 1;
        sounds.clear();
    }
    void TearDown() override {
        sound_hook = kept_sound_hook;
        sound_enabled = kept_sound_enabled;
        // Detection and hallucination leave marks beside the player record.
        if (trap_detect_map) std::memset(trap_detect_map, 0, flag_grid_count);
        // This countdown is not restored with the player record, so it would run on into the next
        // test.
        hallucination_countdown = 0;
        ItemUseTest::TearDown();
    }

private:
    void (*kept_sound_hook)(int) = nullptr;
    uint8_t kept_sound_enabled = 0;
};

// ---- The frame ------------------------------------------------------------------------------

TEST_F(ItemUses, EatingFromThePackLearnsTheKindOnceAndUsesOneItem) {
    const object food = make(tval_food, 32, 2);
    const object_kind& kind = kind_of(tval_food, 32);
    // Learning can be seen just if the kind starts unknown, so the test stops here when it does
    // not.
    ASSERT_FALSE(kind.aware);
    carry(food);
    // The level sets the reward: the kind's level is divided by the character's and rounded. At
    // level 2 that is (level + 1) / 2, so a kind of level 3 would pay 2.
    player->character_level = 2;
    player->notice_flags = player->subwindow_flags = 0;
    strings messages = run(cmd_eat, "a");
    EXPECT_TRUE(said(messages, "That tastes good."));
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(sounds, std::vector<int>{16});
    EXPECT_TRUE(kind.tried && kind.aware);
    EXPECT_EQ(player->experience_points, (kind.level + 1) / 2);
    // The fixture starts the player at 5000, and the food adds its own pval.
    EXPECT_EQ(player->nourishment, 5000 + food.pval);
    EXPECT_EQ(inventory[0].number, 1);

    const int experience = player->experience_points;
    messages = run(cmd_eat, "a");
    EXPECT_EQ(player->experience_points, experience) << "awareness pays once";
    EXPECT_EQ(inventory[0].kind, 0) << "the slot closes up";
    EXPECT_EQ(player->pack_count, 0);
    EXPECT_EQ(messages.back().rfind("You have no more", 0), 0u) << messages.back();

    // The learning step asks for the pack's upkeep and windows.
    player->notice_flags = player->subwindow_flags = 0;
    // Called directly with false, so the requests for combining, reordering and redrawing do not
    // depend on the effect having been noticed.
    learn_from_use(&food, false);
    EXPECT_EQ(player->notice_flags & (notice_combine | notice_reorder), notice_combine | notice_reorder);
    EXPECT_EQ(player->subwindow_flags & (window_pack | window_equipment), window_pack | window_equipment);
}

TEST_F(ItemUses, PromptsEmptyTextsAndEscapeSpendNothing) {
    // With nothing suitable in the pack or on the floor, each command gives its own text and
    // returns before a prompt, so no keys are needed.
    EXPECT_EQ(run(cmd_eat, ""), strings{"You have nothing to eat."});
    EXPECT_EQ(run(cmd_quaff, ""), strings{"You have no potions to quaff."});
    EXPECT_EQ(run(cmd_read_scroll, ""), strings{"You have no scrolls to read."});
    EXPECT_EQ(energy, 0);

    carry(make(tval_potion, 26, 2));
    carry(make(tval_scroll, 36));
    // Escape at the prompt must leave no trace: no energy, no sound, no potion used and the kind
    // not even marked as tried.
    run(cmd_quaff, "\\e");
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(inventory[0].number, 2);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(kind_of(tval_potion, 26).tried);
    run(cmd_quaff, "");
    EXPECT_NE(dump_row(dump, 0).find("Quaff which potion?"), std::string::npos) << dump_row(dump, 0);
    run(cmd_read_scroll, "");
    EXPECT_NE(dump_row(dump, 0).find("Read which scroll?"), std::string::npos) << dump_row(dump, 0);

    // A preset item is given by its slot number, but slot 0 is written as 100 because 0 means that
    // none was given. The scroll's slot is looked up, as it depends on how the pack sorted the
    // two.
    player->command_item = inventory[0].tval == tval_scroll ? 100 : 1;
    run(cmd_read_scroll, "");
    EXPECT_EQ(energy, 100);
    EXPECT_TRUE(sounds.empty()) << "reading plays no sound";
}

TEST_F(ItemUses, AnUnknownSubKindIsTriedButNotLearnt) {
    // The library has no kind of food 25: one is lent for the test. A potion past the tables
    // (a damaged save) behaves alike.
    const int lent = find_kind_index(tval_food, 33);
    // Changing the sval lets find_kind_index find a kind for a number that eat_food has no effect
    // for. The table entry itself is altered, so kind is read from the same place.
    object_kind_table[lent].sval = 25;
    carry(make(tval_food, 25, 2));
    const object_kind& kind = object_kind_table[lent];
    run(cmd_eat, "a");
    EXPECT_EQ(energy, 100);
    EXPECT_TRUE(kind.tried);
    EXPECT_FALSE(kind.aware);
    // The item still feeds the player and is used up, although its effect is unknown: the frame
    // does both, whatever the effect function answers.
    EXPECT_EQ(player->nourishment, 5000 + inventory[0].pval);
    EXPECT_EQ(inventory[0].number, 1);

    item_use use;
    EXPECT_FALSE(quaff_potion(200, &use));
    EXPECT_FALSE(eat_food(-3, &use));
    EXPECT_FALSE(read_scroll(99, &use));
    // The three calls answer false for numbers outside their tables, yet leave used_up true, so
    // such an item is still consumed.
    EXPECT_TRUE(use.used_up);
}

TEST_F(ItemUses, TheFloorItemIsUsedFromThePile) {
    const int index = on_floor(make(tval_potion, 27, 2));
    player->timer_poison = 10;
    run(cmd_quaff, "a");  // with nothing carried the floor is offered first
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(player->timer_poison, 0);
    // One potion of the two is taken from the floor stack, and the object keeps its index.
    EXPECT_EQ(object_list[index].number, 1);
    EXPECT_TRUE(kind_of(tval_potion, 27).aware);
    EXPECT_EQ(sounds, std::vector<int>{11});
}

TEST_F(ItemUses, TheItemGivenBeforehandIsTakenOrDroppedAndItsTagMayRefuse) {
    carry(make(tval_food, 32, 3));
    carry(make(tval_potion, 26));
    player->command_item = 100;  // slot 0
    run(cmd_eat, "");
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[0].number, 2);

    // A potion slot, an empty slot and a floor object gone are dropped: the prompt asks.
    for (int given : {1, 9, -7}) {
        SCOPED_TRACE(given);
        // Slot 1 holds the potion, which cannot be eaten, and slot 9 is empty; a negative value
        // stands for a floor object, here one that does not exist.
        player->command_item = static_cast<int16_t>(given);
        run(cmd_eat, "");
        EXPECT_EQ(energy, 0);
        EXPECT_NE(dump_row(dump, 0).find("Eat which item?"), std::string::npos) << dump_row(dump, 0);
    }

    // The inscription makes the command whose key is E ask for confirmation, so command_key must
    // hold that letter. Answering n costs nothing, while y goes on to eat one of the two left.
    inventory[0].note = intern_text("!E");
    player->command_key = 'E';
    // Set again before each run, so that both reach the question about the tag directly and not
    // the item prompt.
    player->command_item = 100;
    run(cmd_eat, "n");
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(inventory[0].number, 2);
    player->command_item = 100;
    run(cmd_eat, "y");
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[0].number, 1);
}

// ---- Foods and potions ---------------------------------------------------------------------

struct counter_row {
    int sval;
    // A pointer to member lets one table cover different counters of the player record, each row
    // naming the one it checks.
    int16_t player_record::*counter;
    int before;
    std::vector<int64_t> rolls;
    int after;
    bool noticed;
};

// Runs an effect function over the rows. For each it sets the counter, feeds the rolls, and
// compares the answer and the new value. The counter is left at 0, whatever it held before, so a
// test that needs it later must set it again.
void check_counter_rows(const std::vector<counter_row>& rows, bool (*effect)(int, item_use*)) {
    for (const counter_row& r : rows) {
        SCOPED_TRACE("sval " + std::to_string(r.sval));
        player->*r.counter = static_cast<int16_t>(r.before);
        feed_random_values(r.rolls.data(), static_cast<int>(r.rolls.size()));
        item_use use;
        EXPECT_EQ(effect(r.sval, &use), r.noticed);
        EXPECT_EQ(player->*r.counter, r.after);
        // Nothing may be left over, so a row also fixes how many random numbers the effect draws,
        // not just what it does with them.
        EXPECT_EQ(fed_random_values_left(), 0);
        player->*r.counter = 0;
        stop_feeding_random();
    }
}

TEST_F(ItemUses, FoodsChangeTheirCounters) {
    using p = player_record;
    // A duration is a base plus the fed roll: 200 + 7 = 207 for sval 1, and 10 + 1 on top of the 5
    // already running gives 16 for sval 3. Rows without rolls are cures, and sval 13 reports false
    // because there is nothing to cure.
    check_counter_rows({
                           {1, &p::timer_blindness, 0, {7}, 207, true},
                           {2, &p::timer_fear, 0, {3}, 13, true},
                           {3, &p::timer_confusion, 5, {1}, 16, false},  // already confused: no start
                           {4, &p::timer_hallucination, 0, {0}, 250, true},
                           {5, &p::timer_paralysis, 0, {9}, 19, true},
                           {12, &p::timer_poison, 8, {}, 0, true},
                           {13, &p::timer_blindness, 0, {}, 0, false},
                           {14, &p::timer_fear, 4, {}, 0, true},
                           {15, &p::timer_confusion, 4, {}, 0, true},
                       },
                       eat_food);

    item_use use;
    player->timer_poison = 0;
    EXPECT_TRUE(eat_food(0, &use));
    // No rolls are fed here, so the amount is random and the test can just ask that there is some.
    EXPECT_GT(player->timer_poison, 0);

    player->timer_poison = 40;
    player->hit_points_now = 10;
    // Fed values count from zero, so a 4 is a die showing 5. Five of them heal 25, which takes the
    // hit points from 10 to 35, while the poison is halved from 40 to 20.
    feed_random_values({4, 4, 4, 4, 4});  // 5d10: 25
    EXPECT_TRUE(eat_food(37, &use));
    EXPECT_EQ(player->nourishment, 14999);
    EXPECT_EQ(player->timer_poison, 20);
    EXPECT_EQ(player->hit_points_now, 35);

    player->timer_poison = player->stun_severity = player->cut_severity = 10;
    player->ability_bytes[ability_black_breath] = 1;
    EXPECT_TRUE(eat_food(40, &use));
    EXPECT_EQ(player->timer_poison + player->stun_severity + player->cut_severity, 0);
    EXPECT_EQ(player->ability_bytes[ability_black_breath], 0);
    EXPECT_TRUE(said(take_messages(), "The hold of the Black Breath on you is broken!"));
}

TEST_F(ItemUses, ResistedFoodsAndPotionsTeachNothing) {
    player_record* p = player;
    // These abilities and the two resistances below block the bad effects of the listed foods and
    // potions one by one. The ability to hold life is there for potion 13, which otherwise drains
    // experience.
    p->ability_bytes[ability_res_blind] = p->ability_bytes[ability_res_fear] = 1;
    p->ability_bytes[ability_free_act] = p->ability_bytes[ability_hold_life] = 1;
    p->resist_levels[element_confusion] = p->resist_levels[element_chaos] = 30;
    p->experience_points = 1000;
    const struct {
        int tval, sval;
    } rows[] = {{tval_food, 1}, {tval_food, 2}, {tval_food, 3}, {tval_food, 4}, {tval_food, 5},
                {tval_potion, 7}, {tval_potion, 9}, {tval_potion, 11}, {tval_potion, 13}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.tval) + " " + std::to_string(r.sval));
        // Slot 0 is emptied for each row, so the key a picks the new item and not what an earlier
        // row left.
        inventory[0] = {};
        p->pack_count = 0;
        carry(make(r.tval, r.sval));
        run(r.tval == tval_food ? cmd_eat : cmd_quaff, "a");
        EXPECT_EQ(energy, 100);
        // Trying and learning are separate: the item was used, but as nothing was noticed the kind
        // stays unknown and, as checked below, pays no experience.
        EXPECT_TRUE(kind_of(r.tval, r.sval).tried);
        EXPECT_FALSE(kind_of(r.tval, r.sval).aware);
    }
    EXPECT_EQ(p->timer_blindness + p->timer_fear + p->timer_confusion + p->timer_hallucination + p->timer_paralysis, 0);
    EXPECT_EQ(p->experience_points, 1000);
}

TEST_F(ItemUses, PotionsChangeTheirCounters) {
    using p = player_record;
    // The sums work as for the foods: blindness 100 + 50 = 150, confusion 15 + 2 = 17, paralysis 4
    // + 3 = 7. Haste already running gets a fixed 5 without a roll, so 10 becomes 15 and the
    // potion goes unnoticed.
    check_counter_rows({
                           {4, &p::timer_slowness, 0, {5}, 21, true},
                           {7, &p::timer_blindness, 0, {50}, 150, true},
                           {9, &p::timer_confusion, 0, {2}, 17, true},
                           {11, &p::timer_paralysis, 0, {3}, 7, true},
                           {24, &p::timer_infravision, 0, {9}, 110, true},
                           {25, &p::timer_see_invisible, 0, {11}, 24, true},
                           {26, &p::timer_poison, 1, {}, 0, true},
                           {27, &p::timer_poison, 5, {}, 0, true},
                           {28, &p::timer_fear, 5, {}, 0, true},
                           {29, &p::timer_haste, 0, {4}, 20, true},
                           {29, &p::timer_haste, 10, {}, 15, false},  // hasted: five more, unnoticed
                           {33, &p::timer_berserk, 0, {0}, 26, true},
                       },
                       quaff_potion);

    item_use use;
    feed_random_values({1, 2});
    EXPECT_TRUE(quaff_potion(30, &use));
    EXPECT_EQ(player->timer_resist_fire, 22);
    EXPECT_EQ(player->timer_resist_cold, 23);
    // Five different values reveal the order of the rolls: fire, cold, acid, lightning, poison.
    // Each adds 16 plus its value to what is already running, so fire grows from 22 by 16 and cold
    // from 23 by 17.
    feed_random_values({0, 1, 2, 3, 4});
    EXPECT_TRUE(quaff_potion(54, &use));
    EXPECT_EQ(player->timer_resist_fire, 22 + 16);
    EXPECT_EQ(player->timer_resist_cold, 23 + 17);
    EXPECT_EQ(player->timer_resist_acid, 18);
    EXPECT_EQ(player->timer_resist_lightning, 19);
    EXPECT_EQ(player->timer_resist_poison, 20);

    player->hit_points_now = 10;
    player->cut_severity = 40;
    player->timer_poison = 30;
    player->timer_blindness = 5;
    // Six dice each showing 1 heal 6, from 10 to 16. The poison is reduced to 5 and not cured,
    // while the cut and the blindness end.
    feed_random_values({0, 0, 0, 0, 0, 0});  // 6d8: 6
    EXPECT_TRUE(quaff_potion(36, &use));
    EXPECT_EQ(player->hit_points_now, 16);
    EXPECT_EQ(player->timer_poison, 5);
    EXPECT_EQ(player->cut_severity, 0);
    EXPECT_EQ(player->timer_blindness, 0);

    player->hit_points_now = player->hit_points_max;
    EXPECT_FALSE(quaff_potion(34, &use)) << "nothing to heal or cure";

    player->mana_now = 2;
    EXPECT_TRUE(quaff_potion(40, &use));
    EXPECT_EQ(player->mana_now, player->mana_max);
    // The same potion answers false at full mana, so the answer reports a change and not merely
    // that the potion was drunk.
    EXPECT_FALSE(quaff_potion(40, &use));
}

TEST_F(ItemUses, VomitingEmptiesTheStomachBeforeThePotionFeeds) {
    carry(make(tval_potion, 5));
    const int pval = inventory[0].pval;
    player->timer_poison = 10;
    run(cmd_quaff, "a");
    // The order shows in the sum: the stomach is first set to 99 and the potion's pval added after
    // that. The other way round the result would be 99.
    EXPECT_EQ(player->nourishment, 99 + pval);
    EXPECT_EQ(player->timer_poison, 0);
    EXPECT_EQ(player->timer_paralysis, 4);
}

TEST_F(ItemUses, ExperiencePotionsAndTheMemoryDrain) {
    item_use use;
    // The first gain is 100000 points, from 300000 to 400000. At 99999999 nothing more can be
    // added, so the potion reports false.
    player->experience_points = 300000;
    player->character_level = player->highest_level = 30;
    EXPECT_TRUE(quaff_potion(59, &use));
    EXPECT_EQ(player->experience_points, 400000);
    player->experience_points = 99999999;
    EXPECT_FALSE(quaff_potion(59, &use));
    EXPECT_EQ(player->experience_points, 99999999);

    player->experience_points = 400;
    // The drain takes a quarter, 100 of 400; with no points there is nothing to lose and nothing
    // noticed.
    EXPECT_TRUE(quaff_potion(13, &use));
    EXPECT_EQ(player->experience_points, 300);
    player->experience_points = 0;
    EXPECT_FALSE(quaff_potion(13, &use));
}

TEST_F(ItemUses, TheDarkPotionShapesOrIsRejected) {
    item_use use;
    player->shape_index = shape_vampire;
    take_messages();
    EXPECT_FALSE(quaff_potion(60, &use));
    EXPECT_TRUE(take_messages().empty());

    player->shape_index = shape_normal;
    player->hit_points_now = player->hit_points_max = 100;
    // Three zeros are three dice showing 1, so the change of shape costs 3 hit points, from 100 to
    // 97.
    feed_random_values({0, 0, 0});
    EXPECT_TRUE(quaff_potion(60, &use));
    EXPECT_EQ(player->shape_index, shape_vampire);
    EXPECT_EQ(player->hit_points_now, 97);
    EXPECT_TRUE(said(take_messages(), "You are infused with dark power."));
    player->shape_index = shape_normal;
}

TEST_F(ItemUses, DeadlyPotionsLeaveTheFrameToFinish) {
    carry(make(tval_potion, 23, 2));
    const strings messages = run(cmd_quaff, "an");  // no dump of the final screen
    // The command came back by itself and did not stop for a key. The checks below show that after
    // the death the frame still used up the potion and learnt its kind.
    EXPECT_FALSE(waited_at_end);
    EXPECT_TRUE(said(messages, "You die."));
    EXPECT_TRUE(player->character_dead);
    EXPECT_STREQ(player->cause_of_death, "a potion of Death");
    EXPECT_EQ(inventory[0].number, 1) << "the potion is used";
    EXPECT_TRUE(kind_of(tval_potion, 23).aware);

    player->character_dead = 0;
    // Enough hit points to survive potion 22 twice, so its stun and cut can be read. The second
    // dose adds to the cut, which must not pass 10000.
    player->hit_points_now = player->hit_points_max = 30000;
    player->stun_severity = player->cut_severity = 0;
    item_use use;
    EXPECT_TRUE(quaff_potion(22, &use));
    EXPECT_EQ(player->stun_severity, 75);
    EXPECT_EQ(player->cut_severity, 5000);
    EXPECT_TRUE(quaff_potion(22, &use));
    EXPECT_LE(player->cut_severity, 10000) << "the setter saturates";
}

TEST_F(ItemUses, SelfKnowledgePotionsRunTheirOtherSteps) {
    carry(make(tval_potion, 58));
    carry(make(tval_potion, 57));
    // The Escapes close the screens and questions that the potion brings up. Once the first is
    // used up, the other moves into slot 0, so both runs pick a.
    strings messages = run(cmd_quaff, "a\\e\\e\\e\\e");
    EXPECT_TRUE(said(messages, "You begin to know yourself a little better..."));
    EXPECT_EQ(energy, 100);
    messages = run(cmd_quaff, "a\\e\\e\\e\\e");
    EXPECT_TRUE(said(messages, "You begin to feel more enlightened..."));
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(player->pack_count, 0);
    EXPECT_TRUE(kind_of(tval_potion, 57).aware && kind_of(tval_potion, 58).aware);
}

// ---- Scrolls ---------------------------------------------------------------------------------

TEST_F(ItemUses, ReadingNeedsSightLightAndAClearHeadBeforeThePrompt) {
    carry(make(tval_scroll, 9));
    // A scroll on the floor gives the minus key something to choose, so a prompt opened by mistake
    // would not end for lack of an item.
    on_floor(make(tval_scroll, 8));
    const struct {
        int16_t player_record::*counter;
        bool dark;
        const char* refusal;
    } rows[] = {
        {&player_record::timer_blindness, false, "You can't see anything."},
        {nullptr, true, "You have no light to read by."},
        {&player_record::timer_confusion, false, "You are too confused!"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.refusal);
        if (r.counter) player->*r.counter = 5;
        const int grid = pack_grid(start_row, start_column);
        const uint8_t flags = cave_flags[grid];
        // Clearing this one flag makes the grid too dark to read on. The saved flags go back at
        // the end of the row, so each row has a single cause for refusal.
        if (r.dark) cave_flags[grid] &= static_cast<uint8_t>(~grid_seen);
        EXPECT_EQ(run(cmd_read_scroll, "-"), strings{r.refusal});
        EXPECT_EQ(energy, 0);
        EXPECT_EQ(dump_row(dump, 0).find("Read which"), std::string::npos);
        cave_flags[grid] = flags;
        if (r.counter) player->*r.counter = 0;
    }
    EXPECT_EQ(inventory[0].number, 1);
}

TEST_F(ItemUses, AnEscapedEnchantmentKeepsTheScrollButTeachesIt) {
    carry(make(tval_scroll, 16));
    // The scroll needs armour to work on, or there would be no item question to escape from. It is
    // put on by hand, so the count is raised here too.
    inventory[slot_body_armour] = make(36, 0);
    player->equipment_count = 1;
    // Escape answers the question about which item to enchant. The turn is spent and the scroll
    // stays, but its purpose has been shown, so the kind is learnt.
    run(cmd_read_scroll, "a\\e");
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[0].number, 1);
    EXPECT_TRUE(kind_of(tval_scroll, 16).aware);
}

TEST_F(ItemUses, ACancelledDirectionKeepsTheScrollAndTeachesNothing) {
    carry(make(tval_scroll, 40));
    // Here Escape answers the direction question. The turn is spent as well, but the kind is not
    // even marked as tried, as the question gave nothing away.
    run(cmd_read_scroll, "a\\e");
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[0].number, 1);
    EXPECT_FALSE(kind_of(tval_scroll, 40).tried);
    EXPECT_FALSE(kind_of(tval_scroll, 40).aware);
}

TEST_F(ItemUses, ScrollsWithAStateOfTheirOwn) {
    item_use use;
    take_messages();
    EXPECT_TRUE(read_scroll(36, &use));
    EXPECT_TRUE(player->special_attack_flags & attack_confusing_touch);
    EXPECT_EQ(take_messages(), strings{"Your hands begin to glow."});
    EXPECT_FALSE(read_scroll(36, &use)) << "the touch glows already";

    feed_random_values({3});
    EXPECT_FALSE(read_scroll(48, &use)) << "the brand never teaches the kind";
    // Masked to the brand bits because the same field still holds the confusing touch from the
    // scroll before.
    EXPECT_EQ(player->special_attack_flags & attack_brand_bits, attack_brand_cold);
    EXPECT_EQ(player->timer_weapon_brand, 400);

    using p = player_record;
    // The level enters the last row: 3 * 10 plus a die showing 5 gives 35. The blessings add 6, 12
    // and 24 to a die showing 3, so the third one, starting from 3, reaches 30 and is not noticed.
    player->character_level = 10;
    check_counter_rows({
                           {32, &p::nourishment, 5000, {}, 14999, true},
                           {33, &p::timer_blessing, 0, {2}, 9, true},
                           {34, &p::timer_blessing, 0, {2}, 15, true},
                           {35, &p::timer_blessing, 3, {2}, 30, false},
                           {37, &p::timer_evil_protection, 0, {4}, 35, true},
                       },
                       read_scroll);

    // The enchantment with both bonuses rolls the damage first: 1 to damage, 3 to hit.
    carry(make(tval_scroll, 21));
    inventory[slot_weapon] = make(23, 5);
    player->equipment_count = 1;
    // The 0 and the 2 become 1 and 3, the points for damage and to hit. The values of 999 serve
    // the enchanting attempts that follow, which succeed.
    feed_random_values({0, 2, 999, 999, 999, 999, 999, 999, 999, 999});
    run(cmd_read_scroll, "aa");
    EXPECT_EQ(inventory[slot_weapon].to_h, 3);
    EXPECT_EQ(inventory[slot_weapon].to_d, 1);
    EXPECT_EQ(inventory[0].kind, 0) << "done: the scroll is used";
}

TEST_F(ItemUses, ScrollsThatAlwaysTeachAndThoseThatMayNot) {
    item_use use;
    // The countdown is 15 plus the fed 5. A second reading needs no roll, as it just sets the
    // countdown back to 0.
    feed_random_values({5});
    EXPECT_TRUE(read_scroll(11, &use));
    EXPECT_EQ(player->recall_countdown, 20);
    EXPECT_TRUE(read_scroll(11, &use)) << "a second reading cancels the recall";
    EXPECT_EQ(player->recall_countdown, 0);

    const int row = player->grid_row, column = player->grid_column;
    EXPECT_TRUE(read_scroll(8, &use));
    EXPECT_TRUE(row != player->grid_row || column != player->grid_column) << "the player moved";

    take_messages();
    // Two scrolls read with no curse present: 14 stays silent and teaches nothing, while 15 gives
    // its message and teaches its kind regardless.
    EXPECT_FALSE(read_scroll(14, &use)) << "no curse to lift";
    EXPECT_TRUE(take_messages().empty());
    EXPECT_TRUE(read_scroll(15, &use));
    EXPECT_EQ(take_messages(), strings{"You feel as if someone is watching over you."});
    EXPECT_TRUE(use.used_up);
}

TEST_F(ItemUses, TheHummingScrollWakesTheMonsterInTheFirstSlot) {
    clear_monster_list();
    int race = 0;
    // Takes the first named race that is not unique, so the test relies on no particular monster
    // in the data.
    for (int r = 1; r < limits->monster_race_count && !race; r++)
        if (monster_race_table[r].name && !(monster_race_table[r].flags1 & mon1_UNIQUE)) race = r;
    ASSERT_TRUE(place_monster_with_company(start_row, start_column + 3, race, true, false));
    ASSERT_EQ(monster_list[1].race, race);
    // The monster is put firmly to sleep, and its distance is set to match the three columns
    // between it and the player, so the scroll meets a known state.
    monster_list[1].sleep_counter = 50;
    monster_list[1].player_distance = 3;
    item_use use;
    EXPECT_TRUE(read_scroll(1, &use));
    EXPECT_EQ(monster_list[1].sleep_counter, 0);
    // Clears the list again so that the monster does not stay on the level for later tests.
    clear_monster_list();
}

}  // namespace

// Activating worn objects on the fixture level: the skill check with fed rolls, the prompt over
// the equipment, failure and charging, the recharge running down in the world tick, and the
// lore a plain ring, amulet or dragon armour teaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/object_records.h"
#include "foundation/random.h"
#include "game/activations.h"
#include "game/game_state.h"
#include "game/world_tick.h"
#include "interface/command_repeat.h"
#include "interface/input.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "item_use_fixture.h"

namespace {

using strings = std::vector<std::string>;

// An activation number no effect answers: the command's own steps stay the same whatever the
// effect table holds.
constexpr int no_effect = 6;

class Activations : public ItemUseTest {
protected:
    void SetUp() override {
        ItemUseTest::SetUp();
        player->device_skill = 200;
        player->timer_confusion = 0;
    }
    void TearDown() override {
        for (auto& [index, level] : kept_artifact_levels) artifact_table[index].level = level;
        ItemUseTest::TearDown();
    }
    // A known object of the kind with the activation, worn at the slot.
    static object& wear(int slot, int tval, int sval, int activation = no_effect) {
        object& obj = inventory[slot];
        init_object_from_kind(&obj, find_kind_index(tval, sval));
        obj.ident |= ident_known;
        obj.extra_kind = extra_power_activation;
        obj.extra_index = static_cast<uint8_t>(activation);
        player->equipment_count++;
        return obj;
    }
    static object_kind& kind_of(const object& obj) { return *kind_record(obj.kind); }
    void set_artifact_level(int index, int level) {
        kept_artifact_levels.emplace_back(index, artifact_table[index].level);
        artifact_table[index].level = static_cast<uint8_t>(level);
    }
    strings run(const char* keys) { return ItemUseTest::run(cmd_activate, keys); }

private:
    std::vector<std::pair<int, uint8_t>> kept_artifact_levels;
};

// ---- The check ------------------------------------------------------------------------------

TEST_F(Activations, TheLevelIsTheArtifactsElseTheKinds) {
    object& light = wear(slot_light, tval_light, 0);
    kind_of(light).level = 12;
    EXPECT_EQ(activation_level(&light), 12);
    light.artifact = 1;
    set_artifact_level(1, 40);
    EXPECT_EQ(activation_level(&light), 40);
    light.artifact = static_cast<uint8_t>(limits->artifact_count);
    EXPECT_EQ(activation_level(&light), 12) << "an index past the table is no artifact";
}

TEST_F(Activations, TheMarginFollowsConfusionAndEasyActivation) {
    object& ring = wear(slot_left_ring, tval_ring, 17);
    object_kind& kind = kind_of(ring);
    const uint32_t flags = kind.flags3 & ~obj3_EASY_ACT;
    struct row {
        int skill, level;
        bool confused, easy;
        int margin;
    } rows[] = {
        {41, 30, false, false, 21},   // 41 - min(20, 75)
        {41, 30, true, false, 0},     // 20 - 20: halved with truncation
        {100, 127, false, false, 25}, // 2 x 127 / 3 = 84, at most 75
        {100, 60, false, true, 80},   // 100 - 60 / 3
        {100, 120, false, true, 60},  // 120 is not above 120
        {100, 121, false, true, 60},  // above 120: 100 - 40
        {100, 127, true, true, 10},   // 50 - 40
    };
    for (const row& r : rows) {
        player->device_skill = static_cast<int16_t>(r.skill);
        player->timer_confusion = r.confused ? 3 : 0;
        kind.level = static_cast<uint8_t>(r.level);
        kind.flags3 = r.easy ? flags | obj3_EASY_ACT : flags;
        EXPECT_EQ(activation_margin(&ring), r.margin) << r.skill << " " << r.level << r.confused << r.easy;
    }
}

TEST_F(Activations, TheRollsWithFedValues) {
    const object& ring = wear(slot_left_ring, tval_ring, 17);
    object& artifact_ring = wear(slot_right_ring, tval_ring, 17);
    artifact_ring.artifact = 1;
    const object& amulet = wear(slot_amulet, tval_amulet, 9);
    const object& mail = wear(slot_body_armour, tval_dragon_armour, 1);
    ASSERT_LT(limits->artifact_count, 256) << "an index past the table fits the object's byte";
    object damaged_ring = ring;
    damaged_ring.artifact = static_cast<uint8_t>(limits->artifact_count);  // past the table: none
    struct row {
        const object* obj;
        int margin;
        std::vector<int64_t> rolls;
        bool works;
    } rows[] = {
        // A plain ring of level 60 with skill 20: h = -20, on when rand(3) is not 0, then h is 6.
        {&ring, -20, {0}, false},
        {&ring, -20, {1, 1}, false},
        {&ring, -20, {2, 2}, true},
        {&amulet, 2, {1, 5}, true},
        {&damaged_ring, -20, {1, 2}, true},
        {&amulet, 2, {0}, false},
        // An artifact ring or anything else: on only when rand(4 - h) is 0, then h is 3. Skill 10
        // against an artifact of level 90: h = -50, rand(54) must be 0 and then rand(3) be 2.
        {&artifact_ring, -50, {0, 2}, true},
        {&artifact_ring, -50, {0, 1}, false},
        {&artifact_ring, -50, {1}, false},
        {&mail, 2, {0, 2}, true},
        {&mail, 2, {1}, false},
        // From 3 up only the last roll: fails when rand(h) + 1 < 3.
        {&mail, 3, {1}, false},
        {&mail, 3, {2}, true},
        {&ring, 10, {1}, false},
        {&ring, 10, {9}, true},
    };
    for (const row& r : rows) {
        feed_random_values(r.rolls.data(), static_cast<int>(r.rolls.size()));
        EXPECT_EQ(activation_roll_succeeds(r.obj, r.margin), r.works)
            << r.obj->tval << "/" << int{r.obj->artifact} << " h " << r.margin << " first roll " << r.rolls[0];
        stop_feeding_random();
    }
    // The edge cases' margins themselves.
    kind_of(ring).level = 60;
    player->device_skill = 20;
    EXPECT_EQ(activation_margin(&ring), -20);
    set_artifact_level(1, 90);
    player->device_skill = 10;
    EXPECT_EQ(activation_margin(&artifact_ring), -50);
}

// ---- The command ----------------------------------------------------------------------------

TEST_F(Activations, OnlyAKnownWornObjectWithAnActivationIsOffered) {
    object& light = wear(slot_light, tval_light, 0);
    EXPECT_TRUE(is_activatable(&light));
    light.extra_kind = 0;
    EXPECT_FALSE(is_activatable(&light)) << "no activation";
    light.extra_kind = extra_power_activation;
    light.ident = 0;
    object_kind& kind = kind_of(light);
    kind.known_on_sight = 1;
    kind.aware = 0;
    EXPECT_FALSE(is_activatable(&light)) << "neither known nor aware";
    kind.aware = 1;
    EXPECT_TRUE(is_activatable(&light)) << "easy to know and aware";
    kind.known_on_sight = 0;
    EXPECT_FALSE(is_activatable(&light));
    light.ident |= ident_known;

    // The same object in the pack is not offered: with nothing worn there is nothing to do.
    object carried = light;
    light = object{};
    player->equipment_count = 0;
    add_to_pack(&carried);
    strings said = run("a");
    EXPECT_EQ(said, strings{"You have nothing to activate."});
    EXPECT_EQ(energy, 0);

    // Worn, it is offered alone; an escape spends nothing.
    wear(slot_light, tval_light, 0);
    const std::string asked = play("", cmd_activate);
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(asked.substr(0, asked.find('\n')), "(Equip: f-f, * to see, ESC) Activate which item?")
        << "the pack holds the same object but is not offered";
    said = run("\\e");
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(said, strings{});
    said = run("f");
    EXPECT_EQ(energy, 100);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0], "You activate it...");
}

TEST_F(Activations, AFailureFlushesAndAChargingObjectWhinesEachSpendingTheTurn) {
    object& light = wear(slot_light, tval_light, 0);
    kind_of(light).level = 0;
    options->option_values[opt_flush_failure] = 1;
    input_discard_request = 0;
    player->device_skill = 0;  // h = 0: rand(4) must be 0
    feed_random_values({1});
    strings said = run("f");
    stop_feeding_random();
    EXPECT_EQ(said, strings{"You failed to activate it properly."});
    EXPECT_EQ(energy, 100);
    EXPECT_TRUE(input_discard_request);

    player->device_skill = 200;
    light.timeout = 4;
    player->subwindow_flags = 0;
    said = run("f");
    EXPECT_EQ(said, strings{"It whines, glows and fades..."});
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(light.timeout, 4);
    EXPECT_FALSE(player->subwindow_flags & window_equipment);
}

TEST_F(Activations, TheRechargeRunsDownInTheWorldTickAndTheObjectWorksAgain) {
    object& light = wear(slot_light, tval_light, 0);
    light.timeout = 2;
    EXPECT_EQ(run("f"), strings{"It whines, glows and fades..."});
    for (int turn : {10, 15, 20}) {
        game_turn = turn;
        run_world_tick_work();
    }
    EXPECT_EQ(light.timeout, 0);
    take_messages();
    player->subwindow_flags = 0;
    const strings said = run("f");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0], "You activate it...");
    EXPECT_EQ(energy, 100);
    EXPECT_TRUE(player->subwindow_flags & window_pack);
    EXPECT_TRUE(player->subwindow_flags & window_equipment);
    // Nothing learnt about the kind and no experience.
    EXPECT_FALSE(kind_of(light).tried);
    EXPECT_FALSE(kind_of(light).aware);
    EXPECT_EQ(player->experience_points, 0);
}

// ---- Lore -----------------------------------------------------------------------------------

TEST_F(Activations, PlainJewelleryAndDragonArmourTeachTheirKindOneTimeIn25) {
    object& ring = wear(slot_left_ring, tval_ring, 17);
    object& amulet = wear(slot_amulet, tval_amulet, 9);
    object& mail = wear(slot_body_armour, tval_dragon_armour, 1);
    object& light = wear(slot_light, tval_light, 0);
    object& artifact_ring = wear(slot_right_ring, tval_ring, 18);
    artifact_ring.artifact = 1;
    struct row {
        object* obj;
        int64_t roll;
        bool learns;
        bool speaks;  // the kind has a note to tell
    } rows[] = {
        {&ring, 1, false, false},  {&ring, 0, true, true},    {&amulet, 0, true, false},
        {&mail, 0, true, true},    {&light, 0, false, false}, {&artifact_ring, 0, false, false},
    };
    for (const row& r : rows) {
        object_kind& kind = kind_of(*r.obj);
        kind.fully_identified = 0;
        feed_random_values({r.roll});
        learn_activation_lore(r.obj);
        stop_feeding_random();
        EXPECT_EQ(kind.fully_identified != 0, r.learns) << r.obj->tval << "/" << int{r.obj->sval} << " " << r.roll;
        const strings said = take_messages();
        if (!r.speaks) {
            EXPECT_EQ(said, strings{}) << r.obj->tval;
            continue;
        }
        ASSERT_EQ(said.size(), 1u) << r.obj->tval;
        EXPECT_EQ(said[0].rfind("You feel you know more about the effects of ", 0), 0u) << said[0];
    }
    // Once learnt, never again: no roll is even drawn.
    feed_random_values({0});
    learn_activation_lore(&ring);
    EXPECT_EQ(take_messages(), strings{});
    EXPECT_EQ(fed_random_values_left(), 1);
}

TEST_F(Activations, TheCommandEndsWithTheLore) {
    object& ring = wear(slot_left_ring, tval_ring, 17);
    kind_of(ring).level = 0;
    kind_of(ring).aware = 1;
    // h = 200: the roll, then the lore's 1 in 25.
    feed_random_values({50, 0});
    const strings said = run("c");
    stop_feeding_random();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said.front(), "You activate it...");
    EXPECT_EQ(said.back(), "You feel you know more about the effects of a Ring of Corrosion.");
    EXPECT_TRUE(kind_of(ring).fully_identified);
    EXPECT_EQ(energy, 100);
}

}  // namespace

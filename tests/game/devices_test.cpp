// Staffs, wands and rods on the fixture level: the skill check with fed rolls, attunement, the
// three commands through typed keys, charges and charging, sub-kind rows and device lore.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/flag_names.h"
#include "data/object_records.h"
#include "foundation/random.h"
#include "game/devices.h"
#include "game/specialties.h"
#include "game/use_item.h"
#include "interface/command_repeat.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "item_use_fixture.h"

namespace {

// These are tval numbers. Together with an sval they pick the object kind a test works on, as in
// make(wand, 15).
constexpr int staff = 55, wand = 65, rod = 66;

class Devices : public ItemUseTest {
protected:
    // The base fixture is set up first, and then the device state is put to known values: a high
    // skill, no attunement and no specialties. Tests that need something else change it from
    // there.
    void SetUp() override {
        ItemUseTest::SetUp();
        player_record* p = player;
        p->device_skill = 200;
        p->attuned_tval = p->attuned_sval = 0;
        std::memset(p->learned_specialties, no_specialty, sizeof p->learned_specialties);
        p->specialties_in_use = 0;
        cave_flags[pack_grid(start_row, start_column)] |= grid_seen;
    }
    // The kind table is shared by all tests, so what one test taught the player about a kind would
    // carry over. The rod test that expects a direction prompt depends on its kind being unaware
    // again. Other fields a test changes in a kind, such as level, pval or flags3, are not reset
    // here and must be put back by that test.
    void TearDown() override {
        // Staff 12 detects traps: its marks live beside the player record.
        if (trap_detect_map) std::memset(trap_detect_map, 0, flag_grid_count);
        for (int k = 0; k < limits->object_kind_count; k++) {
            object_kind& kind = object_kind_table[k];
            if (kind.tval == staff || kind.tval == wand || kind.tval == rod) {
                kind.aware = kind.tried = kind.fully_identified = 0;
            }
        }
        ItemUseTest::TearDown();
    }
    // The numbers go in from the first slot and the count is set to how many there were. An empty
    // list writes no slot and just sets the count to zero, which is how tests take the specialties
    // away again.
    static void grant(std::initializer_list<int> numbers) {
        int n = 0;
        for (int number : numbers) player->learned_specialties[n++] = static_cast<uint8_t>(number);
        player->specialties_in_use = static_cast<uint8_t>(n);
    }
    // The prompt letter of the pack slot holding the class.
    static std::string letter(int tval) {
        // The first matching slot wins, with slot 0 as a, slot 1 as b and so on. Tests ask again
        // after carrying more items, because the pack may have been reordered.
        for (int slot = 0; slot < pack_slot_count; slot++)
            if (inventory[slot].tval == tval) return std::string(1, static_cast<char>('a' + slot));
        return "?";
    }
    // The pointer refers to a slot, not to the item, so it has to be fetched again after a command
    // that may move or unstack things.
    static object* carried(int tval) {
        for (int slot = 0; slot < pack_slot_count; slot++)
            if (inventory[slot].tval == tval) return &inventory[slot];
        return nullptr;
    }
};

// ---- The check ------------------------------------------------------------------------------

TEST_F(Devices, TheSkillIsHalvedWhenConfusedThenRaisedWhenAttuned) {
    // Confusion comes first: 41 is halved to 20, rounded down. Both attuned rows fit twice the
    // skill plus 50, so 40 gives 130 and 20 gives 90. In the other order the last row would be 132
    // halved, which is 66 and not 90.
    const object device = make(wand, 15);
    struct row {
        int skill;
        bool confused, attuned;
        int expected;
    } rows[] = {{41, false, false, 41}, {41, true, false, 20}, {40, false, true, 130}, {41, true, true, 90}};
    for (const row& r : rows) {
        player->device_skill = static_cast<int16_t>(r.skill);
        player->timer_confusion = r.confused ? 5 : 0;
        grant({});
        player->attuned_tval = player->attuned_sval = 0;
        if (r.attuned) {
            // Attunement takes the specialty as well as a matching tval and sval, so a row that
            // wants it sets all three, and the lines before clear them for the rows that don't.
            grant({specialty_attunement});
            player->attuned_tval = wand;
            player->attuned_sval = 15;
        }
        EXPECT_EQ(device_use_skill(&device), r.expected) << r.skill << r.confused << r.attuned;
    }
}

TEST_F(Devices, TheDifficultyFollowsTheKindLevelAndEasyUse) {
    object device = make(staff, 12);
    object_kind& kind = kind_of(staff, 12);
    // The reference points into the shared table, so a full copy is kept and written back at the
    // end. Otherwise later tests would see the changed level and flags.
    const object_kind kept = kind;
    struct row {
        int level;
        bool easy;
        // The rows fit a level that is halved and held to 35 for an easy kind, and held to 50 for
        // other kinds: 80 gives 35, 41 gives 20 and 60 gives 50, while 30 stays as it is.
        int expected;
    } rows[] = {{80, true, 35}, {70, true, 35}, {41, true, 20}, {60, false, 50}, {30, false, 30}};
    for (const row& r : rows) {
        kind.level = static_cast<uint8_t>(r.level);
        kind.flags3 = r.easy ? kept.flags3 | obj3_EASY_ACT : kept.flags3 & ~obj3_EASY_ACT;
        EXPECT_EQ(device_difficulty(&device), r.expected) << r.level << r.easy;
    }
    kind = kept;
}

// Here h is skill minus difficulty. Below 3, a first draw from 3 - h + 1 values must be 0, and h
// then counts as 3. For h = -50 that range is 54, and for h = 2 it is 2. After that rand(h) + 1
// must reach 3, so a draw of 2 is the lowest that passes.
TEST_F(Devices, TheRollWithFedValues) {
    struct row {
        int skill, difficulty;
        std::vector<int64_t> rolls;
        bool works;
    } rows[] = {
        {10, 60, {0, 2}, true},    // h = -50: rand(54) must be 0, then h is 3
        {10, 60, {1}, false},
        {10, 60, {0, 1}, false},   // rand(3) + 1 < 3
        {50, 40, {1}, false},      // h = 10: rand(10) of 1 fails
        {50, 40, {2}, true},
        {42, 40, {0, 2}, true},    // h = 2: rand(2) of 0 passes
        {42, 40, {1}, false},
    };
    for (const row& r : rows) {
        feed_random_values(r.rolls.data(), static_cast<int>(r.rolls.size()));
        EXPECT_EQ(device_roll_succeeds(r.skill, r.difficulty), r.works) << r.skill << " " << r.rolls[0];
        stop_feeding_random();
    }
    feed_random_values({129});
    EXPECT_TRUE(device_check_passes(130));  // 130 >= 129 + 1
    // A draw of 130 counts as 131, one above the value given, so this is the first draw that
    // fails.
    feed_random_values({130});
    EXPECT_FALSE(device_check_passes(130));
}

TEST_F(Devices, EachCommandsFailureSpendsTheTurnAndKeepsTheCharge) {
    player->device_skill = 0;
    options->option_values[opt_flush_failure] = 1;
    carry(make(staff, 12));
    carry(make(wand, 15));
    carry(make(rod, 4));
    const int16_t charges[] = {carried(staff)->pval, carried(wand)->pval};
    struct row {
        void (*command)();
        int tval;
        const char* direction;
        const char* text;
    } rows[] = {{cmd_use_staff, staff, "", "You failed to use the staff properly."},
                {cmd_aim_wand, wand, "6", "You failed to use the wand properly."},
                {cmd_zap_rod, rod, "6", "You failed to use the rod properly."}};
    for (const row& r : rows) {
        // A draw of 1 fails whatever the skill: if h is below 3 it is not the 0 that is needed,
        // and otherwise 1 + 1 is less than 3. The test therefore holds even if the pack's upkeep
        // has recomputed the skill.
        feed_random_values({1, 1, 1, 1});
        // The letter picks the item and the rest answers the direction prompt. The rod needs a
        // direction too, because its kind is not yet aware.
        const strings messages = run(r.command, (letter(r.tval) + r.direction).c_str());
        stop_feeding_random();
        EXPECT_TRUE(said(messages, r.text)) << r.text;
        EXPECT_EQ(energy, 100);
    }
    EXPECT_EQ(carried(staff)->pval, charges[0]);
    EXPECT_EQ(carried(wand)->pval, charges[1]);
    EXPECT_EQ(carried(rod)->timeout, 0);
    // A failed use teaches nothing: the kind is not even marked as tried.
    EXPECT_FALSE(kind_of(staff, 12).tried);
}

TEST_F(Devices, AttunementComesOneTimeInThreeAndOnlyOnce) {
    const object device = make(wand, 15);
    // A draw of 0 is the one that attunes, as the second half shows. Feeding it here means that
    // only the missing specialty can be the cause when nothing happens.
    feed_random_values({0});
    try_device_attunement(&device);
    EXPECT_EQ(player->attuned_tval, 0) << "not without the specialty";
    stop_feeding_random();

    grant({specialty_attunement});
    feed_random_values({1});
    try_device_attunement(&device);
    EXPECT_EQ(player->attuned_tval, 0);
    feed_random_values({0});
    try_device_attunement(&device);
    stop_feeding_random();
    EXPECT_EQ(player->attuned_tval, wand);
    EXPECT_EQ(player->attuned_sval, 15);
    const strings messages = take_messages();
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 matches at the very start or not at all, which makes
    // this a test for the prefix. The device name that follows is left open.
    EXPECT_EQ(messages[0].rfind("You become attuned to the ", 0), 0u) << messages[0];
    EXPECT_TRUE(is_attuned_device(&device));

    object_kind& kind = kind_of(staff, 12);
    const uint32_t kept = kind.flags3;
    // The flag belongs to the kind, not to the object, so it is set in the table and put back
    // before the check.
    kind.flags3 |= obj3_EASY_ACT;
    const object easy = make(staff, 12);
    feed_random_values({0});
    try_device_attunement(&easy);
    stop_feeding_random();
    kind.flags3 = kept;
    EXPECT_EQ(player->attuned_tval, wand) << "an easy device never attunes";
}

// ---- Staffs ---------------------------------------------------------------------------------

TEST_F(Devices, AFloorStackOfStaffsMustBePickedUp) {
    // The command stops before the turn is spent, so the energy stays at 0, unlike a failed or
    // empty use, which costs 100.
    on_floor(make(staff, 12, 2));
    EXPECT_EQ(run(cmd_use_staff, "a"), strings{"You must first pick up the staffs."});
    EXPECT_EQ(energy, 0);
}

TEST_F(Devices, AnEmptyStaffIsMarkedAndSpendsTheTurn) {
    carry(make(staff, 12));
    // A count below zero is treated as empty too. The wand test further down uses exactly 0.
    inventory[0].pval = -1;
    // Both flag sets are cleared after the staff is carried, so the bits found below come from
    // this use and not from putting the item in the pack.
    player->notice_flags = player->subwindow_flags = 0;
    const strings messages = run(cmd_use_staff, "a");
    EXPECT_TRUE(said(messages, "The staff has no charges left.")) << messages.size();
    EXPECT_EQ(energy, 100);
    EXPECT_TRUE(inventory[0].ident & ident_known_empty);
    EXPECT_TRUE(player->notice_flags & notice_combine);
    EXPECT_TRUE(player->subwindow_flags & window_pack);
}

// Each staff in a stack has its own charges, and pval is the number for one of them. Using one of
// three with 5 charges splits it off with 4 and leaves two that still have 5. The total weight
// stays the same because nothing left the pack.
TEST_F(Devices, AStaffFromAPackStackIsUnstacked) {
    object three = make(staff, 12, 3);
    three.pval = 5;
    carry(three);
    const int weight = player->carried_weight;
    run(cmd_use_staff, "a");
    const strings messages = take_messages();
    // The checks below make sense only if the command ran, so the test stops here if no turn was
    // spent.
    ASSERT_EQ(player->energy_spent, 100);
    int stack = -1, single = -1;
    // The order of the two parts in the pack is not assumed. They are told apart by their number,
    // 2 or 1.
    for (int slot = 0; slot < 2; slot++) {
        if (inventory[slot].number == 2) stack = slot;
        if (inventory[slot].number == 1) single = slot;
    }
    ASSERT_GE(stack, 0);
    ASSERT_GE(single, 0);
    EXPECT_EQ(inventory[stack].pval, 5);
    EXPECT_EQ(inventory[single].pval, 4);
    EXPECT_EQ(player->carried_weight, weight);
    EXPECT_TRUE(kind_of(staff, 12).tried);
}

TEST_F(Devices, AStaffUnstackedIntoAFullPackFallsAtTheFeet) {
    object three = make(staff, 12, 3);
    three.pval = 5;
    carry(three);
    // Each pass carries an object of a different kind to fill up the pack. The loop goes on while
    // the count is at most pack_slot_count, so it ends one above that, and the assertion after it
    // catches a kind table with too few matching kinds.
    for (int k = 1; k < limits->object_kind_count && player->pack_count <= pack_slot_count; k++) {
        const int tval = object_kind_table[k].tval;
        if (tval != 70 && tval != 75 && tval != 80) continue;
        object filler{};
        init_object_from_kind(&filler, k);
        carry(filler);
    }
    ASSERT_EQ(player->pack_count, pack_slot_count + 1);
    // The fillers may have moved the staffs, so their letter is looked up instead of assuming a.
    const strings messages = run(cmd_use_staff, letter(staff).c_str());
    EXPECT_TRUE(said(messages, "You unstack your staff."));
    EXPECT_EQ(carried(staff)->number, 2);
    EXPECT_EQ(carried(staff)->pval, 5);
    bool dropped = false;
    for (int i = 1; i < object_max; i++) {
        // The single staff is recognised by its kind and the 4 charges left after one use, since
        // the two still in the pack have 5.
        if (object_list[i].kind == three.kind && object_list[i].pval == 4) dropped = true;
    }
    EXPECT_TRUE(dropped) << "the single staff is not lost";
}

TEST_F(Devices, StaffIdentifyCancelledKeepsTheCharge) {
    object s = make(staff, 5);
    s.pval = 3;
    carry(s);
    // The Escape answers the prompt for the item to identify, which comes after the staff has been
    // used. So the turn is gone, but the charge is still there.
    run(cmd_use_staff, "a\\e");
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[0].pval, 3);
}

// ---- Wands ----------------------------------------------------------------------------------

TEST_F(Devices, WandsSpendOneChargeOffTheStackAndCancelSpendsNothing) {
    // Unlike staffs, a stack of wands pools its charges in pval. Two wands with 6 have 5 after one
    // use and still form one stack of two.
    object w = make(wand, 15, 2);
    w.pval = 6;
    carry(w);
    // This Escape leaves the direction prompt, which comes before anything is spent, so neither
    // the turn nor a charge is lost.
    run(cmd_aim_wand, "a\\e");
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(inventory[0].pval, 6);

    run(cmd_aim_wand, "a6");
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[0].pval, 5);
    EXPECT_EQ(inventory[0].number, 2);
    EXPECT_TRUE(kind_of(wand, 15).aware);

    inventory[0].pval = 0;
    const strings messages = run(cmd_aim_wand, "a6");
    EXPECT_TRUE(said(messages, "The wand has no charges left."));
    EXPECT_TRUE(inventory[0].ident & ident_known_empty);
}

TEST_F(Devices, AWandOfWondersRunsARandomRowWithoutAMessageOfItsOwn) {
    object w = make(wand, 24);
    w.pval = 4;
    carry(w);
    // check: rand(h); boost: rand(skill + 800); sval 24 picks row 7 (the light beam).
    feed_random_values({100, 900, 7});
    const strings messages = run(cmd_aim_wand, "a6");
    stop_feeding_random();
    // The first message is already the one of the light beam, the same line that aiming sval 7
    // gives. A line from the wand of wonders itself would have come before it.
    EXPECT_EQ(messages.front(), "A line of blue shimmering light appears.");
    EXPECT_TRUE(kind_of(wand, 24).aware);
    // One charge goes, from 4 to 3, whatever row was drawn.
    EXPECT_EQ(inventory[0].pval, 3);
}

// ---- Rods -----------------------------------------------------------------------------------

TEST_F(Devices, ARodChargesAndAStackSharesTheTime) {
    carry(make(rod, 4));
    const int charge = kind_of(rod, 4).pval;
    ASSERT_GT(charge, 0);
    // The pack's upkeep recomputes the skill: a level-0 kind keeps the fed check passing.
    const uint8_t kept_level = kind_of(rod, 4).level;
    // A kind of level 0 has no difficulty to subtract, so the fed 100 passes the check: 100 + 1 is
    // well above 3.
    kind_of(rod, 4).level = 0;
    kind_of(rod, 4).aware = 1;
    feed_random_values({100});
    run(cmd_zap_rod, "a");
    EXPECT_EQ(inventory[0].timeout, charge);
    feed_random_values({100});
    // A rod that is still charging can't be zapped again, but trying to do so still costs the
    // turn.
    EXPECT_EQ(run(cmd_zap_rod, "a"), strings{"The rod is still charging."});
    EXPECT_EQ(energy, 100);

    // Three rods of charge 50 share 150; at 100 one more zap still goes.
    object_kind& kind = kind_of(rod, 4);
    const int16_t kept = kind.pval;
    kind.pval = 50;
    inventory[0].number = 3;
    inventory[0].pval = 150;
    // One zap adds the charge time of a single rod: 100 + 50 just reaches the shared 150, so it
    // goes. After that there is no room for another 50, and the next try is refused.
    inventory[0].timeout = 100;
    feed_random_values({100});
    run(cmd_zap_rod, "a");
    EXPECT_EQ(inventory[0].timeout, 150);
    feed_random_values({100});
    EXPECT_EQ(run(cmd_zap_rod, "a"), strings{"The rods are all still charging."});
    // The charge time and level are in the shared kind table and not covered by TearDown, so they
    // are put back by hand.
    kind.pval = kept;
    kind.level = kept_level;
}

TEST_F(Devices, ACancelledIdentifyGivesTheTimeBackAndAZeroChargeNeverCharges) {
    for (int sval : {2, 43}) {  // the item prompt, then the teleport target, escaped
        carry(make(rod, sval));
        object_kind& kind = kind_of(rod, sval);
        const uint8_t level = kind.level;
        kind.level = 0;  // the check passes with the fed roll
        kind.aware = 1;
        feed_random_values({100});
        // The two Escapes leave whichever prompt the rod opens. An unused one does no harm.
        run(cmd_zap_rod, "a\\e\\e");
        kind.level = level;
        EXPECT_EQ(energy, 100) << sval;
        // The turn is spent and the kind counts as tried, but the charging time is given back
        // because the effect was cancelled.
        EXPECT_EQ(inventory[0].timeout, 0) << sval;
        EXPECT_TRUE(kind_of(rod, sval).tried) << sval;
        // Emptying the slot and the count by hand lets the next rod go into slot 0 again, where
        // the letter a expects it.
        inventory[0] = {};
        player->pack_count = 0;
    }

    object_kind& kind = kind_of(rod, 4);
    const int16_t kept = kind.pval;
    kind.pval = 0;
    carry(make(rod, 4));
    kind.aware = 1;
    // The letter has to match the slot the rod is in, so that is found out first.
    const int slot = inventory[0].sval == 4 ? 0 : 1;
    run(cmd_zap_rod, slot == 0 ? "a" : "b");
    EXPECT_EQ(inventory[slot].timeout, 0);
    kind.pval = kept;
}

TEST_F(Devices, AnUnawareRodAsksADirectionAndCancellingSpendsNothing) {
    carry(make(rod, 4));
    // While the kind is unaware, the command asks for a direction whether the rod needs one or
    // not. The Escape comes at that prompt, before the turn is spent or charging starts.
    run(cmd_zap_rod, "a\\e");
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(inventory[0].timeout, 0);
    run(cmd_zap_rod, "a6");
    EXPECT_EQ(energy, 100);
    EXPECT_TRUE(kind_of(rod, 4).aware);
}

// ---- Effect rows ----------------------------------------------------------------------------

TEST_F(Devices, StaffRows) {
    item_use use;
    player->hit_points_now = 1;
    feed_random_values({4});
    EXPECT_TRUE(use_staff_effect(16, false, &use));
    // The fed 4 heals 4 + 11 = 15, which takes 1 hit point to 16.
    EXPECT_EQ(player->hit_points_now, 16);  // rand(20) + 11
    stop_feeding_random();
    player->hit_points_now = 1;
    feed_random_values({4});
    EXPECT_TRUE(use_staff_effect(16, true, &use));
    // The boost doubles the healing to 30, so 1 becomes 31 unless the player's maximum is lower.
    EXPECT_EQ(player->hit_points_now, std::min<int>(31, player->hit_points_max));
    stop_feeding_random();
    EXPECT_TRUE(said(take_messages(), "The staff throbs."));

    player->timer_haste = 0;
    EXPECT_TRUE(use_staff_effect(22, false, &use));
    const int haste = player->timer_haste;
    // The first use starts the haste and is noticed. The second adds 5 turns to the timer but
    // returns false, so the return value doesn't tell whether anything changed.
    EXPECT_FALSE(use_staff_effect(22, false, &use)) << "topping up haste is not noticed";
    EXPECT_EQ(player->timer_haste, haste + 5);

    const int hp = player->hit_points_now = player->hit_points_max;
    // This staff costs the user 20 hit points. Starting from the maximum makes the loss exact, and
    // the same value is set again before the expert's turn.
    use_staff_effect(31, false, &use);
    EXPECT_EQ(player->hit_points_now, hp - 20);
    grant({specialty_device_expert});
    player->hit_points_now = hp;
    use_staff_effect(31, false, &use);
    EXPECT_EQ(player->hit_points_now, hp) << "an expert is not hurt";

    for (int sval : {27, 34, 44, 200}) EXPECT_FALSE(use_staff_effect(sval, false, &use)) << sval;
}

TEST_F(Devices, WandAndRodRows) {
    item_use use;
    for (int sval : {32, 39, 44, 255}) EXPECT_FALSE(aim_wand_effect(sval, 6, false)) << sval;
    for (int sval : {6, 12, 33, 44, 255}) EXPECT_FALSE(zap_rod_effect(sval, 6, false, &use)) << sval;
    EXPECT_TRUE(aim_wand_effect(7, 6, false));
    EXPECT_TRUE(said(take_messages(), "A line of blue shimmering light appears."));

    player->hit_points_now = 1;
    EXPECT_TRUE(zap_rod_effect(9, 0, true, &use));
    EXPECT_EQ(player->hit_points_now, player->hit_points_max);
    EXPECT_TRUE(said(take_messages(), "The rod hums with power!"));

    player->timer_concealment = 0;
    EXPECT_TRUE(zap_rod_effect(41, 0, false, &use));
    EXPECT_EQ(player->timer_concealment, 50);
    zap_rod_effect(41, 0, false, &use);
    // The first use sets the timer to 50 and one on top of it adds just 20, which gives 70.
    EXPECT_EQ(player->timer_concealment, 70);

    // Unmaking names itself, then the random chain does what it draws.
    take_messages();
    EXPECT_TRUE(aim_wand_effect(42, 6, false));
    // The earlier messages were taken away just before, so the first one in the list must be the
    // line that names the effect. What follows depends on the draws and is not checked.
    EXPECT_EQ(take_messages().front(), "You envoke the powers of Unmaking!");
}

// ---- Lore -----------------------------------------------------------------------------------

TEST_F(Devices, LoreComesWithItsChanceForAKnownDevice) {
    object device = make(wand, 15);
    object_kind& kind = kind_of(wand, 15);
    // No draw is fed here, because a device that is not known stops before the chance matters.
    // Once it is known, a draw of 0 teaches the kind and a draw of 1 does not.
    learn_device_lore(&device, 40);
    EXPECT_FALSE(kind.fully_identified) << "an unknown device teaches nothing";
    device.ident |= ident_known;
    feed_random_values({1});
    learn_device_lore(&device, 40);
    EXPECT_FALSE(kind.fully_identified);
    feed_random_values({0});
    learn_device_lore(&device, 40);
    stop_feeding_random();
    EXPECT_TRUE(kind.fully_identified);

    // Each command rolls its own chance, smaller for an expert.
    struct row {
        int tval, sval;
        void (*command)();
        const char* keys;
        int chance, expert_chance;
    } rows[] = {{staff, 12, cmd_use_staff, "a", 35, 25}, {wand, 7, cmd_aim_wand, "a6", 40, 30},
                {rod, 0, cmd_zap_rod, "a", 65, 45}};
    for (const row& r : rows) {
        for (bool expert : {false, true}) {
            grant({});
            if (expert) grant({specialty_device_expert});
            object_kind& k = kind_of(r.tval, r.sval);
            const uint8_t level = k.level;
            k.level = 0;  // the fed check passes
            k.aware = 1;
            // The pass before this one has already taught the kind, and TearDown runs only after
            // the whole test, so the flag is cleared for each pass.
            k.fully_identified = 0;
            object obj = make(r.tval, r.sval);
            obj.ident |= ident_known;
            obj.pval = 5;
            carry(obj);
            // The 100 passes the device check and the 900 is for the boost roll. The zeros serve
            // the effect and then the lore roll, for which 0 means success.
            feed_random_values({100, 900, 0, 0, 0, 0, 0, 0});
            run(r.command, r.keys);
            int n = 0;
            // This gives the range asked for at each draw, not the value fed. The last range is
            // therefore the chance itself, for example 35 for a staff and 25 in the hands of an
            // expert.
            const int64_t* ranges = fed_random_ranges(&n);
            // If nothing was drawn, the value is 0, which matches none of the expected chances, so
            // the check below fails instead of reading before the array.
            const int last = n > 0 ? static_cast<int>(ranges[n - 1]) : 0;  // the lore roll comes last
            stop_feeding_random();
            k.level = level;
            EXPECT_EQ(last, expert ? r.expert_chance : r.chance) << r.tval << " " << expert << " " << n;
            EXPECT_TRUE(k.fully_identified) << r.tval << expert;
            inventory[0] = {};
            player->pack_count = 0;
        }
    }
}

}  // namespace

// The item commands on the fixture level: what each asks, says, moves and costs, with the
// objects made from the library's kinds and the keys typed at the headless term.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/object_records.h"
#include "foundation/term.h"
#include "frontend/headless_term.h"
#include "game/game_state.h"
#include "game/item_commands.h"
#include "foundation/memory.h"
#include "interface/intern.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/item_sets.h"
#include "objects/object_core.h"
#include "objects/object_feelings.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/quiver.h"
#include "screens/object_info.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

constexpr int tval_shield = 34, tval_potion = 75, tval_scroll = 70;

// Gives each test an empty pack and helpers to make, carry, wear and drop objects. run plays a
// command on typed keys and leaves the screen in dump and the cost in energy, which the tests read
// next to the returned messages.
class ItemCommands : public GameTest {
protected:
    // The counters are zeroed by hand because the commands update them step by step, and
    // expect_counts_right later compares them with the slots. The last call discards messages left
    // by the set-up, so the first run returns just its own.
    void SetUp() override {
        GameTest::SetUp();
        player_record* p = player;
        p->carried_weight = p->pack_count = p->equipment_count = p->quiver_slots_used = 0;
        p->shape_index = 0;
        p->command_item = 0;
        p->stat_table_index[0] = 10;
        options->option_values[opt_auto_more] = 1;
        take_messages();
    }
    // Shape and shield state are reset here as well as in the tests, since a test stopped by a
    // failed ASSERT skips its own last lines.
    void TearDown() override {
        player->shape_index = 0;
        player->shield_on_back = 0;
        GameTest::TearDown();
    }
    // The object comes out as known, so its name shows its bonuses, as in (+0,+0). A test that
    // needs an unknown or newly discovered object must overwrite ident, not add to it. The number
    // is stored in eight bits, so it must stay within 255.
    static object make(int tval, int sval, int number = 1) {
        object obj{};
        init_object_from_kind(&obj, find_kind_index(tval, sval));
        obj.number = static_cast<uint8_t>(number);
        obj.ident |= ident_known;
        return obj;
    }
    // Goes through add_to_pack, which also keeps the weight and the pack count. With an empty pack
    // the object lands in slot 0, which the prompts call a.
    static int carry(const object& obj) { return add_to_pack(&obj); }
    // The base object comes from the artifact's own tval and sval, and then just the artifact
    // index is set; the rest of the object keeps its kind's values.
    static object artifact_object(int a) {
        const artifact* art = artifact_record(a);
        object obj = make(art->tval, art->sval);
        obj.artifact = static_cast<uint8_t>(a);
        return obj;
    }
    // Writes straight into the slot without running a command, so it has to raise the equipment
    // count and the weight itself. The slot must be empty beforehand: an overwritten object would
    // still be counted in both. The quiver's slots are recomputed last, once the new object is in
    // place.
    static void wear(int slot, const object& obj) {
        inventory[slot] = obj;
        player->equipment_count++;
        player->carried_weight = static_cast<int16_t>(player->carried_weight + obj.number * obj.weight);
        update_quiver_slots();
    }
    // put_floor_object supplies the index and enters it on the player's grid. Copying obj over the
    // record then wipes its position, so the row and column are written again. The copy replaces
    // next_object too, so the grid should hold no other object before the call.
    static int on_floor(const object& obj) {
        int index = put_floor_object(start_row, start_column, obj.kind, obj.number);
        object_list[index] = obj;
        object_list[index].y = start_row;
        object_list[index].x = start_column;
        object_list[index].marked = 1;
        return index;
    }
    // Runs the command on the keys; its messages, with the energy it took in energy.
    strings run(void (*command)(), const char* keys) {
        // The energy field keeps its value between commands, so without this reset a free command
        // would seem to cost what the previous one did.
        player->energy_spent = 0;
        dump = play(keys, command);
        energy = player->energy_spent;
        return take_messages();
    }
    // The weight and counters the slots add up to.
    static void expect_counts_right() {
        int weight = 0, pack = 0, equipment = 0;
        for (int i = 0; i < inventory_size; i++) {
            // Empty slots have kind 0 and are skipped. Weight is per single object, so a stack of
            // 5 adds five times its weight. Slots up to and including overflow_slot count as pack,
            // and those beyond, the quiver among them, count as equipment.
            if (!inventory[i].kind) continue;
            weight += inventory[i].number * inventory[i].weight;
            (i <= overflow_slot ? pack : equipment)++;
        }
        EXPECT_EQ(player->carried_weight, weight);
        EXPECT_EQ(player->pack_count, pack);
        EXPECT_EQ(player->equipment_count, equipment);
    }
    std::string dump;
    // Overwritten by every run, so an expectation on it speaks for the latest command alone.
    int energy = 0;
};

TEST_F(ItemCommands, WieldingSaysWhereEachObjectWentAndTakesATurn) {
    // The letter or digit closing each message is the label of the slot the object went to: a for
    // the weapon, f for the light, i for the shield and 0 for the first place in the quiver.
    const struct {
        int tval, sval, slot;
        const char* message;
    } cases[] = {
        {23, 5, slot_weapon, "You are wielding a Long Knife (1d6) (+0,+0) (a)."},
        {39, 0, slot_light, "Your light source is a Pitch Torch (with 5000 turns of light) (f)."},
        {tval_shield, 1, slot_shield, "You are wearing a Wicker Shield [2,+0] (i)."},
        {17, 1, quiver_first_slot, "You have readied a Reed Arrow (1d4) (+0,+0) (0)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The cases share one fixture, so the slots and their counters are emptied together.
        // Otherwise the next object would not be in slot 0, where the key a looks for it.
        std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
        player->carried_weight = player->pack_count = player->equipment_count = 0;
        carry(make(c.tval, c.sval));
        // The key a picks the first pack item, and the Return answers a quantity question where
        // one is put, so one string of keys serves the four cases.
        EXPECT_EQ(run(cmd_wear_wield, "a\\r"), strings{c.message});
        EXPECT_EQ(energy, 100);
        EXPECT_EQ(inventory[c.slot].kind, find_kind_index(c.tval, c.sval));
        EXPECT_EQ(inventory[0].kind, 0);
        expect_counts_right();
    }
}

TEST_F(ItemCommands, WieldingRefusalsCostNothing) {
    // In another shape both commands refuse with the same two-line pattern, whether or not there
    // is something to wield or take off.
    player->shape_index = shape_bear;
    carry(make(23, 5));
    EXPECT_EQ(run(cmd_wear_wield, "a"), (strings{"You cannot wield equipment while shapechanged.",
                                                 "Use the ']' command to return to your normal form."}));
    EXPECT_EQ(run(cmd_take_off, "a"), (strings{"You cannot take off equipment while shapechanged.",
                                               "Use the ']' command to return to your normal form."}));
    EXPECT_EQ(energy, 0);
    player->shape_index = 0;

    // A cursed weapon in use blocks three ways out: wielding another over it, taking it off and
    // dropping it. The knife therefore has to stay in slot 0 and the sword in the weapon slot.
    object cursed = make(23, 11);
    cursed.ident |= ident_cursed;
    wear(slot_weapon, cursed);
    EXPECT_EQ(run(cmd_wear_wield, "a"),
              strings{"The Arming Sword you are attacking monsters with appears to be cursed."});
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(inventory[0].kind, find_kind_index(23, 5));
    EXPECT_EQ(run(cmd_take_off, "a"), strings{"Hmmm, it seems to be cursed."});
    // The slash turns the item prompt from the pack to the equipment, so a now means the worn
    // sword and not the knife in slot 0.
    EXPECT_EQ(run(cmd_drop, "/a"), strings{"Hmmm, it seems to be cursed."});
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(inventory[slot_weapon].kind, find_kind_index(23, 11));
}

TEST_F(ItemCommands, AThirdRingAsksWhichToReplace) {
    wear(slot_left_ring, make(tval_ring, 8));
    wear(slot_right_ring, make(tval_ring, 9));
    carry(make(tval_ring, 16));
    // The keys end at the question, so the dump shows the prompt. Nothing has been exchanged yet,
    // and the next run can start from the same rings.
    run(cmd_wear_wield, "a");
    EXPECT_EQ(dump_row(dump, 0).find("Replace which ring?") != std::string::npos, true) << dump_row(dump, 0);
    EXPECT_EQ(energy, 0);

    // The key d is the label of the right ring's slot. Ring 16 leaves pack slot 0 and ring 9 comes
    // back into it, while ring 8 on the left hand is untouched.
    strings said = run(cmd_wear_wield, "ad");
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[slot_right_ring].kind, find_kind_index(tval_ring, 16));
    EXPECT_EQ(inventory[slot_left_ring].kind, find_kind_index(tval_ring, 8));
    EXPECT_EQ(inventory[0].kind, find_kind_index(tval_ring, 9)) << "the replaced ring is in the pack";
    expect_counts_right();

    // Escape at the question keeps everything.
    run(cmd_wear_wield, "a\\e");
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(inventory[0].kind, find_kind_index(tval_ring, 9));
}

TEST_F(ItemCommands, AThrowingWeaponMayGoToTheBelt) {
    carry(make(23, 4, 3));
    run(cmd_wear_wield, "a");
    // rfind with position 0 can match at the start of the row alone, so a result of 0 means that
    // the row begins with this text.
    EXPECT_EQ(dump_row(dump, 0).rfind("Equip in throwing belt? [y/n]", 0), 0u) << dump_row(dump, 0);
    // The keys pick the stack, answer yes to the belt, and give a quantity of 1. That leaves 3 - 1
    // = 2 dirks in the pack for the next run, where the answer no sends one to the weapon slot.
    EXPECT_EQ(run(cmd_wear_wield, "ay1\\r").back(), "You have readied a Dirk (1d5) (+0,+0) (0).");
    EXPECT_EQ(inventory[quiver_first_slot].number, 1);
    EXPECT_EQ(inventory[0].number, 2);
    run(cmd_wear_wield, "an");
    EXPECT_EQ(inventory[slot_weapon].kind, find_kind_index(23, 4));
    expect_counts_right();
}

TEST_F(ItemCommands, TheQuiverTakesAQuantityAndStacks) {
    carry(make(17, 1, 30));
    // From 30 arrows 12 go and then 8, which makes 20 in the quiver and leaves 10 in the pack.
    // Both lots are the same kind with equal bonuses, so they share one quiver slot.
    run(cmd_wear_wield, "a12\\r");
    EXPECT_EQ(inventory[quiver_first_slot].number, 12);
    run(cmd_wear_wield, "a8\\r");
    EXPECT_EQ(inventory[quiver_first_slot].number, 20) << "the second lot joins the stack";
    EXPECT_EQ(inventory[0].number, 10);
    expect_counts_right();

    // A cancelled quantity still spends the turn and moves nothing.
    run(cmd_wear_wield, "a\\e");
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[quiver_first_slot].number, 20);

    // A full pack has no room for the quiver's next slot.
    for (int k = 1; player->pack_count < pack_slot_count && k < 2000; k++) {
        // Single potions and scrolls of different kinds do not stack, so each takes a slot of its
        // own. The limit on k ends the loop if the kinds run out, and the ASSERT below then
        // reports that the pack was not filled.
        const object_kind* kind = kind_record(k);
        if (kind && kind->name && (kind->tval == tval_potion || kind->tval == tval_scroll)) {
            object obj{};
            init_object_from_kind(&obj, k);
            carry(obj);
        }
    }
    ASSERT_EQ(player->pack_count, pack_slot_count);
    // Arrows of another sval cannot join the stack of 20, so they would need a second quiver slot,
    // and with it more room than the full pack can give.
    on_floor(make(17, 2, 99));
    // The minus sign turns the item prompt to the floor. The refusal comes after the quantity,
    // still costs a whole turn, and must leave the 99 arrows lying where they are.
    EXPECT_EQ(run(cmd_wear_wield, "-a99\\r"), strings{"Your quiver needs more backpack space."});
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(object_list[cave_object_index[layer_index(start_row, start_column)]].number, 99);
}

TEST_F(ItemCommands, TenDifferentStacksFillTheQuiver) {
    for (int i = 0; i < quiver_slot_count; i++) {
        object arrow = make(17, 1, 5);
        // A different to-hit bonus on each stack keeps them from merging, so they occupy every
        // quiver slot. The bonus of 20 on the carried arrows matches none of them, which leaves
        // neither a stack to join nor a free slot.
        arrow.to_h = static_cast<int16_t>(i);
        wear(quiver_first_slot + i, arrow);
    }
    object other = make(17, 1, 5);
    other.to_h = 20;
    carry(other);
    EXPECT_EQ(run(cmd_wear_wield, "a5\\r"), strings{"Your quiver is full."});
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[0].number, 5);
    expect_counts_right();
}

TEST_F(ItemCommands, WithNoRoomInThePackTheOldWeaponFallsToTheFloor) {
    wear(slot_weapon, make(23, 11));
    // The condition is <= and not <, so the filling goes one past the ordinary slots and takes the
    // overflow slot as well. With that gone, a replaced weapon has no place left in the pack.
    for (int k = 1; player->pack_count <= pack_slot_count && k < 2000; k++) {
        const object_kind* kind = kind_record(k);
        if (kind && kind->name && (kind->tval == tval_potion || kind->tval == tval_scroll)) {
            object obj{};
            init_object_from_kind(&obj, k);
            carry(obj);
        }
    }
    ASSERT_EQ(player->pack_count, pack_slot_count + 1) << "the overflow slot is taken too";
    on_floor(make(23, 5));
    // The knife comes from the floor, so wielding it frees no pack slot for the old sword, which
    // has to end up on the player's grid.
    run(cmd_wear_wield, "-a");
    EXPECT_EQ(inventory[slot_weapon].kind, find_kind_index(23, 5));
    int pile = cave_object_index[layer_index(start_row, start_column)];
    ASSERT_GT(pile, 0);
    EXPECT_EQ(object_list[pile].kind, find_kind_index(23, 11)) << "the arming sword is not lost";
    expect_counts_right();

    // Taking off costs half a turn, and the knife meets the same full pack. It joins the sword in
    // the pile, which the loop below counts by following next_object until it reaches 0.
    run(cmd_take_off, "a");
    EXPECT_EQ(inventory[slot_weapon].kind, 0);
    EXPECT_EQ(energy, 50);
    int count = 0;
    for (int i = cave_object_index[layer_index(start_row, start_column)]; i; i = object_list[i].next_object) count++;
    EXPECT_EQ(count, 2) << "both blades lie on the floor";
    expect_counts_right();
}

TEST_F(ItemCommands, AWeaponForBothHandsPutsTheShieldOnTheBack) {
    wear(slot_shield, make(tval_shield, 1));
    carry(make(23, 25));  // needs both hands
    run(cmd_wear_wield, "a");
    EXPECT_EQ(player->shield_on_back, 1);
    // Slot 0 is cleared with the pack count so that the long knife lands there and the key a finds
    // it. The weight is left alone, as this test does not compare the counters.
    std::memset(static_cast<void*>(&inventory[0]), 0, sizeof(object));
    player->pack_count = 0;
    carry(make(23, 5));
    // A one-handed weapon brings the shield back from the player's back without a command of its
    // own.
    run(cmd_wear_wield, "a");  // the long knife
    EXPECT_EQ(player->shield_on_back, 0);
    run(cmd_take_off, "a");
    EXPECT_EQ(energy, 50);
    EXPECT_EQ(inventory[slot_weapon].kind, 0);
}

TEST_F(ItemCommands, ACursedObjectFeelsDeathlyColdOnceWorn) {
    object ring = make(tval_ring, 0);
    // Assigned and not added with |=, which drops the known flag that make set. The curse is then
    // news when the ring goes on.
    ring.ident = ident_cursed;
    carry(ring);
    // Cleared first, so the squelch notice checked at the end must have been raised by this
    // command.
    player->notice_flags = 0;
    EXPECT_EQ(run(cmd_wear_wield, "a").back(), "Oops! It feels deathly cold!");
    EXPECT_EQ(inventory[slot_right_ring].feeling, feeling_cursed);
    EXPECT_TRUE(inventory[slot_right_ring].ident & ident_sensed);
    EXPECT_TRUE(player->notice_flags & notice_squelch);
}

TEST_F(ItemCommands, CompletingASetGrantsItsBonusAndStampsTheFind) {
    artifact* boots = artifact_record(57);
    artifact* cloak = artifact_record(69);
    ASSERT_TRUE(boots && cloak);
    ASSERT_EQ(boots->set_index, 1);
    ASSERT_EQ(cloak->set_index, 1);
    // The artifact records are shared data that the test changes, so both are copied before the
    // first change and written back at the end.
    const artifact kept_boots = *boots, kept_cloak = *cloak;
    object worn = artifact_object(57);
    wear(equipment_slot_for(&worn), worn);
    carry(artifact_object(69));
    // A value of 1 just marks the artifact as created. Wielding it for the first time must replace
    // that with the stamp checked below.
    cloak->created = 1;
    game_turn = 500;
    player->character_level = 7;
    strings said = run(cmd_wear_wield, "a");
    EXPECT_NE(std::find(said.begin(), said.end(), "Item set completed!"), said.end());
    // The stamp packs two values: the game turn in the low 24 bits and the character level in the
    // top 8. Turn 500 at level 7 gives 7 * 16777216 + 500 = 117441012.
    EXPECT_EQ(cloak->created, 500u | 7u << 24);
    // The bonus is revoked before the two records are restored, so the revoking still works on the
    // records as the set changed them.
    revoke_set_bonus(1);
    *boots = kept_boots;
    *cloak = kept_cloak;
}

TEST_F(ItemCommands, TheClassTextShowsForWhatIsNotFullyKnown) {
    // Outside a store the text shows until the object is fully known. In a store the weapon never
    // gets it here, and the potion gets it just while its kind is untried; the last two rows
    // differ in that flag alone.
    const struct {
        int tval, sval;
        uint8_t ident;
        int store_mode;
        bool tried, class_text;
    } cases[] = {
        {tval_potion, 2, 0, 0, false, true},                    // unknown
        {tval_potion, 2, ident_known, 0, false, true},          // known
        {tval_potion, 2, ident_fully_known, 0, false, false},   // fully known
        {23, 11, 0, 1, false, false},                           // a store's weapon
        {tval_potion, 2, 0, 1, false, true},                    // a store's potion never tried
        {tval_potion, 2, 0, 1, true, false},                    // ... once tried
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tval) + " " + std::to_string(c.ident) + " " + std::to_string(c.store_mode));
        object obj = make(c.tval, c.sval);
        // Replaces the known flag that make sets, so that the rows with 0 really test an unknown
        // object.
        obj.ident = c.ident;
        kind_record(obj.kind)->tried = c.tried;
        // With no keys to read, the dump is taken while the screen waits for one, which is why the
        // closing prompt must be in it.
        dump = play("", [&] { show_object_info(&obj, c.store_mode); });
        EXPECT_EQ(dump.find(tval_description_text(c.tval)) != std::string::npos, c.class_text);
        EXPECT_NE(dump.find("(Press any key to continue.)"), std::string::npos);
    }
}

TEST_F(ItemCommands, TheInformationScreenNamesTheSetOnceFullyKnown) {
    // The object starts known but not fully known, and the three displays move it through the
    // states: a general line about sets, then the set's name, and with ident 0 no line at all.
    carry(artifact_object(69));
    dump = play("", [] { show_object_info(&inventory[0], 0); });
    EXPECT_NE(dump.find("Set Item: It gains power when combined with matching items."), std::string::npos) << dump;
    inventory[0].ident |= ident_fully_known;
    dump = play("", [] { show_object_info(&inventory[0], 0); });
    EXPECT_NE(dump.find("Set Item: The Wayfarer's Kit."), std::string::npos) << dump;
    inventory[0].ident = 0;
    dump = play("", [] { show_object_info(&inventory[0], 0); });
    EXPECT_EQ(dump.find("Set Item:"), std::string::npos) << "an unknown artifact keeps its set to itself";

    // The cursor comes back where it was.
    play("\\e", [] {
        term_move_cursor(7, 9);
        show_object_info(&inventory[0], 0);
    });
    int column = 0, row = 0;
    term_query_cursor(&column, &row);
    // Column and row are checked in one number: 7 * 100 + 9 = 709.
    EXPECT_EQ(column * 100 + row, 709);
}

TEST_F(ItemCommands, DroppingTakesAQuantityAndHalfATurn) {
    carry(make(80, 35, 5));
    // Two messages are expected for the drop of 2 from 5, which leaves 3 in the slot and puts 2 in
    // the pile.
    EXPECT_EQ(run(cmd_drop, "a2\\r").size(), 2u);
    EXPECT_EQ(energy, 50);
    EXPECT_EQ(inventory[0].number, 3);
    int pile = cave_object_index[layer_index(start_row, start_column)];
    ASSERT_GT(pile, 0);
    EXPECT_EQ(object_list[pile].number, 2);
    // Escape at the quantity is free here, unlike in the wielding command, where it still spends
    // the turn.
    run(cmd_drop, "a\\e");
    EXPECT_EQ(energy, 0) << "no quantity, no turn";
    run(cmd_drop, "a99\\r");
    EXPECT_EQ(inventory[0].kind, 0) << "capped at the stack";
    expect_counts_right();
}

TEST_F(ItemCommands, DestroyingAsksAndMaySquelchTheKind) {
    options->option_values[opt_verify_destroy] = 1;
    options->option_values[opt_verify_destroy_junk] = 1;
    object_kind* oil = kind_record(find_kind_index(tval_flask, 0));
    // Awareness and squelch belong to the kind, not to the flasks, so they are set to known values
    // first and squelch is cleared again at the end.
    oil->aware = 1;
    oil->squelch = 0;
    carry(make(tval_flask, 0, 4));
    // The keys stop at the confirmation, so the dump shows the question and the 4 flasks remain
    // for the following runs.
    run(cmd_destroy_item, "a1\\r");
    EXPECT_EQ(dump_row(dump, 0), "Really destroy a Flask of Lamp Oil?  [y/n/s]");
    run(cmd_destroy_item, "a1\\rn");
    EXPECT_EQ(inventory[0].number, 4);
    EXPECT_EQ(run(cmd_destroy_item, "a2\\ry"),
              (strings{"You destroy 2 Flasks of Lamp Oil.", "You have 2 Flasks of Lamp Oil (a)."}));
    EXPECT_EQ(energy, 0);
    // The answer s destroys the chosen flask and marks the whole kind as squelched. One of the 2
    // flasks goes; the other is still in the pack when the command returns.
    EXPECT_EQ(run(cmd_destroy_item, "a1\\rs").front(), "All Flasks of Lamp Oil will always be squelched.");
    EXPECT_EQ(oil->squelch, 1);
    EXPECT_EQ(inventory[0].number, 1);
    oil->squelch = 0;
}

TEST_F(ItemCommands, AnArtifactCannotBeDestroyedButGivesAFeeling) {
    // A plain artifact is felt as special, while either the cursed or the broken flag turns the
    // feeling into terrible. The refused attempt itself is what teaches the feeling.
    const struct {
        uint8_t ident;
        int feeling;
    } cases[] = {{0, feeling_special}, {ident_cursed, feeling_terrible}, {ident_broken, feeling_terrible}};
    options->option_values[opt_verify_destroy] = 0;
    for (const auto& c : cases) {
        std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
        player->carried_weight = player->pack_count = 0;
        object sword = make(23, 11);
        sword.artifact = 1;
        sword.ident = c.ident;
        carry(sword);
        strings said = run(cmd_destroy_item, "a");
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back().rfind("You cannot destroy ", 0), 0u) << said.back();
        EXPECT_EQ(inventory[0].feeling, c.feeling);
        EXPECT_TRUE(inventory[0].ident & ident_sensed);
    }
}

TEST_F(ItemCommands, DestroyingChoosesAllTheSquelchedObjectsOrSplitsCharges) {
    object_kind* potion = kind_record(find_kind_index(tval_potion, 2));
    potion->aware = 1;
    potion->squelch = 1;
    carry(make(tval_potion, 2, 2));
    carry(make(80, 35, 1));
    // The exclamation mark selects the squelched objects together: both potions go in one command,
    // and the food moves up into slot 0.
    run(cmd_destroy_item, "!");
    EXPECT_EQ(player->pack_count, 1);
    EXPECT_EQ(inventory[0].kind, find_kind_index(80, 35));
    expect_counts_right();

    object wands = make(65, 1, 2);
    // The charges belong to the stack, so 10 is shared by two wands. Destroying one of them takes
    // 10 * 1 / 2 = 5 and leaves 5.
    wands.pval = 10;
    std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
    player->carried_weight = player->pack_count = 0;
    carry(wands);
    options->option_values[opt_verify_destroy] = 0;
    run(cmd_destroy_item, "a1\\r");
    EXPECT_EQ(inventory[0].number, 1);
    EXPECT_EQ(inventory[0].pval, 5) << "half the charges go with the destroyed wand";
}

TEST_F(ItemCommands, InscribingKeepsTheOldTextOnEscapeAndWhenTheTableIsFull) {
    carry(make(80, 35, 1));
    // The first a picks the item and the rest is the text, so the inscription is abc and not aabc.
    run(cmd_inscribe, "aabc\\r");
    EXPECT_STREQ(get_interned_text(inventory[0].note), "abc");
    run(cmd_inscribe, "a\\bxyz\\e");
    EXPECT_STREQ(get_interned_text(inventory[0].note), "abc") << "escape keeps the old";
    // Cleared so that the combine notice can come just from the removal; note 0 is the state
    // without an inscription.
    player->notice_flags = player->subwindow_flags = 0;
    EXPECT_EQ(run(cmd_uninscribe, "a"), strings{"Inscription removed."});
    EXPECT_EQ(inventory[0].note, 0);
    EXPECT_TRUE(player->notice_flags & notice_combine);
    EXPECT_EQ(run(cmd_uninscribe, "a"), strings{"That item had no inscription to remove."});

    run(cmd_inscribe, "aold\\r");
    uint16_t kept = inventory[0].note;
    uint16_t count = interned_text_count;
    char text[16];
    // Numbered texts differ from one another, so each takes a new entry in the table. The second
    // condition bounds the loop should the count stop rising.
    for (int i = 0; interned_text_count < intern_table_size && i < intern_table_size; i++) {
        std::snprintf(text, sizeof text, "filler%d", i);
        intern_text(text);
    }
    // Three backspaces delete the old text before the new one is typed. With the table full the
    // new text gets no entry, and the note must keep its old index.
    strings said = run(cmd_inscribe, "a\\b\\b\\bnew\\r");
    EXPECT_EQ(said.back(), "There is no room for another inscription.");
    EXPECT_EQ(inventory[0].note, kept);
    // The fillers go again.
    while (interned_text_count > count) {
        // Entries are removed from the top down to the remembered count, so earlier texts, old
        // among them, keep the indexes that the notes refer to.
        interned_text_count--;
        release_string(interned_texts[interned_text_count]);
        interned_texts[interned_text_count] = nullptr;
    }
}

TEST_F(ItemCommands, RefuellingTheLight) {
    // A lamp adds the source's fuel up to 15000: 14000 + 7500 is capped, 100 + 2000 = 2100 is not,
    // and 30000 is brought down. Torches add 5 more when combined, up to 5000: 1000 + 1000 + 5 =
    // 2005, while 4000 + 2000 + 5 is capped.
    const struct {
        int light_sval, light_fuel;
        int source_tval, source_sval, source_fuel;
        int fuel;
        strings said;
    } cases[] = {
        {1, 14000, tval_flask, 0, 7500, 15000, {"You fuel your lamp.", "Your lamp is full."}},
        {1, 30000, tval_flask, 0, 7500, 15000, {"You fuel your lamp.", "Your lamp is full."}},  // damaged
        {1, 100, tval_light, 1, 2000, 2100, {"You fuel your lamp."}},
        {0, 4000, tval_light, 0, 2000, 5000, {"You combine the torches.", "Your torch is fully fueled."}},
        {0, 1000, tval_light, 0, 1000, 2005, {"You combine the torches.", "Your torch glows more brightly."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fuel);
        std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
        player->carried_weight = player->pack_count = player->equipment_count = 0;
        object light = make(tval_light, c.light_sval);
        light.pval = static_cast<int16_t>(c.light_fuel);
        wear(slot_light, light);
        object source = make(c.source_tval, c.source_sval, 2);
        source.pval = static_cast<int16_t>(c.source_fuel);
        // A torch or lantern serves as a single source, while flasks come as a pair so that the
        // use of exactly one can be seen.
        if (c.source_tval == tval_light) source.number = 1;
        carry(source);
        strings said = run(cmd_refuel, "a");
        // Cuts off messages that follow the expected ones. Taking the smaller size keeps a short
        // list from being padded with empty strings.
        said.resize(std::min(said.size(), c.said.size()));
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(energy, 50);
        EXPECT_EQ(inventory[slot_light].pval, c.fuel);
        if (c.source_tval == tval_flask) {
            EXPECT_EQ(inventory[0].number, 1);
        } else if (c.light_sval == 1) {
            EXPECT_EQ(inventory[0].pval, 0) << "the lantern is emptied";
        } else {
            EXPECT_EQ(inventory[0].kind, 0) << "the torch is used up";
        }
    }
}

TEST_F(ItemCommands, RefuellingRefusals) {
    // The three refusals come without a key being typed, so they must be decided before the item
    // prompt. The light is changed step by step to reach each reason in turn.
    EXPECT_EQ(run(cmd_refuel, ""), strings{"You are not wielding a light."});
    wear(slot_light, make(tval_light, 2));
    EXPECT_EQ(run(cmd_refuel, ""), strings{"Your light cannot be refilled."});
    inventory[slot_light] = make(tval_light, 1);
    EXPECT_EQ(run(cmd_refuel, ""), strings{"You have no flasks of oil."});
    EXPECT_EQ(energy, 0);
}

TEST_F(ItemCommands, TheListingShowsTheBurdenAndQueuesTheKey) {
    carry(make(80, 35, 5));  // 4.0 lb
    // Weight is counted in tenths of a pound, so 1234 reads as 123.4 lb. The metric figure of 56.1
    // kg fits 2.2 pounds to the kilogram, 123.4 / 2.2 = 56.09, where the exact factor would give
    // 55.97.
    player->carried_weight = 1234;
    run(cmd_show_inventory, "");
    EXPECT_EQ(dump_row(dump, 0).rfind("(Inventory) burden 123.4 lb (", 0), 0u) << dump_row(dump, 0);
    // A key that the listing does not use itself is handed on as the next command, and
    // item_list_shown stays set. Escape, tried last, queues nothing and clears the flag.
    run(cmd_show_inventory, "d");
    EXPECT_EQ(player->queued_command, 'd');
    EXPECT_EQ(player->item_list_shown, 1);
    options->option_values[opt_use_metric] = 1;
    player->item_list_shown = 0;
    run(cmd_show_equipment, "");
    EXPECT_EQ(dump_row(dump, 0).rfind("(Equipment) burden 56.1 kg (", 0), 0u) << dump_row(dump, 0);
    player->item_list_shown = 0;
    run(cmd_show_equipment, "\\e");
    EXPECT_EQ(player->queued_command, 0);
    EXPECT_EQ(player->item_list_shown, 0);
    EXPECT_EQ(energy, 0);
}

TEST_F(ItemCommands, ControlESwapsThePackAndEquipmentWindowsForNoTime) {
    headless_term side{};
    term* main = current_term;
    headless_open(&side, 40, 10);
    term_table[0] = main;
    term_table[1] = &side.main;
    // The main term is made current again so that run types at it and not at the side window.
    term_make_current(main);
    // The messages bit is there to show that the swap exchanges the pack and equipment bits and
    // leaves others in the same window alone.
    options->window_flags[1] = window_pack | window_messages;
    run(cmd_toggle_windows, "");
    EXPECT_EQ(options->window_flags[1], window_equipment | window_messages);
    EXPECT_EQ(energy, 0);
    run(cmd_toggle_windows, "");
    EXPECT_EQ(options->window_flags[1], window_pack | window_messages);
    // The side term is a local variable, so its table entry is cleared before it is closed and
    // goes out of scope.
    term_table[1] = nullptr;
    headless_close(&side);
    term_make_current(main);
}

TEST_F(ItemCommands, TheInformationScreenShowsTheClassTextUntilFullyKnown) {
    object sword = make(23, 11);
    carry(sword);
    // Marks a row that the information screen will cover; finding it again after Escape shows that
    // the screen was saved and restored.
    term_put_text_at(0, 5, -1, 1, "map row");
    term_move_cursor(7, 9);
    run(cmd_examine, "a\\e");
    EXPECT_EQ(dump_row(dump, 5), "map row") << "the screen comes back";

    dump = play("a", [] { cmd_examine(); });
    dump = play("", [] { show_object_info(&inventory[0], 0); });
    EXPECT_EQ(dump_row(dump, 0), "an Arming Sword (2d5) (+0,+0)");
    EXPECT_NE(dump.find(tval_description_text(23)), std::string::npos);
    EXPECT_NE(dump.find("(Press any key to continue.)"), std::string::npos);

    inventory[0].ident |= ident_fully_known;
    dump = play("", [] { show_object_info(&inventory[0], 0); });
    EXPECT_EQ(dump.find(tval_description_text(23)), std::string::npos);
    EXPECT_NE(dump.find("(Press any key to continue.)"), std::string::npos);
    // Two descriptions are checked by their exact words, since the searches above compare the
    // screen with the same function that supplied the text.
    EXPECT_STREQ(tval_description_text(16), "Sling ammo.");
    EXPECT_STREQ(tval_description_text(100), "Small valuables and coins.");
}

}  // namespace

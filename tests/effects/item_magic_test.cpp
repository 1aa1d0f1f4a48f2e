/*
 * Tests the effects that change or reveal single objects: enchanting, branding, curses,
 * identifying, recharging and draining, along with stairs made under the player. A test builds an
 * object, puts it in the pack or on the floor already chosen for the next prompt, feeds the random
 * rolls and calls the effect. It then compares the object's fields, the messages and sometimes the
 * number of rolls left over. Each call of new_messages takes the messages told since the last one,
 * so a test also calls it just to drop those it does not check. Object kinds, quests and options
 * are global, so the tests set the values they depend on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/flag_names.h"
#include "data/object_records.h"
#include "effects/item_magic.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/input.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monster_effects_fixture.h"
#include "objects/drops.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/pack.h"
#include "screens/notes.h"
#include "support/headless.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

using strings = std::vector<std::string>;

// Adds an empty pack, a note list and saved quest levels to the base fixture. The base is set up
// first and torn down last, so this class works on its state while that still stands.
class ItemMagic : public MonsterEffectsTest {
protected:
    void SetUp() override {
        MonsterEffectsTest::SetUp();
        for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
        player->pack_count = 0;
        player->command_item = 0;
        input_discard_request = 0;
        allocate_note_list();
        for (int q = 0; q < quest_count; q++) kept_quests[q] = quest_list[q].level;
    }
    void TearDown() override {
        // Some tests leave fed rolls unused on purpose; these must not reach the code that runs
        // afterwards.
        stop_feeding_random();
        player->command_item = 0;
        input_discard_request = 0;
        release_note_list();
        for (int q = 0; q < quest_count; q++) quest_list[q].level = kept_quests[q];
        MonsterEffectsTest::TearDown();
    }
    int32_t kept_quests[quest_count] = {};

    // The object comes out marked as known, so a test that needs an unknown one clears ident
    // afterwards. Kind 0 is the empty object, hence the check that the library has the sub-kind.
    // The number has to fit in 8 bits.
    static object make(int tval, int sval, int number = 1) {
        object obj{};
        init_object_from_kind(&obj, find_kind_index(tval, sval));
        EXPECT_NE(obj.kind, 0) << tval << ":" << sval;
        obj.number = static_cast<uint8_t>(number);
        obj.ident |= ident_known;
        return obj;
    }
    // The object in the pack, chosen beforehand; its slot.
    static int carry(const object& obj) {
        const int slot = add_to_pack(&obj);
        EXPECT_GE(slot, 0);
        // A command_item of 0 means that nothing is chosen, so pack slot 0 is passed as 100.
        player->command_item = static_cast<int16_t>(slot == 0 ? 100 : slot);
        return slot;
    }
    // The object under the player, chosen beforehand; its object-list index.
    static int lay(const object& obj) {
        const int index = add_to_floor_pile(hero_row, hero_column, &obj);
        // A floor object is told from a pack slot by its negative sign.
        player->command_item = static_cast<int16_t>(-index);
        return index;
    }
    // The pack slot chosen beforehand again (a prompt takes the choice).
    static void choose(int slot) { player->command_item = static_cast<int16_t>(slot == 0 ? 100 : slot); }
    // Builds the expected messages from the game's own naming, so no library name is written out
    // here. The name depends on the object's present state, so it matters whether it is taken
    // before or after the effect.
    static std::string name_of(const object* obj, bool prefix, int mode) {
        char name[object_name_size];
        describe_object(name, obj, prefix, mode);
        return name;
    }
    // Refers to the shared table entry: a level, pval or flag changed through it holds for every
    // object of that kind, also for those made earlier.
    static object_kind& kind_of(const object& obj) { return object_kind_table[obj.kind]; }
};

TEST_F(ItemMagic, EachPointFailsByTheTableTheStackAndTheArtifact) {
    EXPECT_EQ(enchantment_failure(-1), 0);
    EXPECT_EQ(enchantment_failure(0), 0);
    EXPECT_EQ(enchantment_failure(9), 950);
    EXPECT_EQ(enchantment_failure(15), 1000);
    EXPECT_EQ(enchantment_failure(16), 1000);
    struct point_case {
        int tval, number, bonus;
        bool artifact;
        // The rolls come in this order: stack, table, artifact. Five swords or seventy arrows pass
        // the stack roll at 99 and fail at 100, while one sword or 35 arrows draw none. A table
        // roll passes when it reaches the failure value, so at +14 the roll 998 fails and 999
        // passes, and at +15 the value 1000 is out of reach. An artifact passes at 49 and fails at
        // 50.
        std::vector<int64_t> rolls;
        bool takes;
    } cases[] = {
        {tval_sword, 1, 0, false, {0}, true},      {tval_sword, 1, 14, false, {998}, false},
        {tval_sword, 1, 14, false, {999}, true},   {tval_sword, 1, 15, false, {999}, false},
        {tval_sword, 1, -3, false, {0}, true},     {tval_sword, 5, 0, false, {99, 0}, true},
        {tval_sword, 5, 0, false, {100}, false},   {tval_arrow, 35, 0, false, {0}, true},
        {tval_arrow, 70, 0, false, {100}, false},  {tval_arrow, 70, 0, false, {99, 0}, true},
        {tval_sword, 1, 0, true, {0, 49}, true},   {tval_sword, 1, 0, true, {0, 50}, false},
    };
    for (const point_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tval) + " x" + std::to_string(c.number) + " +" + std::to_string(c.bonus));
        object obj = make(c.tval, 1, c.number);
        obj.to_h = static_cast<int16_t>(c.bonus);
        obj.artifact = c.artifact;
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        EXPECT_EQ(add_enchantment_points(&obj, 1, enchant_to_hit), c.takes);
        EXPECT_EQ(obj.to_h, c.bonus + c.takes);
        // No roll left over proves that each listed roll was really drawn.
        EXPECT_EQ(fed_random_values_left(), 0);
    }
}

TEST_F(ItemMagic, APointReachingZeroMayBreakACurseButNeverAPermanentOne) {
    object obj = make(tval_sword, 1);
    obj.to_d = -1;
    obj.ident |= ident_cursed;
    // The 0 lets the point through and raises to_d from -1 to 0, which brings on the curse roll:
    // 25 keeps the curse, 24 breaks it. The bonus is put back to -1 each time so that the next
    // point reaches zero again.
    feed_random_values({0, 25});
    EXPECT_TRUE(add_enchantment_points(&obj, 1, enchant_to_damage));
    EXPECT_TRUE(obj.ident & ident_cursed);
    obj.to_d = -1;
    feed_random_values({0, 24});
    add_enchantment_points(&obj, 1, enchant_to_damage);
    EXPECT_FALSE(obj.ident & ident_cursed);
    EXPECT_EQ(new_messages(), strings{"The curse is broken!"});

    obj.to_d = -1;
    obj.ident |= ident_cursed;
    add_kind_flags(obj, 0, 0, obj3_PERMA_CURSE);
    // The second value would break an ordinary curse. It stays unused because the permanent curse
    // is looked at before the roll.
    feed_random_values({0, 0});
    add_enchantment_points(&obj, 1, enchant_to_damage);
    EXPECT_TRUE(obj.ident & ident_cursed);
    EXPECT_EQ(fed_random_values_left(), 1) << "no curse roll";
}

TEST_F(ItemMagic, TheEnchantPromptGlowsThenTellsAFailure) {
    const int slot = carry(make(tval_sword, 1));
    feed_random_values({0, 0});
    EXPECT_TRUE(prompt_enchant_item(1, 1, 0));
    EXPECT_EQ(new_messages(), strings{"Your " + name_of(&inventory[slot], false, 0) + " glows brightly!"});
    EXPECT_EQ(inventory[slot].to_h, 1);
    EXPECT_EQ(inventory[slot].to_d, 1);

    options->option_values[opt_flush_failure] = 1;
    // At +15 the failure value is 1000, so all three points fail whatever is rolled. The effect
    // still answers true, since an object was chosen and the attempt made. Two pieces on the floor
    // also change the wording to "The" and "glow".
    const int index = lay(make(tval_soft_armour, 1, 2));
    object_list[index].to_a = 15;
    EXPECT_TRUE(prompt_enchant_item(0, 0, 3));
    EXPECT_EQ(new_messages(), (strings{"The " + name_of(&object_list[index], false, 0) + " glow brightly!",
                                       "The enchantment failed."}));
    EXPECT_TRUE(input_discard_request);
    EXPECT_EQ(object_list[index].to_a, 15);
}

TEST_F(ItemMagic, PromptsAnswerFalseAtEscapeAndTellWhenThereIsNothing) {
    // Lambdas without captures turn into plain function pointers, so effects that need arguments
    // can share a table with those that take none.
    const struct {
        bool (*effect)();
        const char* nothing;
    } cases[] = {
        {[] { return prompt_enchant_item(1, 0, 0); }, "You have nothing to enchant."},
        {[] { return brand_ammunition(0, 0); }, "You have no ammunition to brand."},
        {prompt_identify_item, "You have nothing to identify."},
        {prompt_fully_identify_item, "You have nothing to *identify*."},
        {[] { return prompt_recharge_item(50); }, "You have nothing to recharge."},
        {drain_charges_to_mana, "You have nothing to drain charges from."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nothing);
        // Starts as true, so a false afterwards must come from the effect.
        bool answer = true;
        run_keys_through_term("\\e", [&] { answer = c.effect(); });
        EXPECT_FALSE(answer);
        EXPECT_EQ(new_messages(), strings{c.nothing});
    }
    // Something to choose from, and Escape: nothing changes.
    object potion = make(tval_potion, 1);
    // The other objects are known already; this one gives the identify prompt something to offer.
    potion.ident = 0;
    carry(make(tval_sword, 1));
    carry(make(tval_arrow, 1, 10));
    carry(make(tval_wand, 1));
    carry(potion);
    const object before = inventory[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nothing);
        // carry left its last object chosen, which would skip the prompt that Escape is meant to
        // answer.
        player->command_item = 0;
        bool answer = true;
        run_keys_through_term("\\e", [&] { answer = c.effect(); });
        EXPECT_FALSE(answer);
    }
    EXPECT_EQ(std::memcmp(&before, &inventory[0], sizeof before), 0);

    // An object chosen beforehand that the effect cannot take is asked for again.
    for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
    player->pack_count = 0;
    carry(make(tval_potion, 1));
    bool answer = true;
    run_keys_through_term("\\e", [&] { answer = prompt_enchant_item(1, 0, 0); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(new_messages(), strings{"You have nothing to enchant."});
    EXPECT_EQ(inventory[0].to_h, 0);
}

TEST_F(ItemMagic, BrandingDrawsAnEgoTellsItAndRefusesMarkedAmmunition) {
    const struct {
        int ego;
        const char* text;
    } brands[] = {
        {119, "Your missiles sizzle with acid!"},           {120, "Your missiles are covered in sparks!"},
        {121, "Your missiles are covered in a fiery aura!"}, {122, "Your missiles are covered in a frosty sheath!"},
        {123, "Your missiles drip with deadly poison!"},
    };
    for (const auto& b : brands) {
        SCOPED_TRACE(b.text);
        object arrows = make(tval_arrow, 1, 20);
        const int slot = carry(arrows);
        // A single roll serves both bonuses: the fed 3 comes out as +6 to hit and +6 to damage.
        feed_random_values({3});
        EXPECT_TRUE(brand_ammunition(tval_arrow, b.ego));
        EXPECT_EQ(new_messages(), strings{b.text});
        EXPECT_EQ(inventory[slot].ego, b.ego);
        EXPECT_EQ(inventory[slot].to_h, arrows.to_h + 6);
        EXPECT_EQ(inventory[slot].to_d, arrows.to_d + 6);
        EXPECT_EQ(inventory[slot].discount, 80);
        inventory[slot] = object{};
        player->pack_count = 0;
    }
    const int slot = carry(make(tval_shot, 1, 20));
    // With ego 0 the brand is drawn first: 119 + 2 = 121. The second value is the roll for the
    // bonuses. A class of 0 accepts shots here and arrows below.
    feed_random_values({2, 0});
    EXPECT_TRUE(brand_ammunition(0, 0));
    EXPECT_EQ(inventory[slot].ego, 121) << "drawn";
    new_messages();

    options->option_values[opt_flush_failure] = 1;
    for (const int mark : {0, 1}) {
        object arrows = make(tval_arrow, 1, 5);
        // The first pass has ammunition that already bears an ego, the second has cursed
        // ammunition. Either fails with the object's ego unchanged, yet the effect answers true
        // because the attempt was made.
        if (mark) arrows.ident |= ident_cursed; else arrows.ego = 110;
        inventory[slot] = arrows;
        player->command_item = static_cast<int16_t>(slot == 0 ? 100 : slot);
        EXPECT_TRUE(brand_ammunition(0, 0));
        EXPECT_EQ(new_messages(), strings{"The ammunition enchantment failed."});
        EXPECT_EQ(inventory[slot].ego, arrows.ego);
    }
    EXPECT_TRUE(input_discard_request);
    // The numbers just outside the brands 119 to 123 are refused.
    EXPECT_FALSE(brand_ammunition(0, 124));
    EXPECT_FALSE(brand_ammunition(0, 118));
}

TEST_F(ItemMagic, TimedBrandsReplaceOneAnotherWithTheirFadeTexts) {
    set_temporary_weapon_brand(attack_brand_acid, 30);
    EXPECT_EQ(new_messages(), strings{"For a while, the blows you deal will melt with acid!"});
    set_temporary_weapon_brand(attack_brand_fire, 20);
    EXPECT_EQ(new_messages(), (strings{"Your temporary acidic brand fades away.",
                                       "For a while, the blows you deal will burn with fire!"}));
    EXPECT_EQ(player->special_attack_flags & attack_brand_bits, attack_brand_fire);
    EXPECT_EQ(player->timer_weapon_brand, 20);
    // Renewing the brand already in force tells no fading, just the new start.
    set_temporary_weapon_brand(attack_brand_fire, 40);
    EXPECT_EQ(new_messages(), strings{"For a while, the blows you deal will burn with fire!"});
    // Several brands are forced on at once to show that each is told and cleared, in the order
    // lightning, fire, cold, poison. attack_holy lies outside the brand bits and must survive.
    player->special_attack_flags |= attack_brand_cold | attack_brand_poison | attack_brand_lightning | attack_holy;
    set_temporary_weapon_brand(0, 0);
    EXPECT_EQ(new_messages(), (strings{"Your temporary electrical brand fades away.", "Your temporary fiery brand fades away.",
                                       "Your temporary frost brand fades away.", "Your temporary poison brand fades away."}));
    EXPECT_EQ(player->special_attack_flags, attack_holy);
    EXPECT_EQ(player->timer_weapon_brand, 0);
    // A flag that is not a brand gets the neutral text.
    set_temporary_weapon_brand(attack_holy, 10);
    EXPECT_EQ(new_messages(), strings{"For a while, the blows you deal will do nothing special."});
    EXPECT_EQ(player->special_attack_flags, attack_holy);
}

TEST_F(ItemMagic, StairsComeByTheTownTheQuestsAndAnEvenDraw) {
    struct stairs_case {
        // The roll decides at depth 5 alone: 49 leads down, 50 up. In the town the way is down
        // even at 99, and on a quest level or at depth 127 it is up even at 0, where the even draw
        // would give down.
        int depth, roll;
        bool quest;
        int feature;
    } cases[] = {
        {0, 99, false, feat_down_staircase}, {5, 49, false, feat_down_staircase}, {5, 50, false, feat_up_staircase},
        {5, 0, true, feat_up_staircase},     {127, 0, false, feat_up_staircase},
    };
    for (const stairs_case& c : cases) {
        SCOPED_TRACE(c.depth);
        // A glyph and an object are put on the grid first, because the new staircase has to remove
        // both and lower the glyph count.
        set_grid_feature(hero_row, hero_column, feat_warding_glyph);
        glyph_count = 1;
        lay(make(tval_potion, 1));
        player->current_depth = static_cast<int16_t>(c.depth);
        quest_list[0].level = c.quest ? c.depth : 0;
        feed_random_values({c.roll});
        create_stairs_under_player();
        EXPECT_EQ(cave_feature[layer_index(hero_row, hero_column)], c.feature);
        EXPECT_EQ(floor_pile_first(hero_row, hero_column), 0);
        EXPECT_EQ(glyph_count, 0);
    }
    create_stairs_under_player();  // already a staircase
    EXPECT_EQ(new_messages(), strings{"The object resists the spell."});
    glyph_count = 0;
}

TEST_F(ItemMagic, CurseBlastsRuinTheSlotOrAnArtifactResists) {
    EXPECT_FALSE(blast_weapon_with_curse());
    EXPECT_FALSE(blast_armour_with_curse());
    object& sword = wear(slot_weapon, tval_sword, 1);
    sword.artifact = 1;
    // Taken before the blast, which wipes the artifact number and so changes the name.
    const std::string artifact_name = name_of(&sword, false, 3);
    feed_random_values({49});
    EXPECT_TRUE(blast_weapon_with_curse());
    EXPECT_EQ(new_messages(), strings{"A terrible black aura tries to surround your weapon, but your " + artifact_name +
                                      " resists the effects!"});
    // The artifact resists at 49 but not at 50. Each loss then sums two rolls, each raised by one:
    // 0 and 4 take 1 + 5 = 6 to hit, 1 and 1 take 2 + 2 = 4 to damage.
    feed_random_values({50, 0, 4, 1, 1});
    blast_weapon_with_curse();
    EXPECT_EQ(sword.artifact, 0);
    EXPECT_EQ(sword.ego, 126);
    EXPECT_EQ(sword.to_h, -6);
    EXPECT_EQ(sword.to_d, -4);
    EXPECT_EQ(sword.dd, 0);
    EXPECT_EQ(sword.ident & (ident_cursed | ident_broken), ident_cursed | ident_broken);
    new_messages();

    object& mail = wear(slot_body_armour, tval_soft_armour, 1);
    mail.to_h = 3;
    const std::string mail_name = name_of(&mail, false, 3);
    // Not an artifact, so there is no resistance roll: 2 and 3 take 3 + 4 = 7 from the armour
    // bonus. The to-hit bonus of 3 is cleared, not lowered.
    feed_random_values({2, 3});
    EXPECT_TRUE(blast_armour_with_curse());
    EXPECT_EQ(new_messages(), strings{"A terrible black aura blasts your " + mail_name + "!"});
    EXPECT_EQ(mail.ego, 127);
    EXPECT_EQ(mail.to_a, -7);
    EXPECT_EQ(mail.to_h, 0);
    EXPECT_EQ(mail.ac, 0);
    EXPECT_TRUE(player->update_flags & update_mana);
}

TEST_F(ItemMagic, IdentifyTellsWhereTheObjectIsAndNotesAFoundArtifact) {
    object potion = make(tval_potion, 1);
    potion.ident = 0;
    kind_of(potion).aware = 0;
    const int slot = carry(potion);
    EXPECT_TRUE(prompt_identify_item());
    EXPECT_TRUE(inventory[slot].ident & ident_known);
    EXPECT_TRUE(kind_of(potion).aware);
    EXPECT_EQ(new_messages(), strings{std::string("In your pack: ") + name_of(&inventory[slot], true, 3) + " (" +
                                      static_cast<char>('a' + slot) + ")."});

    object& sword = wear(slot_weapon, tval_sword, 1, false);
    sword.artifact = 1;
    sword.found_depth = 12;
    artifact_table[1].set_index = 1;
    // The stamp holds the character level in its top byte and the turn below it. The note takes
    // level 4 and turn 777 from here, not from the present, and its depth from found_depth, which
    // is then set to 0.
    artifact_table[1].created = (4u << 24) | 777;
    player->command_item = slot_weapon;
    EXPECT_TRUE(prompt_identify_item());
    EXPECT_EQ(new_messages(), (strings{"Attacking monsters with: " + name_of(&sword, true, 3) + " (a).",
                                       "This item is part of a set!"}));
    ASSERT_EQ(count_notes(), 1);
    EXPECT_EQ(std::string(note_list[0].text), "Found " + name_of(&sword, true, 0));
    EXPECT_EQ(note_list[0].turn, 777);
    EXPECT_EQ(note_list[0].character_level, 4);
    EXPECT_EQ(note_list[0].depth, 12);
    EXPECT_EQ(note_list[0].kind, note_kind_artifact);
    EXPECT_EQ(sword.found_depth, 0u);

    // No stamp yet: today's turn and level.
    object ring = make(tval_ring, 1);
    ring.ident = 0;
    ring.artifact = 2;
    ring.found_depth = 3;
    // This value has nothing in the level byte, so the note falls back to the present turn, 5000,
    // and the present level.
    artifact_table[2].created = 1;
    artifact_table[2].set_index = 0;
    game_turn = 5000;
    const int index = lay(ring);
    EXPECT_TRUE(prompt_identify_item());
    EXPECT_EQ(new_messages(), strings{"On the ground: " + name_of(&object_list[index], true, 3) + "."});
    ASSERT_EQ(count_notes(), 2);
    EXPECT_EQ(note_list[1].turn, 5000);
    EXPECT_EQ(note_list[1].character_level, player->character_level);
    game_turn = 1;
}

TEST_F(ItemMagic, StarIdentifyLearnsDevicesAndJewelsAndShowsTheObject) {
    struct learn_case {
        int tval, sval;
        bool easy_know, learned;
    } cases[] = {
        {tval_wand, 1, false, true}, {tval_ring, 1, true, true}, {tval_ring, 1, false, false},
        {tval_food, 1, false, true}, {tval_potion, 1, false, false},
    };
    for (const learn_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tval));
        for (int s = 0; s < inventory_size; s++) inventory[s] = object{};
        player->pack_count = 0;
        object obj = make(c.tval, c.sval);
        object_kind& kind = kind_of(obj);
        kind.fully_identified = 0;
        kind.flavor_index = 1;
        // The flag belongs to the kind and outlasts a case. The two ring rows need opposite
        // values, so it is set or cleared explicitly each time.
        if (c.easy_know) kind.flags3 |= obj3_EASY_KNOW; else kind.flags3 &= ~obj3_EASY_KNOW;
        const int slot = carry(obj);
        // No key: the screen as the object information shows it, waiting.
        const std::string screen = run_keys_through_term("", [&] { prompt_fully_identify_item(); });
        EXPECT_TRUE(inventory[slot].ident & ident_fully_known);
        EXPECT_EQ(kind.fully_identified != 0, c.learned);
        EXPECT_NE(dump_row(screen, 0).find(name_of(&inventory[slot], true, 3)), std::string::npos) << screen;
        const strings told = new_messages();
        ASSERT_FALSE(told.empty());
        // The pack was emptied, so the object is in slot 0 and its letter is a. Only the last
        // message is compared.
        EXPECT_EQ(told.back(), std::string("In your pack: ") + name_of(&inventory[slot], true, 3) + " (a).  ");
    }
}

TEST_F(ItemMagic, RechargingFollowsItsFormulas) {
    // A wand of kind level 20 with 12 charges at power 60: chance (60 - 96 - 20 + 100) / 15 = 2.
    object wand = make(tval_wand, 1);
    kind_of(wand).level = 20;
    kind_of(wand).pval = 10;
    wand.pval = 12;
    wand.ident |= ident_known_empty;
    int slot = carry(wand);
    // Roll 1 out of the chance 2 avoids the backfire, and roll 5 adds 5 + 1 = 6 charges. The new
    // number is not known to the player, so both the known and the known-empty marks go.
    feed_random_values({1, 5});
    EXPECT_TRUE(prompt_recharge_item(60));
    EXPECT_EQ(inventory[slot].pval, 12 + 6);
    EXPECT_FALSE(inventory[slot].ident & (ident_known | ident_known_empty));
    EXPECT_EQ(fed_random_values_left(), 0);

    // A stack of three: charges 12 x 8 / 3; k = 3 grows by (roll + 1) / 2, held to 12.
    inventory[slot].number = 3;
    inventory[slot].pval = 12;
    // Roll 1 passes, 2 gives k = 3, and 5 adds (5 + 1) / 2 = 3 more.
    feed_random_values({1, 2, 5});
    choose(slot);
    prompt_recharge_item(60);
    EXPECT_EQ(inventory[slot].pval, 12 + 3 + 3);
    // Here 9 gives 10 and 40 adds 41 / 2 = 20; the 30 is cut to 12. The limit applies to the
    // charges added, not to the total, which reached 18 above.
    feed_random_values({1, 9, 40});
    inventory[slot].pval = 0;
    choose(slot);
    prompt_recharge_item(200);
    EXPECT_EQ(inventory[slot].pval, 12);

    // Staff stacks share the charges, at least one; an artifact is held to its kind.
    object staff = make(tval_staff, 1, 4);
    kind_of(staff).level = 1;
    kind_of(staff).pval = 8;
    staff.pval = 0;
    slot = carry(staff);
    // Roll 2 means 3 charges, and 3 / 4 rounds down to 0, so the minimum of one applies.
    feed_random_values({1, 2});
    choose(slot);
    prompt_recharge_item(100);
    EXPECT_EQ(inventory[slot].pval, 1);
    inventory[slot].number = 1;
    inventory[slot].artifact = 1;
    inventory[slot].pval = 7;
    // Roll 4 means 5 charges: 7 + 5 = 12 is cut to the kind's 8.
    feed_random_values({1, 4});
    choose(slot);
    prompt_recharge_item(100);
    EXPECT_EQ(inventory[slot].pval, 8);

    // A rod: power 10 at level 5 always fails; power 60 lowers the timeout by 60 x 3d2.
    object rod = make(tval_rod, 1);
    kind_of(rod).level = 5;
    rod.timeout = 500;
    rod.artifact = 1;
    slot = carry(rod);
    // The failure is certain, so no roll is fed. As an artifact the rod draws no outcome either:
    // it is kept and only its timeout grows.
    feed_random_values({});
    choose(slot);
    prompt_recharge_item(10);
    EXPECT_EQ(inventory[slot].timeout, (500 + 100) * 2) << "backfired";
    EXPECT_EQ(new_messages().back(),
              "The recharging backfires - " + name_of(&inventory[slot], true, 0) + " is completely drained!");
    // Roll 1 passes, and three dice at 0 count 1 each, so the timeout falls by 60 x 3 = 180.
    feed_random_values({1, 0, 0, 0});
    choose(slot);
    prompt_recharge_item(60);
    EXPECT_EQ(inventory[slot].timeout, 1200 - 180);
    // Growing as in the backfire above would give (30000 + 100) x 2 = 60200, more than a signed
    // 16-bit number holds.
    inventory[slot].timeout = 30000;
    feed_random_values({0});
    choose(slot);
    prompt_recharge_item(60);
    EXPECT_EQ(inventory[slot].timeout, 30000) << "a long timeout is kept";
}

TEST_F(ItemMagic, BackfiresDrawTheirOutcomeWithAndWithoutTheExpert) {
    struct backfire_case {
        int tval;
        bool expert;
        int roll;
        // The stack starts with two items and pval 20. A drained rod goes from timeout 0 to (0 +
        // 100) x 2 = 200. Losing one rod halves the pval to 10, losing one wand takes all charges,
        // and losing one staff leaves the pval alone. With number_after 0 the object is gone and
        // the other two columns are not read.
        int pval_after, number_after, timeout_after;
        // A %s stands for the object's name; nullptr means that nothing may be told.
        const char* text;
    } cases[] = {
        {tval_rod, false, 1, 20, 2, 200, "The recharge backfires, draining the rod further!"},
        {tval_rod, false, 2, 10, 1, 0, "Wild magic consumes one of your %s!"},
        {tval_rod, true, 8, 20, 2, 200, "The recharge backfires, draining the rod further!"},
        {tval_rod, true, 9, 10, 1, 0, "Wild magic consumes one of your %s!"},
        {tval_wand, false, 3, 0, 1, 0, "Wild magic consumes one of your %s!"},
        {tval_wand, false, 4, -1, 0, 0, "Wild magic consumes all your %s!"},
        {tval_wand, true, 0, 0, 2, 0, "You save your %s from destruction, but all charges are lost."},
        {tval_wand, true, 1, 0, 1, 0, "Wild magic consumes one of your %s!"},
        {tval_staff, false, 0, 20, 1, 0, "Wild magic consumes one of your %s!"},
        {tval_staff, true, 0, 20, 2, 0, nullptr},
        {tval_staff, true, 1, 20, 1, 0, "Wild magic consumes one of your %s!"},
    };
    for (const backfire_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tval) + (c.expert ? " expert " : " ") + std::to_string(c.roll));
        player->learned_specialties[0] = c.expert ? specialty_device_expert : no_specialty;
        player->specialties_in_use = 1;
        object obj = make(c.tval, 1, 2);
        kind_of(obj).level = 50;
        kind_of(obj).pval = 10;
        obj.pval = 20;
        obj.timeout = c.tval == tval_rod ? 0 : 0;
        const int index = lay(obj);
        // Taken while there are still two, since the message names the stack as it was before the
        // loss.
        const std::string name = name_of(&object_list[index], false, 0);
        // Each recharge fails without a roll: the rod's quotient is 0, the others' chance below 0.
        feed_random_values({c.roll});
        prompt_recharge_item(10);
        const strings told = new_messages();
        if (c.text) {
            char text[200];
            std::snprintf(text, sizeof text, c.text, name.c_str());
            ASSERT_FALSE(told.empty());
            EXPECT_EQ(told.front(), text);
        } else {
            EXPECT_TRUE(told.empty());
        }
        if (c.number_after == 0) {
            EXPECT_FALSE(is_live_object_index(index));
        } else {
            EXPECT_EQ(object_list[index].number, c.number_after);
            EXPECT_EQ(object_list[index].pval, c.pval_after);
            EXPECT_EQ(object_list[index].timeout, c.timeout_after);
            remove_object_index(index);
        }
    }
    // Through the pack: the slot closes up when its last item goes.
    player->learned_specialties[0] = no_specialty;
    object wand = make(tval_wand, 1);
    kind_of(wand).level = 50;
    wand.pval = 20;
    carry(wand);
    feed_random_values({0});
    prompt_recharge_item(10);
    EXPECT_EQ(inventory[0].kind, 0);
    EXPECT_EQ(player->pack_count, 0);
    new_messages();

    // An artifact draws no outcome: it is drained and kept.
    wand.artifact = 1;
    const int slot = carry(wand);
    // The roll stays unused, which the count at the end checks; drawing it would have destroyed
    // the wand as it did just before.
    feed_random_values({0});
    prompt_recharge_item(10);
    EXPECT_EQ(inventory[slot].pval, 0);
    EXPECT_EQ(inventory[slot].number, 1);
    EXPECT_EQ(new_messages(), strings{"The recharging backfires - " + name_of(&inventory[slot], true, 0) +
                                      " is completely drained!"});
    EXPECT_EQ(fed_random_values_left(), 1);
}

TEST_F(ItemMagic, DrainingTurnsEachDevicesEnergyIntoMana) {
    player->mana_max = 30000;
    struct drain_case {
        int tval, level, pval, timeout, number;
        // Twelve points of energy make one mana, so 36 gives 3, while 30 counts as no useable
        // energy. In the last row the number only marks a success: mana starts at 15000 and must
        // stop at the lowered maximum of 20000.
        int gained;  // -1: no useable energy
    } cases[] = {
        {tval_staff, 1, 5, 0, 1, -1},           // (1 + 5) x 5 = 30
        {tval_staff, 7, 3, 0, 1, 36 / 12},      // 12 x 3
        {tval_wand, 10, 8, 0, 1, 180 / 12},     // 15 x 8 x 3 / 2
        {tval_rod, 60, 100, 40, 3, 72 / 12},    // 60 x (2 x 3 x 60 / 3) / 100
        {tval_rod, 30, 0, 0, 3, -1},
        {tval_wand, 100, 32767, 0, 99, 15000},  // far past 16 bits, held to the maximum
    };
    for (const drain_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tval) + " " + std::to_string(c.pval));
        player->mana_now = c.pval == 32767 ? 15000 : 0;
        // A fraction is planted to show that a successful drain clears it, even when mana stays
        // below its maximum.
        player->mana_remainder = 500;
        object obj = make(c.tval, 1, c.number);
        kind_of(obj).level = static_cast<uint8_t>(c.level);
        obj.pval = static_cast<int16_t>(c.pval);
        obj.timeout = static_cast<int16_t>(c.timeout);
        const int slot = carry(obj);
        if (c.pval == 32767) player->mana_max = 20000;
        EXPECT_TRUE(drain_charges_to_mana());
        const strings told = new_messages();
        if (c.gained < 0) {
            EXPECT_EQ(told, strings{std::string("That ") + (c.tval == tval_rod ? "rod" : "staff") +
                                    " had no useable energy"});
            EXPECT_EQ(player->mana_now, 0);
        } else {
            EXPECT_EQ(told, strings{"You feel your head clear."});
            EXPECT_EQ(player->mana_now, c.pval == 32767 ? 20000 : c.gained);
            EXPECT_EQ(player->mana_remainder, 0);
            // A rod pays with time: its timeout rises to its full pval. Staffs and wands pay with
            // their charges.
            if (c.tval == tval_rod)
                EXPECT_EQ(inventory[slot].timeout, c.pval);
            else
                EXPECT_EQ(inventory[slot].pval, 0);
        }
        inventory[slot] = object{};
        player->pack_count = 0;
    }
    // With mana already full the wand keeps its 8 charges, but the effect still answers true.
    player->mana_now = player->mana_max = 10;
    object wand = make(tval_wand, 1);
    kind_of(wand).level = 10;
    wand.pval = 8;
    const int slot = carry(wand);
    EXPECT_TRUE(drain_charges_to_mana());
    EXPECT_EQ(new_messages(), strings{"Your mana was already at its maximum.  Wand not drained."});
    EXPECT_EQ(inventory[slot].pval, 8);
}

}  // namespace

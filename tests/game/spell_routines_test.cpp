// The routines particular spells call: conjured food, the jump out of the astral plane,
// probing, the brand question and rebalancing a weapon.
#include "game/spell_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "foundation/random.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

constexpr int probed_race = 1;

// Keeps the global race and lore records of one monster race intact across tests, and offers
// helpers to put a monster, the player or a weapon where a test needs it.
class SpellRoutines : public GameTest {
protected:
    monster_race kept_race{};
    race_lore kept_lore{};
    void SetUp() override {
        GameTest::SetUp();
        // Messages must not wait for a key, or they would eat the keys scripted for the spell's
        // own questions.
        options->option_values[opt_auto_more] = 1;
        kept_race = monster_race_table[probed_race];
        kept_lore = monster_lore[probed_race];
    }
    void TearDown() override {
        // The race table and the lore outlive a test, and the probing test rewrites mana, flags
        // and knowledge in them.
        monster_race_table[probed_race] = kept_race;
        monster_lore[probed_race] = kept_lore;
        while (screen_cover_depth > 0) restore_screen();
        GameTest::TearDown();
    }
    // Returns the monster's slot in the list, or 0 when it could not be placed, so callers can
    // assert on the result.
    int put_monster(int row, int column) {
        if (!place_single_monster(row, column, probed_race, false)) return 0;
        const int slot = cave_monster_index[layer_index(row, column)];
        // Set by hand, so that the monster counts as seen whatever the player's view has worked
        // out.
        monster_list[slot].visible = 1;
        return slot;
    }
    // Carries the spell's result out of the callback that play() runs while the scripted keys are
    // fed in.
    bool jumped = false;
    void jump(const std::string& keys) {
        jumped = false;
        play(keys.c_str(), [this] { jumped = exit_astral_plane(); });
    }
    // Moves the player without any game turn. The old grid has to be freed before the coordinates
    // change, because they are what finds it; -1 in the monster layer marks the player's grid.
    static void place_player(int row, int column) {
        cave_monster_index[layer_index(player->grid_row, player->grid_column)] = 0;
        player->grid_row = static_cast<int16_t>(row);
        player->grid_column = static_cast<int16_t>(column);
        cave_monster_index[layer_index(row, column)] = -1;
    }
    static object& weapon() { return inventory[slot_weapon]; }
    // Builds the weapon anew from its kind, so that a curse, power or artifact number from an
    // earlier step does not carry over.
    static void wield(int tval, int sval) {
        object& w = weapon();
        init_object_from_kind(&w, find_kind_index(tval, sval));
        w.number = 1;
    }
};

TEST_F(SpellRoutines, ConjuredFoodIsKnownMarkedAndDroppedNearThePlayer) {
    conjure_food_near_player();
    const object* food = nullptr;
    for (int i = 1; i < object_max; i++)
        if (object_list[i].kind && object_list[i].tval == conjured_food_tval && object_list[i].sval == conjured_food_sval)
            food = &object_list[i];
    // Stops here when no food was found, since the checks below read through the pointer.
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->discount, conjured_discount);
    EXPECT_TRUE(food->ident & ident_known);
    EXPECT_TRUE(object_kind_table[food->kind].aware);
    EXPECT_LE(grid_distance(food->y, food->x, start_row, start_column), 1);
}

TEST_F(SpellRoutines, TheAstralJumpGoesWhereChosenOrAstray) {
    // The level enters a roll that can send the player astray, so it is set high, and the seed is
    // fixed to make the good landings further down repeatable.
    player->character_level = 50;
    seed_random(4);
    const int monster = put_monster(start_row, start_column + 2);
    ASSERT_TRUE(monster);
    cave_flags[pack_grid(start_row, start_column + 3)] |= grid_vault;
    set_grid_feature(start_row, start_column - 2, feat_granite);
    // The digits move the cursor from the player's grid and t picks the grid: 44t is two to the
    // left, where the granite stands, 66t the monster and 666t the vault grid behind it.
    const struct {
        const char* why;
        std::string keys;
    } refusals[] = {
        {"a wall", "44t"},
        {"a monster", "66t"},
        {"a vault", "666t"},
        {"too far", std::string(26, '4') + "t"},
    };
    // The option must have its old value after the jump, whatever the choice of a grid does to it
    // meanwhile.
    const uint8_t expand_look = options->option_values[opt_expand_look];
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.why);
        take_messages();
        player->energy_store = 100;
        // The last row alone has more than 20 keys. It starts at the room's right end, so that the
        // chosen grid is refused for its distance and not for lying outside the room.
        if (r.keys.size() > 20) place_player(start_row, room_right - 1);  // 26 grids from the room's left end
        jump(r.keys);
        // True means that a grid was chosen and the spell went off, not that the player landed
        // there; a cancel alone gives false.
        EXPECT_TRUE(jumped);
        EXPECT_EQ(take_messages(), strings{"You fail to exit the astral plane correctly!"});
        // A failed exit costs half a turn's energy here, 100 down to 50, while the good jump below
        // leaves it at 100.
        EXPECT_EQ(player->energy_store, 50);
        EXPECT_FALSE(player->grid_row == start_row && player->grid_column == start_column) << "teleported";
        EXPECT_EQ(options->option_values[opt_expand_look], expand_look) << "put back";
        // The failure moved the player, and the next row's keys count from the start grid.
        place_player(start_row, start_column);
    }
    // A good grid: the player lands there.
    take_messages();
    player->energy_store = 100;
    jump("8t");
    EXPECT_TRUE(jumped);
    EXPECT_EQ(take_messages(), strings{});
    EXPECT_EQ(player->grid_row, start_row - 1);
    EXPECT_EQ(player->grid_column, start_column);
    EXPECT_EQ(player->energy_store, 100);
    // 25 grids is not too far.
    place_player(start_row, room_right - 1);
    jump(std::string(25, '4') + "t");
    EXPECT_EQ(take_messages(), strings{});
    // From room_right - 1, 25 grids to the left is room_right - 26; one more was refused above.
    EXPECT_EQ(player->grid_column, room_right - 26);

    // At level 1 the roll of random_below(1) always sends the player astray.
    player->character_level = 1;
    jump("2t");
    EXPECT_EQ(take_messages(), strings{"You fail to exit the astral plane correctly!"});

    // A cancel jumps nowhere and costs nothing.
    const int row = player->grid_row, column = player->grid_column;
    player->energy_store = 100;
    // The script writes the Escape key as a backslash and an e.
    jump("\\e");
    EXPECT_FALSE(jumped);
    EXPECT_EQ(player->energy_store, 100);
    EXPECT_EQ(player->grid_row, row);
    EXPECT_EQ(player->grid_column, column);
    EXPECT_EQ(take_messages(), strings{});
}

TEST_F(SpellRoutines, ProbingEstimatesWithinAQuarterAndLearnsMostFlags) {
    take_messages();
    probe_monster();
    EXPECT_EQ(take_messages(), strings{"You must actually target a monster."});

    monster_race& race = monster_race_table[probed_race];
    race.mana = 0;
    // The first three flags are ones that probing may teach. The last is there to show that a flag
    // outside those kinds stays unknown.
    race.flags3 = mon3_ANIMAL | mon3_EVIL | mon3_IM_FIRE | mon3_HURT_LITE;
    const int slot = put_monster(start_row, start_column + 2);
    ASSERT_TRUE(slot);
    monster_list[slot].hit_points = 100;
    // The monster holds mana although its race has none: the message must go by the race and leave
    // mana out.
    monster_list[slot].current_mana = 40;
    player->target_monster = static_cast<int16_t>(slot);
    probe_monster();
    strings said = take_messages();
    ASSERT_EQ(said.size(), 2u);
    // A search with rfind from position 0 can match nowhere but at the start, which makes it a
    // prefix test.
    EXPECT_EQ(said[0].rfind("The Tipsy lamplighter has about ", 0), 0u) << said[0];
    EXPECT_EQ(said[0].find("mana"), std::string::npos) << "a race without mana";
    EXPECT_EQ(said[1], "You feel you know more about this monster...");

    race.mana = 10;
    int lowest_hp = 1000, highest_hp = 0, lowest_mana = 1000, highest_mana = 0;
    int learnt_all = 0;
    // With this race on show in the recall window, each probe has to ask for that window to be
    // redrawn.
    player->recall_race = probed_race;
    for (int i = 0; i < 200; i++) {
        // Forgets the flags before each round, so that what is known afterwards was learnt by this
        // one probe.
        monster_lore[probed_race].known_flags[lore_flags3] = 0;
        player->subwindow_flags = 0;
        probe_monster();
        said = take_messages();
        int hp = 0, mana = 0;
        // A result of 2 means that both numbers were read, so the message now has its mana part.
        ASSERT_EQ(std::sscanf(said[0].c_str(), "The Tipsy lamplighter has about %d hit points and about %d mana.", &hp,
                              &mana),
                  2)
            << said[0];
        lowest_hp = std::min(lowest_hp, hp);
        highest_hp = std::max(highest_hp, hp);
        lowest_mana = std::min(lowest_mana, mana);
        highest_mana = std::max(highest_mana, mana);
        const uint32_t known = monster_lore[probed_race].known_flags[lore_flags3];
        // Masks out the three flags that may be learnt; any bit left over is one that probing
        // should not have given.
        EXPECT_EQ(known & ~(mon3_ANIMAL | mon3_EVIL | mon3_IM_FIRE), 0u) << "only the probed kinds";
        learnt_all += known == (mon3_ANIMAL | mon3_EVIL | mon3_IM_FIRE);
        EXPECT_TRUE(player->subwindow_flags & window_monster_recall);
    }
    // hp - rand(25) + rand(25): 76..124; mana 40 - rand(10) + rand(10): 31..49.
    EXPECT_GE(lowest_hp, 76);
    EXPECT_LE(highest_hp, 124);
    // The outer bounds alone would pass if the estimate never moved from 100, so these two ask for
    // a real spread over the 200 rounds.
    EXPECT_LT(lowest_hp, 90);
    EXPECT_GT(highest_hp, 110);
    EXPECT_GE(lowest_mana, 31);
    EXPECT_LE(highest_mana, 49);
    // Each kind is missed now and then (the immunity one time in five), most often all learnt.
    EXPECT_GT(learnt_all, 100);
    EXPECT_LT(learnt_all, 200);
}

TEST_F(SpellRoutines, TheBrandQuestionSaysWhenItIsCancelled) {
    player->character_level = 34;
    // Starts as true, so that the false expected below must come from the call.
    bool chosen = true;
    take_messages();
    play("\\e", [&] { chosen = cancel_or_choose_brand(); });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(take_messages(), strings{"You cancel the temporary branding."});
    // The menu must have given back the screen it covered, after a cancel as after a choice.
    EXPECT_EQ(screen_cover_depth, 0);
    play("a", [&] { chosen = cancel_or_choose_brand(); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(take_messages(), strings{"For a while, the blows you deal will burn with fire!"}) << "the brand takes hold";
    EXPECT_EQ(screen_cover_depth, 0);
}

TEST_F(SpellRoutines, RebalancingRefusesWhatCannotBeThrownAndElseBalancesOrCurses) {
    take_messages();
    rebalance_weapon();
    EXPECT_EQ(take_messages(), strings{"You are not wielding any melee weapon."});
    wield(23, 1);  // a knife, made for throwing
    // The knife would pass the throwing test, so the refusal can come from the artifact number
    // alone.
    weapon().artifact = 1;
    rebalance_weapon();
    EXPECT_EQ(take_messages(), strings{"Artifacts cannot be rebalanced."});
    wield(23, 3);  // a kukri is not
    uint32_t f1 = 0, f2 = 0, f3 = 0;
    collect_object_flags(&weapon(), &f1, &f2, &f3);
    // Guards the premise: if this kind were made for throwing, the refusal below would prove
    // nothing.
    ASSERT_FALSE(f1 & obj1_THROWING);
    rebalance_weapon();
    EXPECT_EQ(take_messages(), strings{"The melee weapon you are wielding is not designed for throwing."});
    EXPECT_EQ(weapon().extra_kind, 0);

    int balanced = 0, cursed = 0;
    // Each seed gives one outcome on a fresh knife. Thirty of them are enough to see both, with
    // the balanced ones in the majority.
    for (int seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE(seed);
        seed_random(static_cast<uint32_t>(seed));
        wield(23, 1);
        // Gives the weapon a power beforehand, because the outcomes differ here: a curse leaves it
        // alone and a success overwrites it.
        weapon().extra_kind = 2;  // a power it had
        weapon().extra_index = 7;
        weapon().to_h = weapon().to_d = 0;
        player->update_flags = 0;
        rebalance_weapon();
        strings said = take_messages();
        ASSERT_EQ(said.size(), 1u);
        if (weapon().ident & ident_cursed) {
            cursed++;
            EXPECT_EQ(said[0].rfind("Oh no!  A dreadful black aura surrounds your ", 0), 0u) << said[0];
            EXPECT_LE(weapon().to_h, -2);
            // Both bonuses started at 0, so the curse takes 2 to 5 from each.
            EXPECT_GE(weapon().to_h, -5);
            EXPECT_LE(weapon().to_d, -2);
            EXPECT_GE(weapon().to_d, -5);
            EXPECT_TRUE(player->update_flags & update_bonuses);
            EXPECT_EQ(weapon().extra_kind, 2) << "the old power stays";
        } else {
            balanced++;
            EXPECT_EQ(said[0].rfind("Your ", 0), 0u);
            EXPECT_NE(said[0].find(" gleams steel blue!"), std::string::npos) << said[0];
            EXPECT_EQ(weapon().extra_kind, 4) << "perfect balance replaces the power";
            // The index 7 belonged to the old power and must not stay behind with the new kind.
            EXPECT_EQ(weapon().extra_index, 0);
            EXPECT_EQ(weapon().discount, conjured_discount);
            EXPECT_EQ(weapon().to_h, 0);
        }
    }
    EXPECT_GT(balanced, cursed);
    EXPECT_GT(cursed, 0);
}

}  // namespace

// Disarming floor traps, glyphs and monster traps; bashing doors; altering a grid by what it
// holds; jamming doors with spikes; the easy_disarm pre-set.
#include <gtest/gtest.h>

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "foundation/random.h"
#include "game/disarming.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/specialties.h"
#include "interface/input.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "terrain_fixture.h"
#include "world/level_layers.h"

namespace {

// Fixture for the tests below: TerrainTest supplies the level and the key-driven act(), and this
// class adds a small room with floor at (1, 3) as the target, plus a way to lend the player class
// abilities. Positions in the tests are those of the drawn map; row_of and column_of turn them
// into level coordinates for calls that need them.
class Disarming : public TerrainTest {
protected:
    // The target is east of the player.
    void SetUp() override {
        TerrainTest::SetUp();
        build({"#####",
               "#.@.#",
               "#...#",
               "#####"});
    }
    // grant_class_ability leaves player_class_record pointing into this object, which dies after
    // the test, so the record pointers are set back before the base class tears down.
    void TearDown() override {
        point_player_records();
        TerrainTest::TearDown();
    }
    int target_row() const { return row_of(1); }
    int target_column() const { return column_of(3); }
    // The class ability (192..223) is the player's.
    void grant_class_ability(int number) {
        // Works on a copy so that the shared class record keeps its own flags. A second call
        // copies granted onto itself, so abilities add up. Number 192 sets bit 0 and 223 sets bit
        // 31; a number outside that range would make the shift invalid.
        granted = *player_class_record;
        granted.specials |= 1u << (number - 192);
        player_class_record = &granted;
    }
    // Must live as long as player_class_record points at it, which is why it is a member and not a
    // local of the method above.
    p_class granted{};
};

// The chance is the skill less the trap's power, but at least 2, and a roll below it succeeds.
// With skill 50 and power 5, 44 succeeds and 45 fails. After a failure a second roll decides
// between another try (10) and setting the trap off (4). Glyphs and monster traps need no roll,
// even with skill 0.
TEST_F(Disarming, FloorTrapsGlyphsAndMonsterTraps) {
    struct disarm_case {
        int feature, depth, skill;
        // The exact random values the call will draw, in order. An empty list means that it must
        // succeed without a roll.
        std::vector<int64_t> fed;
        const char* message;
        // The expected return value (true asks for another try) and whether the trap goes off.
        // With both false the disarming has succeeded.
        bool repeat, sprung;
        int experience;
    };
    const disarm_case cases[] = {
        {feat_trap_first + 2, 1, 50, {44}, "You have disarmed the dart trap.", false, false, 5},  // power 5
        {feat_trap_first + 2, 1, 50, {45, 10}, "You failed to disarm the dart trap.", true, false, 0},
        {feat_trap_first + 2, 40, 50, {34}, "You have disarmed the dart trap.", false, false, 15},  // power 15
        {feat_trap_first + 2, 40, 50, {35, 10}, "You failed to disarm the dart trap.", true, false, 0},
        {feat_trap_first + 2, 40, 50, {35, 4}, "You set off the dart trap!", false, true, 0},
        {feat_trap_first + 2, 1, 5, {1}, "You have disarmed the dart trap.", false, false, 5},  // at least 2
        {feat_trap_first + 2, 1, 5, {2}, "You set off the dart trap!", false, true, 0},  // no second roll
        {feat_warding_glyph, 90, 0, {}, "You have desanctified the warding sigil.", false, false, 0},
        {feat_monster_trap_first, 90, 0, {}, "You have disarmed the crude snare.", false, false, 0},
        {feat_monster_trap_first + 1, 90, 0, {}, "You have disarmed the sturdy snare.", false, false, 0},
    };
    // With this option a failure that may be repeated asks for pending input to be discarded,
    // which the loop checks through input_discard_request.
    options->option_values[opt_flush_failure] = 1;
    for (const disarm_case& c : cases) {
        set_feature(1, 3, c.feature);
        player->current_depth = static_cast<int16_t>(c.depth);
        player->disarm_skill = static_cast<int16_t>(c.skill);
        // Starting both at 2 tells a counter that went down (1) from one that was left alone (2),
        // so taking from the wrong counter shows as well.
        glyph_count = monster_trap_count = 2;
        // Experience adds up over the cases, so the gain is measured from here. It equals the
        // trap's power: 5 at depth 1 and 15 at depth 40.
        int32_t before = player->experience_points;
        input_discard_request = 0;
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        take_messages();
        EXPECT_EQ(disarm_floor_trap(target_row(), target_column()), c.repeat) << c.message;
        // Nothing left over proves that each listed value was drawn, such as the second roll after
        // a failure.
        EXPECT_EQ(fed_random_values_left(), 0) << c.message;
        EXPECT_EQ(take_messages().front(), c.message);
        bool disarmed = !c.repeat && !c.sprung;
        EXPECT_EQ(feature_at(1, 3), disarmed ? feat_floor : c.feature) << c.message;
        EXPECT_EQ(player->experience_points - before, c.experience) << c.message;
        EXPECT_EQ(input_discard_request, c.repeat ? 1 : 0) << c.message;
        EXPECT_EQ(glyph_count, c.feature == feat_warding_glyph ? 1 : 2);
        EXPECT_EQ(monster_trap_count, disarmed && is_monster_trap_feature(c.feature) ? 1 : 2);
    }
    // The counts never go below 0.
    glyph_count = monster_trap_count = 0;
    // The braces turn both enumerators into plain int, so that the list has a single element type.
    for (int feature : {int{feat_warding_glyph}, int{feat_monster_trap_first}}) {
        set_feature(1, 3, feature);
        disarm_floor_trap(target_row(), target_column());
    }
    EXPECT_EQ(glyph_count, 0);
    EXPECT_EQ(monster_trap_count, 0);
}

TEST_F(Disarming, ADisarmedTrapIsForgottenUntilSeenAgain) {
    set_feature(1, 3, feat_trap_first + 2);
    // With the seen flag off, nothing puts the remembered flag back after the disarming. The cast
    // is needed because ~ widens the flag to int.
    cave_flags[pack_grid(target_row(), target_column())] &= static_cast<uint8_t>(~grid_seen);
    // A roll of 0 is below the least chance of 2, so the disarming succeeds whatever the player's
    // skill.
    feed_random_values({0});
    disarm_floor_trap(target_row(), target_column());
    EXPECT_EQ(cave_flags[pack_grid(target_row(), target_column())] & grid_remembered, 0);
}

// The first roll decides the bash. After a success, a second roll below 50 breaks the door and 50
// or more leaves it merely open. After a failure, the second roll is held against the safety plus
// the level: 12 + 1 = 13, so 12 keeps the balance and 13 loses it. At level 20 the limit is 32 and
// 31 still holds. A lost balance costs 2 turns plus the third roll.
TEST_F(Disarming, BashingByStrengthThenBalanceByDexterityAndLevel) {
    struct bash_case {
        // The rows are indexes into the strength and dexterity tables, not the stats themselves.
        int strength_row, dexterity_row, level, feature;
        std::vector<int64_t> fed;
        const char* outcome;
        int feature_after;
        // What bash_door returns: true only when the door held and the player kept his balance, so
        // that the bash can be tried again.
        bool held;
        int paralysis;
    };
    // Row 10: a strength of 20 pounds and a safety of 12. Row 0: 4 pounds.
    const bash_case cases[] = {
        {10, 10, 1, feat_closed_door, {29, 49}, "The door crashes open!", feat_broken_door, false, 0},  // 30
        {10, 10, 1, feat_closed_door, {29, 50}, "The door crashes open!", feat_open_door, false, 0},
        {10, 10, 1, feat_closed_door + 1, {22, 0}, "The door holds firm.", feat_closed_door + 1, true, 0},  // 22
        {10, 10, 1, feat_closed_door, {30, 12}, "The door holds firm.", feat_closed_door, true, 0},  // 12 + 1
        {10, 10, 1, feat_closed_door, {30, 13, 1}, "You are off-balance.", feat_closed_door, false, 3},
        {10, 10, 20, feat_closed_door, {30, 31}, "The door holds firm.", feat_closed_door, true, 0},
        {10, 0, 1, feat_closed_door, {30, 6, 0}, "You are off-balance.", feat_closed_door, false, 2},
        {0, 10, 1, feat_jammed_door_last, {0, 99}, "The door crashes open!", feat_open_door, false, 0},  // 1%
        {0, 10, 1, feat_jammed_door_last, {1, 0}, "The door holds firm.", feat_jammed_door_last, true, 0},
    };
    for (const bash_case& c : cases) {
        set_feature(1, 3, c.feature);
        player->stat_table_index[stat_str] = static_cast<int16_t>(c.strength_row);
        player->stat_table_index[stat_dex] = static_cast<int16_t>(c.dexterity_row);
        player->character_level = static_cast<int16_t>(c.level);
        // Cleared for each case, or the paralysis of an earlier lost balance would show up in the
        // next comparison.
        player->timer_paralysis = 0;
        action_noise = 0;
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        take_messages();
        EXPECT_EQ(bash_door(target_row(), target_column()), c.held) << c.outcome;
        EXPECT_EQ(fed_random_values_left(), 0) << c.outcome;
        strings messages = take_messages();
        // Stops the test before messages[0] and messages[1] are read from a list that is too
        // short.
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages[0], "You smash into the door!");
        EXPECT_EQ(messages[1], c.outcome);
        // The noise is the same whether the door gives way, holds or throws the player off
        // balance.
        EXPECT_EQ(action_noise, 9000);
        EXPECT_EQ(feature_at(1, 3), c.feature_after) << c.outcome;
        EXPECT_EQ(player->timer_paralysis, c.paralysis) << c.outcome;
    }
}

TEST_F(Disarming, AMonsterInTheDoorwayIsStruckAndTheStrikeEndsEvenABashsRepeats) {
    // The monster is placed while the grid is still floor, and the door is then put over it.
    put_monster(1, 3);
    set_feature(1, 3, feat_closed_door);
    // Bash and open would otherwise go on by themselves while the door resists. A single action
    // shows that the strike at the monster took the place of the command and cancelled its
    // repeats.
    act("B6");
    EXPECT_EQ(actions, 1);
    act("o6");
    EXPECT_EQ(actions, 1);
}

// Alter picks its action from the remembered feature: a locked door is picked, a jammed one
// bashed, rubble tunnelled, a trap disarmed. Whatever it has no action for, or does not know, is
// spun at, and that costs a full turn too.
TEST_F(Disarming, AlterDoesWhatTheFeatureAsksFor) {
    struct alter_case {
        int feature;
        bool remembered;
        std::vector<int64_t> fed;
        // Null means that no message at all may appear, which is stricter than leaving the message
        // unchecked.
        const char* message;
        int feature_after, energy;
    };
    // Skill 50 gives the lock of power 3 a chance of 50 - 12 = 38, so the fed 0 picks it. For the
    // jammed door, 0 wins the bash and 50 leaves the door open instead of broken.
    player->disarm_skill = 50;
    player->digging_skill = 1;
    const alter_case cases[] = {
        {feat_floor, true, {}, "You spin around.", feat_floor, 100},
        {feat_warding_glyph, true, {}, "You spin around.", feat_warding_glyph, 100},
        {feat_open_door, true, {}, "You spin around.", feat_open_door, 100},
        {feat_closed_door, false, {}, "You spin around.", feat_closed_door, 100},
        {feat_closed_door, true, {}, nullptr, feat_open_door, 100},
        {feat_closed_door + 3, true, {0}, "You have picked the lock.", feat_open_door, 100},
        {feat_jammed_door_first, true, {0, 50}, "You smash into the door!", feat_open_door, 100},
        {feat_rubble, true, {0, 1}, "You have removed the rubble.", feat_floor, 100},
        {feat_trap_first + 2, true, {0}, "You have disarmed the dart trap.", feat_floor, 100},
        {feat_monster_trap_first, true, {}, nullptr, feat_monster_trap_first, 100},  // the menu, left
        {feat_monster_trap_first + 5, true, {}, "You have disarmed the spirit trap.", feat_floor, 100},
    };
    for (const alter_case& c : cases) {
        set_feature(1, 3, c.feature);
        // Comes after set_feature, which leaves the grid known: the closed door in the next case
        // is recognised although this case has just forgotten the grid.
        if (!c.remembered) forget(1, 3);
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        take_messages();
        // On the first kind of monster trap alter opens a menu instead of disarming, so an escape
        // follows to leave it. The turn is spent all the same.
        act(c.feature == feat_monster_trap_first ? "+6\\e" : "+6");
        strings messages = take_messages();
        if (c.message) {
            ASSERT_FALSE(messages.empty()) << c.feature;
            EXPECT_EQ(messages.front(), c.message);
        } else {
            EXPECT_EQ(messages, strings{}) << c.feature;
        }
        EXPECT_EQ(feature_at(1, 3), c.feature_after) << c.feature;
        EXPECT_EQ(energy, c.energy) << c.feature;
    }
}

// The action is chosen from the grid the player aimed at, before the stagger turns him. The grid
// he ends up facing does not change that choice, but a trap action is tested against it again.
TEST_F(Disarming, AConfusedAlterKeepsTheFeatureItTookAndChecksATrapAgain) {
    player->timer_confusion = 10;
    // East is not known; the stagger (to 3, south-east) leads to a door, which is not opened.
    forget(1, 3);
    set_feature(2, 3, feat_closed_door);
    // The second value, 4, picks direction 3 from the list 2 8 6 4 3 1 9 7, counting from 0. From
    // the player at (1, 2) that is the grid (2, 3).
    feed_random_values({0, 4});
    take_messages();
    act("+6");
    EXPECT_EQ(take_messages(), (strings{"You are confused.", "You spin around."}));
    EXPECT_EQ(feature_at(2, 3), feat_closed_door);

    // East is a monster trap; the stagger leads to floor, which must not become a trap.
    set_feature(1, 3, feat_monster_trap_first);
    set_feature(2, 3, feat_floor);
    feed_random_values({0, 4});
    act("+6");
    EXPECT_EQ(take_messages(), (strings{"You are confused.", "You spin around."}));
    EXPECT_EQ(feature_at(2, 3), feat_floor);
    // The trap he aimed at stays as well, since the action went to the other grid.
    EXPECT_EQ(feature_at(1, 3), feat_monster_trap_first);
}

// What alter does to a monster depends on three things at once: the stealing ability, the normal
// shape and a visible monster. The steps below take one away at a time and expect a plain attack
// each time.
TEST_F(Disarming, AlterStealsWithTheAbilityAndSetsTrapsOnBareFloor) {
    int slot = put_monster(1, 3);
    take_messages();
    act("+6");
    EXPECT_EQ(take_messages(), strings{}) << "an attack, without the frame's message";
    EXPECT_EQ(energy, 100);

    grant_class_ability(specialty_steal);
    // Set by hand because stealing needs a monster the player can see. The slot is kept so that
    // the flag can be taken away again further down.
    monster_list[slot].visible = 1;
    take_messages();
    act("+6");
    // The words of the theft are thrown away unchecked. The spent turn and the theft count are
    // what show that alter stole instead of attacking.
    take_messages();
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(level_theft_count, 1);
    // Shapechanged, or the monster unseen: an attack.
    player->shape_index = shape_bear;
    act("+6");
    EXPECT_EQ(take_messages(), strings{});
    EXPECT_EQ(energy, 100);
    // Back to the normal shape, so that the unseen monster alone accounts for the next attack.
    player->shape_index = shape_normal;
    monster_list[slot].visible = 0;
    act("+6");
    EXPECT_EQ(take_messages(), strings{});
    EXPECT_EQ(energy, 100);

    // Bare floor takes a trap; floor with an object is spun at.
    clear_monster_list();
    // The grid's own index is cleared along with the list, so that alter finds the grid empty and
    // not a monster's slot number.
    cave_monster_index[layer_index(target_row(), target_column())] = 0;
    grant_class_ability(specialty_trap);
    take_messages();
    act("+6");
    EXPECT_EQ(take_messages(), strings{"You set a monster trap."});
    EXPECT_EQ(feature_at(1, 3), feat_monster_trap_first);
    set_feature(1, 3, feat_floor);
    // With the count back at 0, the object on the floor is what keeps a second trap from being
    // set.
    monster_trap_count = 0;
    put_object(1, 3, tval_spike, 0);
    act("+6");
    EXPECT_EQ(take_messages(), strings{"You spin around."});
    // These counters are globals that outlive the fixture, so they are put back for whichever test
    // runs next.
    level_theft_count = monster_trap_count = 0;
    player->timer_haste = 0;
}

// A door numbered 32 to 39 becomes a jammed one with its lock power kept and one spike added, 9
// higher: 32 to 41, 35 to 44. A jammed door goes up by 1. Both stop at 47, so 39 gives 47 and not
// 48.
TEST_F(Disarming, JamAddsASpikeToTheDoorsJamming) {
    struct jam_case {
        int feature, after;
    };
    const jam_case cases[] = {{32, 41}, {35, 44}, {39, 47}, {40, 41}, {41, 42}, {46, 47}, {47, 47}};
    give_spikes(20);
    // Kept apart from the pack, so that each jam must use up exactly one spike, even at 47 where
    // the door itself no longer changes.
    int spikes = 20;
    for (const jam_case& c : cases) {
        set_feature(1, 3, c.feature);
        take_messages();
        act("j6");
        EXPECT_EQ(take_messages().front(), "You jam the door with a spike.");
        EXPECT_EQ(feature_at(1, 3), c.after) << c.feature;
        EXPECT_EQ(inventory[0].number, --spikes) << c.feature;
        EXPECT_EQ(actions, 1);
        // Jamming costs 40 energy, less than the 100 of a full turn, and does not repeat.
        EXPECT_EQ(energy, 40);
    }
}

TEST_F(Disarming, JamRefusalsAndTheMonsterInTheWay) {
    set_feature(1, 3, feat_closed_door);
    take_messages();
    // No direction is given: the lack of spikes is noticed before the direction would be asked,
    // and it costs nothing.
    act("j");
    EXPECT_EQ(take_messages(), strings{"You have no spikes!"});
    EXPECT_EQ(actions, 0);

    give_spikes(2);
    set_feature(1, 3, feat_floor);
    act("j6");
    EXPECT_EQ(take_messages(), strings{"You see nothing there to spike."});
    EXPECT_EQ(actions, 0);

    // Confused onto floor: the 40 energy are spent, the spike kept.
    set_feature(1, 3, feat_closed_door);
    player->timer_confusion = 10;
    // The second 0 picks the first direction in the list, south, where the map has floor.
    feed_random_values({0, 0});
    act("j6");
    EXPECT_EQ(take_messages(), (strings{"You are confused.", "You see nothing there to spike."}));
    EXPECT_EQ(energy, 40);
    EXPECT_EQ(inventory[0].number, 2);

    player->timer_confusion = 0;
    // Floor first, then the monster, then the door over it, the same order as in the doorway test
    // above.
    set_feature(1, 3, feat_floor);
    put_monster(1, 3);
    set_feature(1, 3, feat_closed_door);
    act("j6");
    EXPECT_EQ(take_messages(), strings{"There is a monster in the way!"});
    // The attack costs a full 100 instead of the 40 of a jam, and neither the spike nor the door
    // is touched.
    EXPECT_EQ(energy, 100);
    EXPECT_EQ(inventory[0].number, 2);
    EXPECT_EQ(feature_at(1, 3), feat_closed_door);
}

// When exactly one trap or known trapped chest is within reach, D needs no direction. Each fed 0
// makes the disarming succeed, so a grid turned to floor shows which target was chosen.
TEST_F(Disarming, EasyDisarmPresetsTheOneKnownTrapOrTrappedChest) {
    options->option_values[opt_easy_disarm] = 1;
    set_feature(1, 3, feat_trap_first + 2);
    // An untrapped chest and a chest whose traps are unknown do not count.
    put_chest(2, 2, -20);
    put_chest(2, 1, 20);
    feed_random_values({0});
    act("D");
    EXPECT_EQ(feature_at(1, 3), feat_floor);

    // A trap under the player: direction 5.
    set_feature(1, 2, feat_trap_first + 2);
    feed_random_values({0});
    act("D");
    EXPECT_EQ(feature_at(1, 2), feat_floor);

    // A trap and a known trapped chest: the question.
    set_feature(1, 3, feat_trap_first + 2);
    // The chest at (2, 1) was trapped all along. Knowing it is what makes it count, which brings
    // the number of targets to two and the question back.
    mark_object_known(&object_list[cave_object_index[layer_index(row_of(2), column_of(1))]]);
    std::string dump = act("D");
    // rfind with start 0 matches only at the beginning of the row, so this is a test for a prefix.
    EXPECT_EQ(dump_row(dump, 0).rfind("Direction", 0), 0u) << dump_row(dump, 0);
    EXPECT_EQ(feature_at(1, 3), feat_trap_first + 2);
}

}  // namespace

// The monsters' passes over a game turn and one monster's action, step by step.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/files.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_recovery.h"
#include "monsters/monster_turn.h"
#include "interface/options.h"
#include "support/temp_folder.h"
#include "turn_fixture.h"
#include "world/flows.h"
#include "world/level_layers.h"

namespace {

using Strings = std::vector<std::string>;
using MonsterPasses = MonsterTurnTest;
using MonsterAction = MonsterTurnTest;


// ---- The passes -----------------------------------------------------------------------------

TEST_F(MonsterPasses, EachMonsterGainsEnergyOncePerGameTurn) {
    // Turn 11 is not a multiple of 10, so states do not wear off and nothing heals while the
    // energy is counted.
    game_turn = 11;
    races[r_orc].spell_freq = races[r_kobold].spell_freq = 100;  // each action casts
    races[r_orc].spells1 = races[r_kobold].spells1 = sure_spell;
    // The last two arguments are row and column, not speed: the monsters stand ten grids to either
    // side of the player at column 100. Both gain 10 energy a turn, so the one called slow differs
    // just in the energy stored below.
    const int ready = awake(r_orc, 30, 110);
    const int slow = awake(r_kobold, 30, 90);
    mon(ready).energy = 99;
    mon(slow).energy = 30;

    run_monster_turns(51);  // before a player with 50 energy: only the one with more goes
    // The gain comes before the cost: 99 + 10 = 109 is enough to act, and the action takes 100,
    // leaving 9. The other monster, under the limit of 51, neither gains nor acts, so it is still
    // unmarked for the later pass.
    EXPECT_EQ(mon(ready).energy, 9);
    EXPECT_EQ(mon(slow).energy, 30);
    EXPECT_EQ(cast_messages(), Strings{arrow_from(ready)});
    // The mark left by the first pass holds the first monster at 9, while the second goes from 30
    // to 40 and is marked in turn. Repeating the pass must change nothing, or a monster would gain
    // twice in one game turn.
    run_monster_turns(0);  // the final pass: the rest gain, nobody twice
    run_monster_turns(0);
    EXPECT_EQ(mon(ready).energy, 9);
    EXPECT_EQ(mon(slow).energy, 40);
    EXPECT_EQ(cast_messages().size(), 1u);
    EXPECT_TRUE(mon(ready).moved_this_turn && mon(slow).moved_this_turn);

    // Clearing the marks is what opens a new turn for the monsters. Without it the next pass would
    // skip both; with it they rise from 9 to 19 and from 40 to 50.
    reset_monster_turn_marks();
    EXPECT_FALSE(mon(ready).moved_this_turn || mon(slow).moved_this_turn);
    run_monster_turns(0);
    EXPECT_EQ(mon(ready).energy, 19);
    EXPECT_EQ(mon(slow).energy, 50);

    // A level being left stops the pass at once.
    reset_monster_turn_marks();
    // The marks were cleared just before, so an ordinary pass would bring the second monster to
    // 60. Its staying at 50 can therefore come only from the flag.
    player->leaving_level_flag = 1;
    run_monster_turns(0);
    EXPECT_EQ(mon(slow).energy, 50);
}

// The gain does not grow evenly with speed: 110 gives 10, 136 gives 36, and 180, 199 and 255 all
// give 49. The 255 row is the largest value the speed byte can hold, so it checks that the lookup
// stays inside its table.
TEST_F(MonsterPasses, EnergyFollowsSpeedThroughTheClampedTable) {
    game_turn = 11;
    const struct {
        int speed, gain;
    } cases[] = {{0, 1}, {99, 4}, {110, 10}, {136, 36}, {180, 49}, {199, 49}, {255, 49}};
    for (const auto& c : cases) {
        const int slot = store(r_kobold, 10, 10);
        mon(slot).current_speed = static_cast<uint8_t>(c.speed);
        // A sleeper still gains energy. One gain of at most 49 from an empty store is also too
        // little for an action, so the energy read afterwards is the bare gain.
        mon(slot).sleep_counter = 100;
        run_monster_turns(0);
        EXPECT_EQ(mon(slot).energy, c.gain) << c.speed;
        remove_monster_by_index(slot);
    }
}

// The three turns separate the two rhythms. On turn 11 nothing changes, on turn 10 the stun drops
// from 5 to 4, and on turn 100 the stun drops as well and 2 hit points return, a hundredth of the
// maximum of 200.
TEST_F(MonsterPasses, StatesWearOffEveryTenthTurnAndHealEveryHundredth) {
    const struct {
        int turn;
        int stun, hit_points;
    } cases[] = {{11, 5, 100}, {10, 4, 100}, {100, 4, 102}};
    for (const auto& c : cases) {
        game_turn = c.turn;
        const int slot = awake(r_kobold, 30, 110);
        mon(slot).max_hit_points = 200;
        mon(slot).hit_points = 100;
        mon(slot).stun_counter = 5;
        feed_random_values({329});  // the stun wears off by one
        run_monster_turns(0);
        EXPECT_EQ(mon(slot).stun_counter, c.stun) << c.turn;
        EXPECT_EQ(mon(slot).hit_points, c.hit_points) << c.turn;
        remove_monster_by_index(slot);
        // On turn 11 the fed value is not drawn, so feeding is ended in each round to keep a
        // leftover from reaching the next one.
        stop_feeding_random();
    }
}

// Clearing the marks also looks after the noise. On turn 20 both the peak and the deed noise drop
// to zero, while on turn 21 they keep their 500 and 300, so the totals build up over ten turns.
TEST_F(MonsterPasses, NoiseTotalsLastTenGameTurns) {
    for (int turn : {20, 21}) {
        game_turn = turn;
        player_noise_peak = 500;
        action_noise = 300;
        reset_monster_turn_marks();
        EXPECT_EQ(player_noise_peak, turn == 20 ? 0u : 500u) << turn;
        EXPECT_EQ(action_noise, turn == 20 ? 0 : 300) << turn;
    }
}

// ---- One action -----------------------------------------------------------------------------

TEST_F(MonsterAction, AsleepOrHeldDoesNothing) {
    // A certain spell makes the silence meaningful: an orc free to act at this distance would
    // cast. The range left at 0 shows further that the action ended before any ranges were set.
    races[r_orc].spell_freq = 100;
    races[r_orc].spells1 = sure_spell;
    for (bool held : {false, true}) {
        const int slot = awake(r_orc, 30, 105);
        if (held)
            mon(slot).hold_counter = 3;
        else
            mon(slot).sleep_counter = 3;
        take_monster_turn(slot);
        EXPECT_TRUE(cast_messages().empty()) << held;
        EXPECT_EQ(at(slot), "30,105") << held;
        EXPECT_EQ(mon(slot).min_range, 0) << held;
        remove_monster_by_index(slot);
    }
}

TEST_F(MonsterAction, ActivityComesFromSightAGoalOrScent) {
    races[r_kobold].vision = 20;
    // Distances are counted from the player at column 100. With vision 20, column 110 is seen and
    // column 130 is not, so a monster out there needs a goal or a scent it can follow. A scent
    // aged 10 works for the hound, one aged 61 does not, and the imp cannot use even the fresh
    // one.
    const struct {
        const char* what;
        int race, column, vision;
        // The first flag says whether the monster is active beforehand, which widens the limit. At
        // distance 24 an active kobold with vision 20 stays active, being within the flee range of
        // 25, but at 30 it is lost unless its vision reaches 30 or it has a scent to follow.
        bool active, goal;
        int scent_age;  // -1 none
        bool now_active;
    } cases[] = {
        {"in sight", r_kobold, 110, 20, false, false, -1, true},
        {"too far to see", r_kobold, 130, 20, false, false, -1, false},
        {"a goal", r_kobold, 130, 20, false, true, -1, true},
        {"a hound on scent", r_dog, 130, 20, false, false, 10, true},
        {"stale scent", r_dog, 130, 20, false, false, 61, false},
        {"an imp on scent it cannot follow", r_imp, 130, 20, false, false, 10, false},
        {"lost far away", r_kobold, 130, 20, true, false, -1, false},
        {"within flee range", r_kobold, 124, 20, true, false, -1, true},
        {"far but seeing that far", r_kobold, 130, 30, true, false, -1, true},
        {"far on scent", r_dog, 130, 20, true, false, 10, true},
        {"blind", r_kobold, 101, 0, false, false, -1, false},
    };
    for (const auto& c : cases) {
        races[c.race].vision = static_cast<uint8_t>(c.vision);
        const int slot = awake(c.race, 30, c.column);
        monster& m = mon(slot);
        if (c.active) m.mflag |= mflag_active;
        if (c.goal) m.goal_row = 20, m.goal_column = c.column;
        // The scent is laid on the monster's own grid. An older scent has a higher value, the
        // clock plus its age, and the sum is cut to the byte that the layer holds.
        if (c.scent_age >= 0) scent_grid[layer_index(30, c.column)] = static_cast<uint8_t>(scent_clock + c.scent_age);
        take_monster_turn(slot);
        EXPECT_EQ((m.mflag & mflag_active) != 0, c.now_active) << c.what;
        // The place is checked for idle monsters alone, because an active one may step and this
        // table is not about where it goes.
        if (!c.now_active) {
            EXPECT_EQ(at(slot), "30," + std::to_string(c.column)) << c.what << ": idle";
        }
        remove_monster_by_index(slot);
        // Several rows share column 130, so a scent left behind would wake the hound or the kobold
        // of a later row.
        scent_grid[layer_index(30, c.column)] = 0;
    }
}

TEST_F(MonsterAction, BreedersBreedOneInEightPerMonsterAroundUntilFour) {
    // The range of the roll is 8 for each monster around, the breeder included: alone it is 8,
    // with two neighbours 8 * 3 = 24, and a roll of 0 breeds. Three neighbours make four monsters
    // and rule breeding out before the roll, as does a breeder count of 100.
    const struct {
        int neighbours, breeders_before;
        int64_t roll;
        int range;  // asked of the roll; 0 none
        bool bred;
    } cases[] = {
        {0, 0, 0, 8, true}, {0, 0, 1, 8, false}, {2, 0, 0, 24, true},
        {3, 0, 0, 0, false}, {0, 100, 0, 0, false},
    };
    for (const auto& c : cases) {
        clear_monster_list();
        const int louse = awake(r_louse, 30, 110);
        mon(louse).visible = 1;
        // The neighbours fill columns 109 to 111 of the row above, so up to three of them touch
        // the louse at column 110.
        for (int n = 0; n < c.neighbours; n++) awake(r_kobold, 29, 109 + n);
        if (c.breeders_before) breeder_count = static_cast<int16_t>(c.breeders_before);
        // What is learnt about a race lasts beyond the monster, so it is wiped here; otherwise the
        // flag from an earlier birth would show up in the rows where nothing is bred.
        monster_lore[r_louse] = race_lore{};
        const int before = monster_count;
        feed_random_values({c.roll});
        take_monster_turn(louse);
        int asked = 0;
        const int64_t* ranges = fed_random_ranges(&asked);
        // The count is tested first so that the first range is not read when nothing was drawn.
        EXPECT_EQ(asked && ranges[0] == c.range, c.range != 0) << c.neighbours << " " << c.roll;
        EXPECT_EQ(monster_count, before + (c.bred ? 1 : 0)) << c.neighbours << " " << c.roll;
        // The louse is visible, so a birth teaches the player that its race multiplies. A failed
        // roll teaches nothing.
        EXPECT_EQ(monster_lore[r_louse].known_flags[1], c.bred ? mon2_MULTIPLY : 0u);
        if (c.bred) {
            EXPECT_EQ(at(louse), "30,110") << "breeding ends the action";
        }
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, ConcealmentMayHideThePlayer) {
    races[r_orc].spell_freq = 100;
    races[r_orc].spells1 = sure_spell;
    // The range is twice the character level less the race's level, here 2 * 10 - 7 = 13, and the
    // player is noticed on a roll of 0. A race of level 20 brings the range down to 0, so it
    // notices whatever was fed, and aggravation overrides concealment in the same way.
    const struct {
        bool aggravate;
        int race_level;
        int64_t roll;
        bool noticed;
    } cases[] = {{false, 7, 5, false}, {false, 7, 0, true}, {true, 7, 5, true}, {false, 20, 5, true}};
    for (const auto& c : cases) {
        player->timer_concealment = 10;
        player->ability_bytes[ability_aggravate] = c.aggravate;
        races[r_orc].level = static_cast<uint8_t>(c.race_level);
        const int slot = awake(r_orc, 30, 105);
        feed_random_values({c.roll});
        take_monster_turn(slot);
        // The orc casts whenever it may act against the player, so one cast message means noticed
        // and none means unnoticed.
        EXPECT_EQ(cast_messages().size(), c.noticed ? 1u : 0u) << c.aggravate << " " << c.race_level << " " << c.roll;
        // The range is checked only where the roll itself let the orc notice. Aggravation and the
        // level 20 race succeed without depending on it, so their first range would say nothing
        // about concealment.
        if (c.noticed && !c.aggravate && c.race_level < 20) {
            int asked = 0;
            EXPECT_EQ(fed_random_ranges(&asked)[0], 13);  // twice the character level less the race's
        }
        forget_messages();
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, UnnoticingMonstersHeadForTheirGoalOrWander) {
    player->timer_concealment = 10;
    const int slot = awake(r_orc, 30, 105);
    // The goal lies straight up the column while the player is to the west, so the step to row 29
    // shows which of the two the orc follows.
    mon(slot).goal_row = 20;
    mon(slot).goal_column = 105;
    feed_random_values({1});  // the player goes unnoticed
    take_monster_turn(slot);
    EXPECT_EQ(at(slot), "29,105");

    // A goal of row 0 and column 0 stands for none, which leaves wandering as the only way to go.
    // The second fed value picks the starting direction, and the step is taken from row 29, where
    // the first action ended.
    mon(slot).goal_row = mon(slot).goal_column = 0;
    feed_random_values({1, 2});  // unnoticed, then the wandering start: east
    take_monster_turn(slot);
    EXPECT_EQ(at(slot), "29,106");
}

TEST_F(MonsterAction, SpeakersBoastInViewAndUnseenSpeakersAreIt) {
    temp_folder folder;
    // The first line gives the number of lines and the next is passed over, so a drawn 0 picks the
    // shout and a drawn 1 would pick the sneer. The short file claims 5 lines but holds two;
    // drawing 4 runs past its end, and the orc then says nothing.
    folder.write("bravado.txt", "2\n(never chosen)\nshouts 'Run!'\nsneers.\n");
    folder.write("short.txt", "5\n(never chosen)\nshouts 'Run!'\n");
    const char* saved_folder = random_line_folder;
    // This pointer is global and borrows the text of the folder's path, so the saved value has to
    // be put back before the folder goes out of scope at the end of the test.
    random_line_folder = folder.path().c_str();
    races[r_orc].flags2 |= mon2_SPEAKING;
    const struct {
        const char* what;
        bool visible, in_view, afraid;
        const char* file;  // bravado.txt as it is, another file in its place, or "" for none
        int64_t line;      // the line drawn after the first
        const char* said;
    } cases[] = {
        {"seen", true, true, false, nullptr, 0, "The Cave orc shouts 'Run!'"},
        {"unseen", false, true, false, nullptr, 0, "It shouts 'Run!'"},
        {"out of view", true, false, false, nullptr, 0, ""},
        {"afraid", true, true, true, nullptr, 0, ""},
        {"short file", true, true, false, "short.txt", 4, ""},
        {"no file", true, true, false, "", 0, ""},
    };
    // The good text is read once before the loop, because the rows overwrite or delete this very
    // file and later rows need it back.
    const std::string boasts = folder.read("bravado.txt");
    for (const auto& c : cases) {
        folder.write("bravado.txt", c.file && c.file[0] ? folder.read(c.file) : boasts);
        // An empty name stands for a file that does not exist. The file is first written like the
        // others and then deleted, so nothing from an earlier row remains.
        if (c.file && !c.file[0]) std::remove(folder.file("bravado.txt").c_str());
        forget_messages();
        const int slot = awake(r_orc, 30, 110);
        mon(slot).visible = c.visible;
        mon(slot).fear_counter = c.afraid ? 10 : 0;
        // Only the monster's own grid is marked as in view. The flags of that grid are cleared
        // again after each row, or the out of view row would inherit the mark.
        if (c.in_view) mark(30, 110, 30, 110, grid_in_view);
        feed_random_values({0, c.line});  // it speaks
        take_monster_turn(slot);
        const Strings said = messages();
        // Only the first message counts, since the orc may go on to do something else that is
        // reported after its boast.
        EXPECT_EQ(said.empty() ? "" : said[0], c.said) << c.what;
        remove_monster_by_index(slot);
        cave_flags[pack_grid(30, 110)] = 0;
        stop_feeding_random();
    }
    random_line_folder = saved_folder;
}

TEST_F(MonsterAction, NoticingInViewMayForgetTrapWariness) {
    // In view, a roll of 0 makes the monster forget its wariness and a roll of 1 keeps it. Out of
    // view even a 0 changes nothing.
    const struct {
        bool in_view;
        int64_t roll;
        bool wary;
    } cases[] = {{true, 0, false}, {true, 1, true}, {false, 0, true}};
    for (const auto& c : cases) {
        const int slot = awake(r_orc, 30, 110);
        mon(slot).mflag |= mflag_trap_wary;
        if (c.in_view) mark(30, 110, 30, 110, grid_in_view);
        feed_random_values({c.roll});
        take_monster_turn(slot);
        EXPECT_EQ((mon(slot).mflag & mflag_trap_wary) != 0, c.wary) << c.in_view << " " << c.roll;
        remove_monster_by_index(slot);
        cave_flags[pack_grid(30, 110)] = 0;
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, TheSpellRollReachesTheChoiceWithinRange) {
    // Vision reaches beyond the spell range on purpose. At distance 21 the orc still sees the
    // player, so its silence there comes from the spell range of 20 and not from being idle.
    races[r_orc].vision = 30;
    races[r_orc].spells1 = sure_spell;
    // The roll must be below the frequency: at 50, 49 passes and 50 fails. Stun halves the
    // frequency, so 24 passes and 25 fails, and a frequency of 1 halves to 0, which even a roll of
    // 0 cannot beat. Confusion rules spells out, and the small device option cuts the range from
    // 20 to 10.
    const struct {
        int frequency;
        bool stunned, confused, small_device;
        int column;  // the player stands at column 100
        int64_t roll;
        bool asked;
    } cases[] = {
        {50, false, false, false, 105, 49, true}, {50, false, false, false, 105, 50, false},
        {50, true, false, false, 105, 24, true},  {50, true, false, false, 105, 25, false},
        {1, true, false, false, 105, 0, false},   {100, false, true, false, 105, 0, false},
        {100, false, false, false, 120, 0, true}, {100, false, false, false, 121, 0, false},
        {100, false, false, true, 110, 0, true},  {100, false, false, true, 111, 0, false},
    };
    for (const auto& c : cases) {
        options->option_values[opt_adult_small_device] = c.small_device;
        races[r_orc].spell_freq = static_cast<uint8_t>(c.frequency);
        const int slot = awake(r_orc, 30, c.column);
        mon(slot).stun_counter = c.stunned ? 5 : 0;
        mon(slot).confusion_counter = c.confused ? 5 : 0;
        feed_random_values({c.roll});
        take_monster_turn(slot);
        EXPECT_EQ(cast_messages(), c.asked ? Strings{arrow_from(slot)} : Strings{})
            << c.frequency << " " << c.stunned << c.confused << c.small_device << " " << c.column << " " << c.roll;
        forget_messages();
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
    // The option is switched off again because the rest of this test reads the ordinary ranges.
    options->option_values[opt_adult_small_device] = 0;

    // A chosen spell is cast and ends the action; none lets the monster move on.
    races[r_orc].spell_freq = 100;
    const int slot = awake(r_orc, 30, 105);
    mon(slot).current_mana = 10;
    forget_messages();
    // No roll is fed this time: at a frequency of 100 the spell roll passes anyway.
    take_monster_turn(slot);
    EXPECT_EQ(cast_messages(), Strings{arrow_from(slot)});
    EXPECT_EQ(mon(slot).current_mana, 8) << "an arrow is free; the cast takes 2 more";
    EXPECT_EQ(at(slot), "30,105");
    races[r_orc].spells1 = 0;
    take_monster_turn(slot);
    EXPECT_EQ(at(slot), "30,104");
}

TEST_F(MonsterAction, ArchersAskForMissilesSevenTimesInEight) {
    races[r_orc].flags2 |= mon2_ARCHER;
    races[r_orc].spells1 = sure_spell;
    // Here a roll of 0 is the one that fails, the reverse of the spell roll above. Beside the
    // player, at column 101, or while confused, the archer does not ask even on a 1.
    const struct {
        int column;
        bool confused;
        int64_t roll;
        bool asked;
    } cases[] = {{103, false, 1, true}, {103, false, 0, false}, {101, false, 1, false}, {103, true, 1, false}};
    for (const auto& c : cases) {
        const int slot = awake(r_orc, 30, c.column);
        mon(slot).confusion_counter = c.confused ? 3 : 0;
        feed_random_values({c.roll});
        take_monster_turn(slot);
        const bool asked = cast_messages() == Strings{arrow_from(slot)};
        EXPECT_EQ(asked, c.asked) << c.column << " " << c.confused << " " << c.roll;
        forget_messages();
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, ErraticMoversWanderByTheirFlagsAndShowThem) {
    // The two flags add up: 25 passes on rolls below 25, 50 below 50, and both together below 75,
    // so 74 wanders and 75 does not. A monster that does not wander steps west towards the player,
    // to column 104.
    const struct {
        uint32_t flags;
        bool visible;
        int column;
        int64_t roll;
        const char* now_at;  // a wandering step goes south (start 0)
        // A visible monster gives its flags away even when the roll fails, as the roll of 25
        // shows. An unseen one teaches nothing, and neither does one beside the player, where the
        // wandering roll is not used.
        uint32_t learnt;
    } cases[] = {
        {mon1_RAND_25, true, 105, 24, "31,105", mon1_RAND_25},
        {mon1_RAND_25, true, 105, 25, "30,104", mon1_RAND_25},
        {mon1_RAND_50, true, 105, 49, "31,105", mon1_RAND_50},
        {mon1_RAND_25 | mon1_RAND_50, true, 105, 74, "31,105", mon1_RAND_25 | mon1_RAND_50},
        {mon1_RAND_25 | mon1_RAND_50, false, 105, 75, "30,104", 0},
        {mon1_RAND_50, true, 101, 0, "30,101", 0},  // beside the player: it attacks instead
    };
    for (const auto& c : cases) {
        races[r_orc].flags1 = mon1_MALE | c.flags;
        monster_lore[r_orc] = race_lore{};
        const int slot = awake(r_orc, 30, c.column);
        mon(slot).visible = c.visible;
        // The second value is the starting direction, needed only when the first one sends the orc
        // wandering.
        feed_random_values({c.roll, 0});
        take_monster_turn(slot);
        EXPECT_EQ(at(slot), c.now_at) << c.flags << " " << c.roll;
        EXPECT_EQ(monster_lore[r_orc].known_flags[0], c.learnt) << c.flags << " " << c.roll;
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, WithoutBlowsAMonsterBesideThePlayerSpendsItsTurnsInSilence) {
    // With the hooks gone the orc has nothing to strike with. It must still finish its action
    // without stepping onto the player's grid, without a message and without hurting the player.
    hooks.reset();  // no melee yet
    const int slot = awake(r_orc, 30, 101);
    mon(slot).visible = 1;
    for (int turn = 0; turn < 5; turn++) take_monster_turn(slot);
    EXPECT_EQ(at(slot), "30,101");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(player->hit_points_now, 100);
}

TEST_F(MonsterAction, ConfusedMonstersStepAtRandom) {
    const int slot = awake(r_orc, 30, 105);
    // The player is to the west, so the step north comes from the confusion and not from the
    // chase. The second action is aimed at the wall the same way and is simply lost.
    mon(slot).confusion_counter = 5;
    feed_random_values({1});  // north
    take_monster_turn(slot);
    EXPECT_EQ(at(slot), "29,105");
    put_wall(28, 105);
    feed_random_values({1});  // into the wall: no step
    take_monster_turn(slot);
    EXPECT_EQ(at(slot), "29,105");
}

// ---- Ranges ---------------------------------------------------------------------------------

TEST_F(MonsterAction, RangesFollowFearManaLevelsAndAbilities) {
    // A minimum of 25 means flight. Besides fear, low mana causes it for races so flagged: with a
    // full 60, having 9 left flees and 10 does not, which puts the limit at a sixth. The other
    // rows change one thing at a time against the plain one, where both ranges are 1.
    const struct {
        const char* what;
        // The slot number itself counts in the comparison of levels. In slot 1 an orc of level 7
        // flees a character of level 36, but in slot 8, where bit 3 is set, the same orc stands
        // its ground.
        int slot_wanted;  // 0: the next free slot
        int level, character;
        // Health decides when the levels are close. With both sides whole the orc holds against
        // level 32 and flees level 33. A player down to 20 of 100 no longer frightens it at 33,
        // while an orc at half its hit points flees already at 31. The row of 30000s tries the
        // comparison with very large numbers.
        int player_max, player_now, monster_max, monster_now;
        // Being unable to move and being unable to hit each add 3 to the minimum: 1 + 3 = 4 for
        // either, and 1 + 3 + 3 = 7 for both. Neither changes the 25 of a frightened monster.
        uint32_t flags1, flags2;
        // With a frequency of 25, having 6 of 20 mana raises the best range to 4, while 5 is too
        // little and a frequency of 24 too rare.
        int fear, mana, mana_now, spell_freq;
        // A breath raises the best range to 6 while more than half the hit points are left: 26 of
        // 50 will do, 25 will not. A shriek is not worth keeping a distance for, so that row stays
        // at 1.
        uint32_t spells1;
        // The gap matters to monsters that cannot hit. When a faster player is 2 grids away,
        // backing off is pointless and the minimum returns to 1; at 3 grids, or at equal speed, it
        // stays 4.
        int column, speed_gap;  // the player is faster by the gap
        int min_range, best_range;
    } cases[] = {
        {"plain", 0, 7, 10, 100, 100, 50, 50, 0, 0, 0, 0, 0, 0, 0, 110, 0, 1, 1},
        {"afraid", 0, 7, 10, 100, 100, 50, 50, 0, 0, 5, 0, 0, 0, 0, 110, 0, 25, 25},
        {"low on mana", 0, 7, 10, 100, 100, 50, 50, 0, mon2_LOW_MANA_RUN, 0, 60, 9, 0, 0, 110, 0, 25, 25},
        {"mana enough", 0, 7, 10, 100, 100, 50, 50, 0, mon2_LOW_MANA_RUN, 0, 60, 10, 0, 0, 110, 0, 1, 1},
        {"far below the player", 0, 7, 36, 100, 100, 50, 50, 0, 0, 0, 0, 0, 0, 0, 110, 0, 25, 25},
        {"below, both whole", 0, 7, 32, 100, 100, 50, 50, 0, 0, 0, 0, 0, 0, 0, 110, 0, 1, 1},
        {"below, whole, one more", 0, 7, 33, 100, 100, 50, 50, 0, 0, 0, 0, 0, 0, 0, 110, 0, 25, 25},
        {"below, player hurt", 0, 7, 33, 100, 20, 50, 50, 0, 0, 0, 0, 0, 0, 0, 110, 0, 1, 1},
        {"below, monster hurt", 0, 7, 31, 100, 100, 50, 25, 0, 0, 0, 0, 0, 0, 0, 110, 0, 25, 25},
        {"huge hit points", 0, 7, 28, 30000, 30000, 30000, 30000, 0, 0, 0, 0, 0, 0, 0, 110, 0, 1, 1},
        {"slot with bit 3", 8, 7, 36, 100, 100, 50, 50, 0, 0, 0, 0, 0, 0, 0, 110, 0, 1, 1},
        {"never moves", 0, 7, 10, 100, 100, 50, 50, mon1_NEVER_MOVE, 0, 0, 0, 0, 0, 0, 110, 0, 4, 4},
        {"never moves or hits", 0, 7, 10, 100, 100, 50, 50, mon1_NEVER_MOVE | mon1_NEVER_BLOW, 0, 0, 0, 0, 0, 0, 110,
         0, 7, 7},
        {"never hits, afraid", 0, 7, 10, 100, 100, 50, 50, mon1_NEVER_BLOW, 0, 5, 0, 0, 0, 0, 110, 0, 25, 25},
        {"never hits, faster player near", 0, 7, 10, 100, 100, 50, 50, mon1_NEVER_BLOW, 0, 0, 0, 0, 0, 0, 102, 10, 1,
         1},
        {"never hits, faster player at 3", 0, 7, 10, 100, 100, 50, 50, mon1_NEVER_BLOW, 0, 0, 0, 0, 0, 0, 103, 10, 4,
         4},
        {"never hits, same speed near", 0, 7, 10, 100, 100, 50, 50, mon1_NEVER_BLOW, 0, 0, 0, 0, 0, 0, 102, 0, 4, 4},
        {"afraid, faster player near", 0, 7, 10, 100, 100, 50, 50, 0, 0, 5, 0, 0, 0, 0, 102, 10, 25, 25},
        {"archer", 0, 7, 10, 100, 100, 50, 50, 0, mon2_ARCHER, 0, 0, 0, 0, 0, 110, 0, 1, 4},
        {"caster with mana", 0, 7, 10, 100, 100, 50, 50, 0, 0, 0, 20, 6, 25, 0, 110, 0, 1, 4},
        {"caster short of mana", 0, 7, 10, 100, 100, 50, 50, 0, 0, 0, 20, 5, 25, 0, 110, 0, 1, 1},
        {"rare caster", 0, 7, 10, 100, 100, 50, 50, 0, 0, 0, 20, 6, 24, 0, 110, 0, 1, 1},
        {"breather", 0, 7, 10, 100, 100, 50, 26, 0, 0, 0, 0, 0, 25, mspell1_BRTH_FIRE, 110, 0, 1, 6},
        {"hurt breather", 0, 7, 10, 100, 100, 50, 25, 0, 0, 0, 0, 0, 25, mspell1_BRTH_FIRE, 110, 0, 1, 1},
        {"shrieker", 0, 7, 10, 100, 100, 50, 50, 0, 0, 0, 0, 0, 25, 1u << 0, 110, 0, 1, 1},
    };
    for (const auto& c : cases) {
        clear_monster_list();  // slot 1 unless the row asks for another
        races[r_orc].level = static_cast<uint8_t>(c.level);
        races[r_orc].flags1 = c.flags1;
        races[r_orc].flags2 = c.flags2;
        races[r_orc].mana = static_cast<uint8_t>(c.mana);
        races[r_orc].spell_freq = static_cast<uint8_t>(c.spell_freq);
        races[r_orc].spells1 = c.spells1;
        player->character_level = static_cast<int16_t>(c.character);
        player->hit_points_max = static_cast<int16_t>(c.player_max);
        player->hit_points_now = static_cast<int16_t>(c.player_now);
        player->speed_value = static_cast<int16_t>(110 + c.speed_gap);
        int slot = awake(r_orc, 30, c.column);
        if (c.slot_wanted) {
            move_monster_record(slot, c.slot_wanted);
            // The record has changed its place, so the index has to follow before the reference
            // below is taken; otherwise the test would set up and measure the old slot.
            slot = c.slot_wanted;
        }
        monster& m = mon(slot);
        m.max_hit_points = static_cast<int16_t>(c.monster_max);
        m.hit_points = static_cast<int16_t>(c.monster_now);
        m.fear_counter = static_cast<uint8_t>(c.fear);
        m.current_mana = static_cast<uint8_t>(c.mana_now);
        // The ranges are worked out directly, without an action, so the monster neither moves nor
        // casts before they are read.
        set_monster_ranges(slot);
        EXPECT_EQ(m.min_range, c.min_range) << c.what;
        EXPECT_EQ(m.best_range, c.best_range) << c.what;
        remove_monster_by_index(slot);
    }
}

// ---- Recovery -------------------------------------------------------------------------------

TEST_F(MonsterAction, StatesWearOffWithMessagesForVisibleMonsters) {
    // Hold comes first and shuts out the rest: on a roll of 56 it drops from 5 to 4 and the stun
    // stays at 5, while on 55 it breaks at once and the stun then takes its own roll. For stun, 16
    // clears it entirely and 17 takes off one.
    const struct {
        const char* what;
        bool visible;
        int hold, breath, stun, confusion, fear, speed;
        // Confusion and fear fall by one without a roll, so their lists are empty. Speed is rolled
        // for only when it is more than 4 away from 110: 115 draws a value and 114 does not.
        std::vector<int64_t> rolls;
        int hold_after, breath_after, stun_after, confusion_after, fear_after, speed_after;
        const char* said;
    } cases[] = {
        {"still held", true, 5, 0, 5, 0, 0, 110, {56}, 4, 0, 5, 0, 0, 110, ""},
        {"hold breaks", true, 5, 0, 5, 0, 0, 110, {55, 329}, 0, 0, 4, 0, 0, 110,
         "The Cave orc emerges from a Holding spell."},
        {"hold runs out", true, 1, 0, 0, 0, 0, 110, {799}, 0, 0, 0, 0, 0, 110,
         "The Cave orc emerges from a Holding spell."},
        {"black breath lifts", true, 0, 5, 0, 0, 0, 110, {0}, 0, 0, 0, 0, 0, 110,
         "The Cave orc recovers from the Black Breath."},
        {"black breath stays", true, 0, 5, 0, 0, 0, 110, {1}, 0, 5, 0, 0, 0, 110, ""},
        {"stun clears at once", true, 0, 0, 5, 0, 0, 110, {16}, 0, 0, 0, 0, 0, 110, "The Cave orc is no longer stunned."},
        {"stun eases", true, 0, 0, 5, 0, 0, 110, {17}, 0, 0, 4, 0, 0, 110, ""},
        {"confusion eases", true, 0, 0, 0, 2, 0, 110, {}, 0, 0, 0, 1, 0, 110, ""},
        {"confusion ends", true, 0, 0, 0, 1, 0, 110, {}, 0, 0, 0, 0, 0, 110, "The Cave orc is no longer confused."},
        {"fear ends", true, 0, 0, 0, 0, 1, 110, {}, 0, 0, 0, 0, 0, 110, "The Cave orc recovers his courage."},
        {"fear eases", true, 0, 0, 0, 0, 2, 110, {}, 0, 0, 0, 0, 1, 110, ""},
        {"slow ends", true, 0, 0, 0, 0, 0, 104, {63}, 0, 0, 0, 0, 0, 110, "the Cave orc is no longer slowed."},
        {"slow stays", true, 0, 0, 0, 0, 0, 104, {62}, 0, 0, 0, 0, 0, 104, ""},
        {"haste ends", true, 0, 0, 0, 0, 0, 115, {0}, 0, 0, 0, 0, 0, 110, "the Cave orc is no longer hasted."},
        {"haste within 4", true, 0, 0, 0, 0, 0, 114, {}, 0, 0, 0, 0, 0, 114, ""},
        {"unseen", false, 0, 0, 1, 0, 1, 104, {329, 63}, 0, 0, 0, 0, 0, 110, ""},
    };
    for (const auto& c : cases) {
        forget_messages();
        const int slot = awake(r_orc, 30, 105);
        monster& m = mon(slot);
        m.visible = c.visible;
        m.hold_counter = static_cast<uint8_t>(c.hold);
        m.black_breath_counter = static_cast<uint8_t>(c.breath);
        m.stun_counter = static_cast<uint8_t>(c.stun);
        m.confusion_counter = static_cast<uint8_t>(c.confusion);
        m.fear_counter = static_cast<uint8_t>(c.fear);
        m.current_speed = static_cast<uint8_t>(c.speed);
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        // The second argument asks for regeneration, which has a test of its own, so it is left
        // off here.
        tick_monster_states(slot, false);
        EXPECT_EQ(m.hold_counter, c.hold_after) << c.what;
        EXPECT_EQ(m.black_breath_counter, c.breath_after) << c.what;
        EXPECT_EQ(m.stun_counter, c.stun_after) << c.what;
        EXPECT_EQ(m.confusion_counter, c.confusion_after) << c.what;
        EXPECT_EQ(m.fear_counter, c.fear_after) << c.what;
        EXPECT_EQ(m.current_speed, c.speed_after) << c.what;
        EXPECT_EQ(last_message(), c.said) << c.what;
        // Nothing may be left over. Together with the values above, this shows that the states
        // drew their rolls in the order listed, since a skipped roll would leave one behind.
        EXPECT_EQ(fed_random_values_left(), 0) << c.what;
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, CourageReturnsOnlyWhenTheRangesNoLongerSayFlee) {
    // Against a level 40 character the ranges still answer 25 once the counter is empty. The fear
    // itself is over, but the message about courage would be false, so none may appear.
    player->character_level = 40;  // far above the orc: it flees all the same
    const int slot = awake(r_orc, 30, 105);
    mon(slot).visible = 1;
    mon(slot).fear_counter = 1;
    tick_monster_states(slot, false);
    EXPECT_EQ(mon(slot).fear_counter, 0);
    EXPECT_EQ(mon(slot).min_range, 25);
    EXPECT_EQ(last_message(), "");
}

TEST_F(MonsterAction, SlowedMonstersRecoverByTheirLevel) {
    // A higher level recovers on lower rolls: 66 is not enough at levels 0 and 1 but is at level
    // 2, where 65 still fails. At level 101 even 0 is enough, while at 102 neither 0 nor 66 brings
    // the speed back.
    const struct {
        int level;
        int64_t roll;
        bool recovers;
    } cases[] = {{0, 66, false}, {1, 66, false}, {2, 66, true}, {2, 65, false},
                 {101, 0, true}, {102, 0, false}, {102, 66, false}};
    for (const auto& c : cases) {
        races[r_orc].level = static_cast<uint8_t>(c.level);
        const int slot = awake(r_orc, 30, 105);
        mon(slot).current_speed = 100;
        feed_random_values({c.roll});
        tick_monster_states(slot, false);
        // Recovery is not gradual: one good roll takes the speed from 100 straight back to the
        // normal 110.
        EXPECT_EQ(mon(slot).current_speed, c.recovers ? 110 : 100) << c.level << " " << c.roll;
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, NoiseAndLoudDeedsWakeSleepers) {
    // Noise is heard when the roll is below the peak, so at 100 a 99 is heard and a 100 is not.
    // Sleep then falls by 100 divided by the distance in whole numbers: 20 at 5 grids and 1 at 60.
    // A distance of 0 counts as 1 and takes off 100.
    const struct {
        const char* what;
        bool aggravate, in_view;
        int sleep, column;
        uint32_t peak;
        // A loud deed is a second chance, open only to sleepers in view. After the noise roll
        // fails, 399 is below the deed's 400 and a third roll of 4 takes 4 + 1 = 5 off the sleep:
        // 30 becomes 25, and 3 becomes 0. Out of view just the noise roll is drawn.
        int32_t deed;
        std::vector<int64_t> rolls;
        // The lore counts the noise that was heard, as a waking or as an ignoring. Aggravation and
        // deeds leave both counts at zero.
        int sleep_after, wakes, ignores;
        const char* said;
    } cases[] = {
        {"aggravation", true, false, 30, 105, 0, 0, {}, 0, 0, 0, "The Cave orc wakes up."},
        {"heard, sleeps on", false, false, 30, 105, 100, 0, {99}, 10, 0, 1, ""},
        {"not heard", false, false, 30, 105, 100, 0, {100}, 30, 0, 0, ""},
        {"heard, wakes", false, false, 20, 105, 100, 0, {0}, 0, 1, 0, "The Cave orc wakes up."},
        {"far: 1 a time", false, false, 20, 160, 100, 0, {0}, 19, 0, 1, ""},
        {"beyond its vision", false, false, 20, 125, 10000, 0, {}, 20, 0, 0, ""},
        {"no distance at all", false, false, 200, 99, 100, 0, {0}, 100, 0, 1, ""},
        {"a deed in view stirs it", false, true, 30, 105, 0, 400, {9999, 399, 4}, 25, 0, 0, "The Cave orc stirs."},
        {"a deed in view wakes it", false, true, 3, 105, 0, 400, {9999, 399, 4}, 0, 0, 0, "The Cave orc wakes up."},
        {"a deed not loud enough", false, true, 30, 105, 0, 400, {9999, 400}, 30, 0, 0, ""},
        {"a deed out of view", false, false, 30, 105, 0, 400, {9999}, 30, 0, 0, ""},
    };
    races[r_orc].vision = 20;
    for (const auto& c : cases) {
        forget_messages();
        // The row at distance 60 needs a vision that reaches that far, or it would end up like the
        // one beyond its vision, with no roll at all.
        races[r_orc].vision = static_cast<uint8_t>(c.column == 160 ? 60 : 20);
        monster_lore[r_orc] = race_lore{};
        player->ability_bytes[ability_aggravate] = c.aggravate;
        player_noise_peak = c.peak;
        action_noise = c.deed;
        const int slot = awake(r_orc, 30, c.column);
        mon(slot).visible = 1;
        mon(slot).sleep_counter = static_cast<int16_t>(c.sleep);
        if (c.in_view) mark(30, c.column, 30, c.column, grid_in_view);
        if (c.column == 99) mon(slot).player_distance = 0;  // as a broken record might say
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        tick_monster_states(slot, false);
        EXPECT_EQ(mon(slot).sleep_counter, c.sleep_after) << c.what;
        EXPECT_EQ(monster_lore[r_orc].wake_count, c.wakes) << c.what;
        EXPECT_EQ(monster_lore[r_orc].ignore_count, c.ignores) << c.what;
        EXPECT_EQ(last_message(), c.said) << c.what;
        EXPECT_EQ(fed_random_values_left(), 0) << c.what;
        remove_monster_by_index(slot);
        cave_flags[pack_grid(30, c.column)] = 0;
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, RegenerationRestoresManaAndHitPointsUpToTheirMaximum) {
    // Hit points grow by a hundredth of the maximum, 2 of 200, and by twice that for a
    // regenerating race. With a maximum of 50 the hundredth rounds to 0 and is raised to 1, and
    // 199 + 2 stops at 200. Black breath blocks the healing; its fed roll of 1 is the one that
    // keeps the breath in place.
    const struct {
        const char* what;
        // With a full mana of 10 and 5 left, a roll of 9 gives one point back and a roll of 10
        // gives none.
        int mana, mana_now, max, now, breath;
        uint32_t flags2;
        std::vector<int64_t> rolls;
        int mana_after, now_after, min_range_after;
    } cases[] = {
        {"mana returns", 10, 5, 200, 200, 0, 0, {9}, 6, 200, 5},
        {"mana stays", 10, 5, 200, 200, 0, 0, {10}, 5, 200, 5},
        {"mana full again", 10, 9, 200, 200, 0, 0, {0}, 10, 200, 0},
        {"a hundredth", 0, 0, 200, 100, 0, 0, {}, 0, 102, 5},
        {"regenerating", 0, 0, 200, 100, 0, mon2_REGENERATE, {}, 0, 104, 5},
        {"at least one", 0, 0, 50, 10, 0, 0, {}, 0, 11, 5},
        {"never above", 0, 0, 200, 199, 0, 0, {}, 0, 200, 0},
        {"black breath", 0, 0, 200, 100, 3, 0, {1}, 0, 100, 5},
        {"no maximum", 0, 0, 0, 0, 0, 0, {}, 0, 0, 5},
    };
    for (const auto& c : cases) {
        races[r_orc].mana = static_cast<uint8_t>(c.mana);
        races[r_orc].flags2 = c.flags2;
        const int slot = awake(r_orc, 30, 105);
        monster& m = mon(slot);
        m.current_mana = static_cast<uint8_t>(c.mana_now);
        m.max_hit_points = static_cast<int16_t>(c.max);
        m.hit_points = static_cast<int16_t>(c.now);
        m.black_breath_counter = static_cast<uint8_t>(c.breath);
        // A marker to see whether the range is reset. It falls to 0 when the tick restores the
        // last point lacking, and stays 5 while mana or hit points are still short, or when the
        // maximum is 0.
        m.min_range = 5;
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        tick_monster_states(slot, true);
        EXPECT_EQ(m.current_mana, c.mana_after) << c.what;
        EXPECT_EQ(m.hit_points, c.now_after) << c.what;
        EXPECT_EQ(m.min_range, c.min_range_after) << c.what;
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
}

TEST_F(MonsterAction, TheHealthBarFollowsItsMonster) {
    const int slot = awake(r_orc, 30, 105);
    player->health_bar_monster = static_cast<int16_t>(slot);
    tick_monster_states(slot, false);
    EXPECT_EQ(player->redraw_flags & (redraw_health | redraw_reserve_bar), redraw_health | redraw_reserve_bar);
    // The flags are cleared between the two calls so that the second check sees what the action
    // itself asked to redraw.
    player->redraw_flags = 0;
    take_monster_turn(slot);
    EXPECT_EQ(player->redraw_flags & (redraw_health | redraw_reserve_bar), redraw_health | redraw_reserve_bar);
}

TEST_F(MonsterAction, SmallDevicesHalveVisionAndFleeRange) {
    options->option_values[opt_adult_small_device] = 1;
    // Ten and eleven grids from the player lie on either side of the shortened sight, so the first
    // monster becomes active and the second stays idle.
    const int near = awake(r_orc, 30, 110);
    const int far = awake(r_kobold, 30, 111);
    take_monster_turn(near);
    take_monster_turn(far);
    EXPECT_TRUE(mon(near).mflag & mflag_active);
    EXPECT_FALSE(mon(far).mflag & mflag_active);
    mon(near).fear_counter = 3;
    set_monster_ranges(near);
    // Without the option a frightened monster keeps 25 grids away, as the table of ranges has it.
    EXPECT_EQ(mon(near).min_range, 15);

    // Fleeing monsters stop running at 15 grids (this one sees 20).
    races[r_orc].vision = 40;
    const struct {
        int distance;
        bool moves;
    } flights[] = {{14, true}, {15, false}};
    for (const auto& f : flights) {
        const int slot = awake(r_orc, 40, 110);
        // The orc stays at column 110 and the player is moved instead, to column 96 for a distance
        // of 14 and to 95 for 15, on a row away from the two monsters above.
        place_player(40, 110 - f.distance);
        mon(slot).fear_counter = 3;
        take_monster_turn(slot);
        EXPECT_EQ(at(slot) != "40,110", f.moves) << f.distance;
        remove_monster_by_index(slot);
    }
}

}  // namespace

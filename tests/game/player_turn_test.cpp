// The player's turns: the abort check, the end of a rest "as needed", the stair and pickup
// buttons, the pack overflow, the noise the monsters hear, absorbed mana, and the disturbance.
#include "game/player_turn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "effects/detection.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Runs batches of the player's turns on the fixture level and checks the state they leave, with
// some steps such as absorb_mana and disturb_player called directly. The tests set fields of the
// shared player by hand and then call take_turns, which feeds no keys, so a turn that asks for a
// command shows up as a wait. A turn uses up 100 energy, which has to be refilled before the next
// batch. A rest or a paralysis lets a turn pass without a command, so the effects of the turn
// itself can be read.
class PlayerTurns : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player->energy_store = 100;
    }
    // One batch of the player's turns; true when it stopped to ask for a command.
    bool take_turns() {
        play("", run_player_turns);
        return waited_at_end;
    }
};

// The resting cases fit a check on game turns divisible by 3: turn 3 and turn 2147483646 (3 *
// 715827882) cancel, turn 4 does not. A run or a repeat is cancelled on turn 4 as well. Under
// avoid_abort even turn 3 lets the rest go on.
TEST_F(PlayerTurns, InputDuringARestOrARepeatCancelsIt) {
    const struct {
        const char* what;
        int16_t rest, run, repeats;
        int32_t turn;
        bool avoid_abort, cancelled;
    } cases[] = {
        {"resting on a third game turn", 5, 0, 0, 3, false, true},
        {"resting on another game turn", 5, 0, 0, 4, false, false},
        {"resting late in a long game", 5, 0, 0, 2147483646, false, true},
        {"running", 0, 4, 0, 4, false, true},
        {"repeating", 0, 0, 3, 4, false, true},
        {"under avoid_abort", 5, 0, 0, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what an earlier case said, because the check below looks at the first message.
        take_messages();
        player->energy_store = 100;
        player->rest_counter = c.rest;
        player->run_counter = c.run;
        player->command_repeats_left = c.repeats;
        player->command_key = 'V';
        game_turn = c.turn;
        options->option_values[opt_avoid_abort] = c.avoid_abort;
        input_discard_request = 0;  // the last case stopped in the middle of a read
        // The key goes straight into the terminal's queue instead of the script of play, so it is
        // already pending when the turn begins, as if typed during the rest.
        term_queue_key('x');
        bool asked = take_turns();
        strings messages = take_messages();
        bool said = !messages.empty() && messages.front() == "Cancelled.";
        EXPECT_EQ(said, c.cancelled);
        // Cancelled, the player is asked for a command; the key typed is dropped.
        EXPECT_EQ(asked, c.cancelled);
        if (!c.cancelled) {
            // The cases that are not cancelled are all rests of 5 turns, so one turn must have
            // passed and left 4.
            EXPECT_EQ(player->rest_counter, c.rest - 1);
        }
        // A case that did not look at the input leaves the x in the queue, and it would then
        // cancel or answer the next case.
        term_discard_events();
    }
}

// Full is 50 hit points here. Mode -1 ends as soon as the player is full, whatever else is wrong;
// mode -2 also waits for the blindness to end. Being well but at 40 hit points ends neither.
TEST_F(PlayerTurns, RestingAsNeededEndsWhenFullAndForMinusTwoOnlyWhenWellToo) {
    const struct {
        int16_t mode, hit_points, blindness;
        bool ends;
    } cases[] = {
        {-1, 50, 10, true},    // blind, but full
        {-2, 50, 10, false},   // goes on until the blindness is gone
        {-2, 50, 0, true},
        {-1, 40, 0, false},
        {-2, 40, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.hit_points) + " " + std::to_string(c.blindness));
        player->energy_store = 100;
        player->rest_counter = c.mode;
        player->hit_points_now = c.hit_points;
        player->timer_blindness = c.blindness;
        bool asked = take_turns();
        EXPECT_EQ(asked, c.ends);
        // A negative mode is not counted down like a number of turns: it stays as it is until the
        // rest ends and sets it to 0.
        EXPECT_EQ(player->rest_counter, c.ends ? 0 : c.mode);
        if (!c.ends) {
            EXPECT_EQ(player->energy_store, 0) << "every rest turn takes 100";
        }
    }
}

TEST_F(PlayerTurns, TheButtonsFollowTheGridUnderThePlayer) {
    // Joins the labels in the order of the buttons, each followed by a space, so an exact
    // comparison also catches a button left over from the grid before.
    auto labels = [] {
        std::string all;
        for (int i = 0; i < key_buttons.count; i++) all += std::string(key_buttons.buttons[i].label) + " ";
        return all;
    };
    // While paralysed the player is not asked for a command, yet the buttons are still brought up
    // to date by the turn.
    player->timer_paralysis = 10;
    set_grid_feature(start_row, start_column, feat_up_staircase);
    take_turns();
    EXPECT_EQ(labels(), "< ");
    set_grid_feature(start_row, start_column, feat_down_staircase);
    player->energy_store = 100;
    take_turns();
    EXPECT_EQ(labels(), "> ");
    set_grid_feature(start_row, start_column, feat_floor);
    int index = claim_object_slot();
    object_list[index].kind = 1;
    // The object is hung on the grid by hand: its index becomes the head of the grid's chain. It
    // needs a kind, since a slot of kind 0 counts as empty.
    cave_object_index[layer_index(start_row, start_column)] = static_cast<int16_t>(index);
    player->energy_store = 100;
    take_turns();
    EXPECT_EQ(labels(), "g ");
}

// The slots the quiver takes lie at the end of the pack, with slot 23 as the spare one past it.
// With 2 taken, slot 21 is the first that must be empty: if it is held, 23, 22 and 21 are dropped
// in that order (x, w, v); if it is empty, nothing moves. A count of -4 behaves as 0, and 40
// reaches down to slot 0, which drops f (slot 5) and then a (slot 0).
TEST_F(PlayerTurns, WhatTheQuiverTakesFromThePackFallsOutLastSlotFirst) {
    const struct {
        int16_t quiver;
        std::vector<int> held;
        std::string dropped;  // the slot labels, in order
    } cases[] = {
        {2, {21, 22, 23}, "xwv"},
        {2, {22, 23}, ""},  // the first slot the quiver takes is empty
        {0, {23}, "x"},
        // A damaged record's count stays inside the pack.
        {-4, {23}, "x"},
        {40, {0, 5}, "fa"},
    };
    options->option_values[opt_auto_more] = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quiver);
        std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
        for (int slot : c.held) {
            inventory[slot].kind = 1;
            inventory[slot].number = 1;
        }
        player->quiver_slots_used = c.quiver;
        player->timer_paralysis = 10;
        player->energy_store = 100;
        take_messages();
        take_turns();
        std::string dropped, reported;
        for (const std::string& m : take_messages()) {
            // These messages end in the slot label, a bracket and a full stop, as in "(x).", so
            // the label is the third character from the end.
            if (m.rfind("You drop ", 0) == 0) dropped += m[m.size() - 3];
            else if (m.rfind("You have ", 0) == 0) reported += m[m.size() - 3];  // what is left
            else EXPECT_EQ(m, "Your pack overflows!");
        }
        // A dropped object gives both a "You drop" and a "You have" line, so the two strings of
        // labels must agree in letters and in order.
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(reported, c.dropped);
        for (int slot : c.held)
            EXPECT_EQ(inventory[slot].kind != 0, c.dropped.empty()) << slot;
    }
}

// The noise is the level plus the deed: 100 + 51 = 151, and a rest halves it to 75, the half being
// cut off. Concealment brings 320 down to 200, unless the player aggravates. The result only
// replaces a peak that is lower, so 100 leaves a peak of 500 alone.
TEST_F(PlayerTurns, TheNoisePeakTakesTheLoudestDeedHalvedWhileRestingAndMutedWhileConcealed) {
    const struct {
        const char* what;
        uint32_t level;
        int32_t deed;
        bool resting, concealed, aggravating;
        uint32_t peak_before, peak;
    } cases[] = {
        {"a deed", 100, 51, false, false, false, 0, 151},
        {"resting, odd", 100, 51, true, false, false, 0, 75},
        {"concealed", 300, 20, false, true, false, 0, 200},
        {"concealed but aggravating", 300, 20, false, true, true, 0, 320},
        {"quieter than the peak", 100, 0, false, false, false, 500, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->energy_store = 100;
        player->noise_level = c.level;
        action_noise = c.deed;
        // The two states exclude each other: the resting case must not be paralysed, and the
        // others are paralysed so that the turn ends without a command.
        player->timer_paralysis = c.resting ? 0 : 10;
        player->rest_counter = c.resting ? 5 : 0;
        player->timer_concealment = c.concealed ? 20 : 0;
        player->ability_bytes[ability_aggravate] = c.aggravating;
        player_noise_peak = c.peak_before;
        take_turns();
        EXPECT_EQ(player_noise_peak, c.peak);
    }
}

// Mana fills up to a maximum of 10 and the rest of the pool is lost. An evil caster burns when the
// excess is greater than the character level, here 1: 9 + 3 leaves 2 over and burns, 8 + 3 leaves
// 1 and does not. With the mana already full nothing is said, but the pool is still emptied.
TEST_F(PlayerTurns, AbsorbedManaFillsUpAndTooMuchBurnsAnEvilCaster) {
    p_class evil_class = *player_class_record;
    // The class keeps its specialties as bits counted from class_special_first, so the specialty
    // number has to be shifted down before it selects a bit. The change is made on a copy and the
    // shared record stays as it was.
    evil_class.specials |= 1u << (specialty_evil - class_special_first);
    const struct {
        int16_t pool, mana;
        bool evil;
        int16_t mana_after;
        strings messages;
        bool burnt;
    } cases[] = {
        {5, 3, false, 8, {"You gain mana."}, false},
        {20, 3, false, 10, {"You gain mana."}, false},
        {20, 3, true, 10, {"You gain mana.", "You absorb too much mana!"}, true},
        {9, 3, true, 10, {"You gain mana.", "You absorb too much mana!"}, true},  // 2 left, above level 1
        {8, 3, true, 10, {"You gain mana."}, false},                               // 1 left
        {20, 10, false, 10, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pool) + (c.evil ? " evil" : ""));
        // The null only marks the ordinary cases; point_player_records at once puts the real class
        // record back in its place.
        player_class_record = c.evil ? &evil_class : nullptr;
        if (!c.evil) point_player_records();
        player->mana_absorb_pool = c.pool;
        player->mana_now = c.mana;
        player->hit_points_now = 50;
        take_messages();
        absorb_mana();
        EXPECT_EQ(player->mana_now, c.mana_after);
        EXPECT_EQ(player->mana_absorb_pool, 0);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(player->hit_points_now < 50, c.burnt);
    }
    // evil_class ends with this test, so the global pointer must not be left pointing at it.
    point_player_records();
}

// A redraw hook takes no arguments and returns nothing, so the count is kept in a global that the
// test sets to 0 again after each step.
int recall_redraws = 0;
void count_recall_redraw() { recall_redraws++; }

// The steps build on each other: each is compared with the race and the lore as the step before
// left them, so they can't be reordered freely. Changing the lore of race 2 asks for one redraw if
// the window shows the changed part. Race 0 means no race is tracked and asks for none.
TEST_F(PlayerTurns, TheRecallWindowIsRedrawnWhenItsRaceOrWhatItShowsOfTheLoreChanges) {
    // The recall window must be switched on for one of the windows, since otherwise no redraw
    // would be wanted and the counts would stay at 0.
    options->window_flags[0] |= window_monster_recall;
    set_pending_work(pending_set::window, window_monster_recall, count_recall_redraw);
    recall_redraws = 0;
    race_lore& lore = *lore_record(2);
    const struct {
        const char* what;
        int16_t race;
        void (*change)(race_lore& lore);
        int redraws;
    } steps[] = {
        {"a race", 2, nullptr, 1},
        {"the same", 2, nullptr, 0},
        {"a blow seen", 2, [](race_lore& l) { l.blow_counts[3]++; }, 1},
        {"a flag learnt", 2, [](race_lore& l) { l.known_flags[5] |= 1; }, 1},
        {"a spell cast", 2, [](race_lore& l) { l.spell_casts++; }, 1},
        {"a sighting, not shown", 2, [](race_lore& l) { l.sightings++; }, 0},
        {"another race", 3, nullptr, 1},
        {"none", 0, nullptr, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.change) s.change(lore);
        player->recall_race = s.race;
        track_recall_window();
        EXPECT_EQ(recall_redraws, s.redraws);
        recall_redraws = 0;
    }
}

// Each case starts from a blank player record: set prepares the fields, disturb_player gets the
// level, and check reads the outcome. Runs, repeats and rests end from level 0 on, searching from
// level 1 and a queued command from level 2. Automatic pickup is withdrawn at level 1 only if the
// hit points are below the warning and a pickup is waiting.
TEST_F(PlayerTurns, DisturbanceEndsWhatItsLevelCovers) {
    const struct {
        const char* what;
        int level;
        void (*set)(player_record* p);
        bool (*check)(const player_record* p);
    } cases[] = {
        {"0 ends a run, not the searching", 0,
         [](player_record* p) { p->run_counter = 5, p->search_mode_on = 1; },
         [](const player_record* p) { return p->run_counter == 0 && p->search_mode_on == 1; }},
        {"1 ends both", 1, [](player_record* p) { p->run_counter = 5, p->search_mode_on = 1; },
         [](const player_record* p) {
             // Searching changes the player's bonuses, so ending it must also ask for them to be
             // worked out again.
             return p->run_counter == 0 && !p->search_mode_on && (p->update_flags & update_bonuses);
         }},
        {"1 keeps a queued command", 1, [](player_record* p) { p->queued_command = 'x'; },
         [](const player_record* p) { return p->queued_command == 'x'; }},
        {"2 drops it", 2, [](player_record* p) { p->queued_command = 'x'; },
         [](const player_record* p) { return p->queued_command == 0; }},
        {"repeats are lost", 0, [](player_record* p) { p->command_repeats_left = 5; },
         [](const player_record* p) { return p->command_repeats_left == 0 && (p->redraw_flags & redraw_state); }},
        {"a rest ends", 0, [](player_record* p) { p->rest_counter = -2; },
         [](const player_record* p) { return p->rest_counter == 0 && (p->redraw_flags & redraw_state); }},
        {"in danger no automatic pickup", 1,
         [](player_record* p) { p->hit_points_max = 100, p->hit_points_now = 29, p->notice_flags = notice_pickup_step; },
         [](const player_record* p) { return p->auto_pickup_allowed == 0; }},
        {"at the warning itself it stays", 1,
         [](player_record* p) { p->hit_points_max = 100, p->hit_points_now = 30, p->notice_flags = notice_floor_step; },
         [](const player_record* p) { return p->auto_pickup_allowed == 1; }},
        {"without a pickup waiting it stays", 1,
         [](player_record* p) { p->hit_points_max = 100, p->hit_points_now = 29; },
         [](const player_record* p) { return p->auto_pickup_allowed == 1; }},
        {"level 0 leaves it", 0,
         [](player_record* p) { p->hit_points_max = 100, p->hit_points_now = 29, p->notice_flags = notice_pickup_step; },
         [](const player_record* p) { return p->auto_pickup_allowed == 1; }},
    };
    // The warning is in tenths of the maximum: 3 of 100 hit points is a limit of 30, which is why
    // 29 counts as danger and 30 does not.
    options->hitpoint_warning = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *player = player_record{};
        // The blank record has 0 here, which would look like a withdrawn pickup before anything
        // was called.
        player->auto_pickup_allowed = 1;
        c.set(player);
        disturb_player(c.level);
        EXPECT_TRUE(c.check(player));
    }
    // Under flush_disturb the pending input goes too.
    input_discard_request = 0;
    disturb_player(0);
    EXPECT_EQ(input_discard_request, 0);
    options->option_values[opt_flush_disturb] = 1;
    disturb_player(0);
    EXPECT_EQ(input_discard_request, 1);
}

}  // namespace

namespace {

TEST_F(PlayerTurns, ADetectedUnseenMonsterStaysShownThisTurnAndTheNext) {
    monster_race& race = monster_race_table[1];
    // The race table is shared, so the whole record is saved before its flags change and put back
    // at the end.
    const monster_race kept = race;
    race.flags1 &= ~mon1_UNIQUE;
    race.flags2 |= mon2_INVISIBLE;
    ASSERT_TRUE(place_single_monster(start_row + 2, start_column + 2, 1, false));
    const int slot = cave_monster_index[layer_index(start_row + 2, start_column + 2)];
    // Deeply asleep, the monster stays on its grid, so a change in what is shown comes from the
    // detection running out and not from a move.
    monster_list[slot].sleep_counter = 100;
    // Placement alone doesn't settle whether the monster is seen. The refresh makes it hidden
    // first, so that the detection is what shows it.
    refresh_monster_view(slot, false);
    ASSERT_EQ(monster_list[slot].visible, 0) << "unseen";
    ASSERT_TRUE(detect_nearby_invisible_monsters(5, false));
    EXPECT_EQ(monster_list[slot].visible, 1);
    std::vector<int> shown;
    for (int turn = 0; turn < 2; turn++) {
        // One rest turn per pass: the refill pays for exactly one turn, and the rest keeps it from
        // asking for a command. After the first turn the monster is still shown, after the second
        // it is gone.
        player->energy_store = 100;
        player->rest_counter = 5;
        take_turns();
        shown.push_back(monster_list[slot].visible);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0})) << "shown until the end of the next turn";
    race = kept;
}

}  // namespace

// Activations by number on the fixture level: each row's messages, projections, changes and
// recharge with fed rolls; the unknown numbers, the escapes, the dragon shapes, the aura.
#include "game/activation_effects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "effects/aimed_effects.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/targeting.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "interface/command_repeat.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// What the projections were asked to do, as short lines: "ball fire 225 r3 @6" (shape,
// effect, damage, radius, cone width or burst spread, keypad direction from the player),
// "view scare 45" for a monster in view, "centre weak_light 11" for a plain projection.
strings shots;
// What both recorders return for every projection. Rows with notice set turn it on, and that
// decides the follow-up line of some activations: number 190 adds "...which utterly baffle your
// foe!" with it and stays at its first message without it.
bool shots_notice = false;

// Looks the effect up in a table built once, on the first call. An effect missing from the table
// comes out as "?", so a projection with an unexpected effect shows up as a mismatch in the
// compared lines. A new effect in the rows needs its entry here first.
const char* effect_name(int effect) {
    static const std::map<int, const char*> names = {
        {effect_fire, "fire"},
        {effect_cold, "cold"},
        {effect_lightning, "lightning"},
        {effect_acid, "acid"},
        {effect_poison, "poison"},
        {effect_mana, "mana"},
        {effect_light, "light"},
        {effect_dark, "dark"},
        {effect_sound, "sound"},
        {effect_shards, "shards"},
        {effect_confusion, "confusion"},
        {effect_chaos, "chaos"},
        {effect_disenchant, "disenchant"},
        {effect_nether, "nether"},
        {effect_ice, "ice"},
        {effect_drain_orb, "drain_orb"},
        {effect_weak_light, "weak_light"},
        {effect_annihilate, "annihilate"},
        {effect_stone_to_mud, "stone_to_mud"},
        {effect_teleport_other, "teleport_other"},
        {effect_confuse_monster, "confuse_monster"},
        {effect_sleep_monster, "sleep_monster"},
        {effect_slow_monster, "slow_monster"},
        {effect_scare, "scare"},
        {effect_dispel_undead, "dispel_undead"},
        {effect_dispel_demons, "dispel_demons"},
        {effect_dispel_dragons, "dispel_dragons"},
        {effect_dispel_evil, "dispel_evil"},
        {effect_dispel_all, "dispel_all"},
        {effect_banish_evil, "banish_evil"},
        {effect_snuff_life, "snuff_life"},
        {effect_destroy_doors, "destroy_doors"},
        {effect_disarm, "disarm"},
    };
    const auto found = names.find(effect);
    return found == names.end() ? "?" : found->second;
}

// Reduces the offset from the player to its signs and reads the keypad digit from them, so
// distance and exact angle are lost. The monster four grids east gives dy 0 and dx 1, hence
// keypad[1][2], which is 6. A projection aimed at the player's own grid gives 0, the "@0" of the
// bursts around him.
int direction_from_player(int row, int column) {
    const int dy = (row > player->grid_row) - (row < player->grid_row);
    const int dx = (column > player->grid_column) - (column < player->grid_column);
    // Row 0 is north, because grid rows grow downwards; adding 1 moves the signs -1, 0 and 1 to
    // the indices 0, 1 and 2.
    static const int keypad[3][3] = {{7, 8, 9}, {4, 0, 6}, {1, 2, 3}};
    return keypad[dy + 1][dx + 1];
}

// Installed as aimed_projection_seam by SetUp. It turns a call into one line of shots and returns
// shots_notice, so the tests read the request itself and not its outcome on the level. The
// direction is taken from the player's grid at the moment of the call.
bool record_aimed(const aimed_projection_call& c) {
    char line[96];
    const char* name = effect_name(c.effect);
    const int to = direction_from_player(c.row, c.column);
    // The order of these tests decides the word. Beam comes first, then cone, for which the arc
    // flag is enough even at zero degrees ("cone fire 6 r2 w0" of the lash), then burst for a
    // source diameter. Radius 0 is a bolt only without proj_grids; with that flag it is written as
    // a ball, which is why stone_to_mud appears as "ball ... r0".
    if (c.flags & proj_beam) std::snprintf(line, sizeof line, "beam %s %d @%d", name, c.damage, to);
    else if ((c.flags & proj_arc) || c.degrees)
        std::snprintf(line, sizeof line, "cone %s %d r%d w%d @%d", name, c.damage, c.radius, c.degrees, to);
    else if (c.source_diameter)
        std::snprintf(line, sizeof line, "burst %s %d r%d s%d @%d", name, c.damage, c.radius, c.source_diameter, to);
    else if (c.radius == 0 && !(c.flags & proj_grids)) std::snprintf(line, sizeof line, "bolt %s %d @%d", name, c.damage, to);
    else std::snprintf(line, sizeof line, "ball %s %d r%d @%d", name, c.damage, c.radius, to);
    shots.emplace_back(line);
    return shots_notice;
}

// Installed as projection_pass_seam by SetUp. It sees a projection grid by grid and pass by pass,
// and writes a line for just two cases, so most calls leave no trace in shots.
bool record_pass(const projection_pass_call& c) {
    char line[96];
    // Above 0 means a monster: the player's own grid holds -1 and an empty one 0. With the one
    // monster of put_monster in view, an effect on everything in view gives one "view" line.
    if (c.pass == pass_monster && cave_monster_index[layer_index(c.row, c.column)] > 0) {
        std::snprintf(line, sizeof line, "view %s %d", effect_name(c.effect), c.damage);
        shots.emplace_back(line);
    }
    // Extent 0 is the middle of the projection, so an area effect is written once however many
    // grids it covers: the phial gives the single line "centre weak_light 11".
    if (c.pass == pass_grid && c.extent == 0) {
        std::snprintf(line, sizeof line, "centre %s %d", effect_name(c.effect), c.damage);
        shots.emplace_back(line);
    }
    return shots_notice;
}

// A message as logged, without its repeat count.
std::string without_count(const std::string& m) {
    // The last " <" is taken, and only when the message also ends in '>', so "Boom! <2>" becomes
    // "Boom!" while a message with a stray " <" in its middle stays whole.
    const size_t mark = m.rfind(" <");
    return mark != std::string::npos && m.back() == '>' ? m.substr(0, mark) : m;
}

// In order, not necessarily next to each other.
bool shown_in_order(const strings& shown, const strings& wanted) {
    // Walks the shown messages once and steps on in wanted at each match. Other messages in
    // between are passed over, and an empty wanted list is met at once. This check can't prove
    // that a message was absent; rows that need that call said from their after function.
    size_t at = 0;
    for (const std::string& m : shown)
        if (at < wanted.size() && without_count(m) == wanted[at]) at++;
    return at == wanted.size();
}

// Compares the whole message, repeat count included, unlike shown_in_order: "Boom! <2>" is not
// found when asked for "Boom!".
bool said(const strings& shown, const std::string& text) {
    for (const std::string& m : shown)
        if (m == text) return true;
    return false;
}

// SetUp gives the player this level and keeps it in kept_player, so player_back returns to it
// between activations.
constexpr int level = 30;
// None of the fixed timeouts in the table is 77, so an activation that forgets to set its recharge
// fails its row, and one that sets a recharge after an escape is seen too.
constexpr int untouched = 77;  // the worn object's timeout before each activation
// Not a timeout but a mark: the table test then looks the number up in random_recharges and checks
// a range. A row that uses it needs an entry there, since map::at throws for a missing key.
constexpr int any_recharge = -1;

// Runs activations on a worn ring with one monster in view and both projection seams recording.
// SetUp prepares a player and keeps a copy; the tests call player_back and put_monster between
// activations to get that state again, and activate to run one number with scripted keys and
// rolls. TearDown undoes the changes to what outlives a test: the player record, the seams, the
// race lore and the trap map.
class ActivationEffects : public GameTest {
protected:
    // Points straight into the inventory, at the left ring slot; the timeout checks read the
    // recharge from here after each activation.
    object* worn = nullptr;
    // Index into monster_list. It is set only when put_monster really places a monster; when the
    // monster still stands there the former value stays right.
    int monster_slot = 0;
    // The first object kind with tval 45, or 0 while none is found. The table test also watches
    // that activating the ring leaves this kind's aware and tried flags alone.
    int ring_kind = 0;
    // What the last run_activation returned; activate itself returns the messages, so a test reads
    // the two separately.
    activation_result result = activation_done;
    p_magic caster{};
    p_magic bookless{};

    // The order matters. The base fixture comes first, original_player is copied before anything
    // is changed, and kept_player only after the level, experience and stats are set. The messages
    // are drained last, so that no text from the preparation reaches the first test.
    void SetUp() override {
        GameTest::SetUp();
        original_player = *player;
        // Race 1 is the race put_monster places. Its lore is saved because effects on the monster
        // can add to it, and TearDown puts it back.
        if (const race_lore* lore = lore_record(1)) kept_lore = *lore;
        options->option_values[opt_auto_more] = 1;
        player_record* p = player;
        p->character_level = level;
        p->experience_points = p->peak_experience = 1000;
        // Current and peak value are both 18 in every stat, so a restored stat is checked against
        // 18 and a lasting loss shows as a peak below 18.
        for (int stat = 0; stat < stat_count; stat++) p->stat_now[stat] = p->stat_peak[stat] = 18;
        // The second half of the condition ends the loop at the first match, so ring_kind is the
        // lowest kind with that tval.
        for (int k = 1; k < limits->object_kind_count && !ring_kind; k++)
            if (object_kind_table[k].tval == 45) ring_kind = k;
        worn = &inventory[slot_left_ring];
        init_object_from_kind(worn, ring_kind);
        worn->number = 1;
        // Taken after all changes above: player_back copies this record over the player, so a
        // value set later in a SetUp, such as the command_item of Identifying, is lost at the next
        // player_back and must be set again.
        kept_player = *player;
        put_monster();
        shots.clear();
        shots_notice = false;
        // Both seams are global function pointers; from here on projections are reported to the
        // recorders until TearDown clears them or a test puts another function in.
        aimed_projection_seam = record_aimed;
        projection_pass_seam = record_pass;
        take_messages();
    }
    // Takes things down in an order that still works: the seams first, then the player's mark on
    // the level while his record still tells where he stands, then the records, and the base
    // fixture last.
    void TearDown() override {
        aimed_projection_seam = nullptr;
        projection_pass_seam = nullptr;
        // Must run before the record is overwritten, because it clears the player's mark from the
        // grid he is on now, which an activation may have changed.
        player_back();
        *player = original_player;
        if (race_lore* lore = lore_record(1)) *lore = kept_lore;  // probing learns the race
        // The trap detections mark a map beside the player record.
        if (trap_detect_map) std::memset(trap_detect_map, 0, flag_grid_count);
        clear_monster_list();
        // The mana test aims player_magic_record at caster or bookless, which are members of the
        // fixture and end with it, so the pointer must not stay as it is.
        point_player_records();
        // A global that activate also empties; cleared here so that no answer given in this test
        // is left for the next one.
        repeat_buffer = repeat_record{};
        GameTest::TearDown();
    }
    // A tough monster four grids east, in view, for the in-view effects.
    void put_monster() {
        // Due east on the player's row, so key 6 aims at it and it shows as "@6". A monster still
        // on the grid is kept as it is and the rest is skipped, which lets the loops call this
        // before each activation.
        const int row = start_row, column = start_column + 4;
        if (cave_monster_index[layer_index(row, column)] > 0) return;
        // ASSERT leaves only this function when it fails; the test that called it goes on, already
        // marked as failed.
        ASSERT_TRUE(place_single_monster(row, column, 1, false));
        monster_slot = cave_monster_index[layer_index(row, column)];
        monster_list[monster_slot].visible = 1;
        // Far more than any damage in the table, with current and maximum equal, so the monster is
        // unhurt and hard to kill.
        monster_list[monster_slot].hit_points = monster_list[monster_slot].max_hit_points = 5000;
        // Sets the view bits by hand, next to the visible mark, so that effects on monsters in
        // view find it without a fresh view calculation. Other bits of the grid stay.
        cave_flags[pack_grid(row, column)] |= grid_in_view | grid_seen;
    }
    // The player as he was, on the start grid.
    void player_back() {
        // Undoes whatever an activation did to the player record: place, timers, stats, shape and
        // hit points. It touches neither the pack nor the worn ring, so the tests reset the
        // timeout and the item's known bit themselves.
        player_record* p = player;
        // Bound before the record is overwritten, while the player's row and column are still
        // those the activation left. After a teleport this is the far grid whose mark has to go.
        int16_t& here = cave_monster_index[layer_index(p->grid_row, p->grid_column)];
        // Only the player's own mark is cleared; a monster index on the grid is left alone.
        if (here == -1) here = 0;
        *p = kept_player;
        // Needed even when he never moved, since the line above has then just cleared this very
        // grid.
        cave_monster_index[layer_index(start_row, start_column)] = -1;
    }
    // Runs the activation with the keys and the fed rolls; the messages it showed.
    strings activate(int number, const char* keys, std::initializer_list<int64_t> rolls = {}) {
        // Together with the zero heading below, this makes the activation ask its questions
        // afresh; a direction kept from the one before could otherwise answer them and leave the
        // scripted keys unread.
        repeat_buffer = repeat_record{};
        player->command_heading = 0;
        shots.clear();
        // Drops messages from preparation, such as placing the monster, so that the returned list
        // holds only this activation's.
        take_messages();
        // Without rolls the feed isn't started at all and the effect draws from the ordinary
        // generator. Such rows must expect only values that don't depend on chance, or a range.
        if (rolls.size()) feed_random_values(rolls);
        play(keys, [&] { result = run_activation(worn, number); });
        // Rolls the effect did not use are dropped here, so they can't shift the values of the
        // next activation.
        stop_feeding_random();
        while (screen_cover_depth > 0) restore_screen();
        return take_messages();
    }
    // kept_player is the prepared player that player_back returns to between activations;
    // original_player is the one the base fixture made, which TearDown restores.
    player_record kept_player{}, original_player{};
    race_lore kept_lore{};
};

// One case of the table test. The fields with defaults stand last, so a plain row can end after
// its timeout; a row that sets the shape has to spell out before, after and notice as well.
struct row {
    int number;
    // Only what the activation asks for: empty for an effect without questions, "6" for a
    // direction towards the monster, "\\e" to leave a further screen or question.
    const char* keys;
    // Values counted from 0, so a die shows one more than its roll: number 1 feeds 4 and 5 for 5 +
    // 6 = 11 damage, and its last roll 3 goes into the recharge of 13. The list only refers to an
    // array that lives as long as the row it was written in, so rows must not be copied to a
    // longer-lived place.
    std::initializer_list<int64_t> rolls;
    // Checked loosely, in order and with others allowed between; projections below must match
    // exactly, in number and order.
    strings messages;
    strings projections;
    int timeout;  // any_recharge: a random one (the effect draws too)
    // Runs after player_back and before the activation, to set what the effect should change. For
    // number 10 it shows stacking: from no haste the rolls 10 and 20 give haste 86 and recharge
    // 170, while from haste 7 only the 20 is fed, and haste ends at 12 with the same recharge.
    std::function<void()> before = nullptr;
    // Gets the messages shown, for changes of the player or for a message that must be missing.
    std::function<void(const strings&)> after = nullptr;
    bool notice = false;
    // The shape the player has at the start and must still have at the end; number 225 is the one
    // exception. The breath rows need shape_wyrm, because in another shape the same numbers change
    // the player instead.
    int shape = shape_normal;
};

player_record* P() { return player; }

// Runs each row from the same prepared player and checks result, messages, projections, recharge,
// changes and shape. Several numbers stand in more than one row, for another branch: 4 with and
// without notice, 165 with either roll, 205 with its five breaths.
TEST_F(ActivationEffects, EachNumberShowsItsMessagesRunsItsEffectAndRecharges) {
    // A copy, not a reference: the check at the end of each row compares it with the live record
    // to show that activating neither identifies the ring's kind nor marks it as tried.
    const object_kind kind_before = *kind_record(ring_kind);
    // Read a row as number, keys, rolls, messages, projections, timeout. Number 167 feeds 4, 4, 4,
    // 4 and 5: four dice of 5 make "beam weak_light 20 @6", and the last roll gives recharge 12.
    // The order of the rolls is the order in which the effect draws them, so a changed order of
    // draws breaks a row even if the odds are the same.
    const row rows[] = {
        {1, "", {4, 5, 3}, {"The phial wells with clear light...", "You are surrounded by a white light."},
         {"centre weak_light 11"}, 13},
        {2, "", {7}, {"The star shines brightly..."}, {}, 47},
        {3, "", {5}, {"The stone glows a deep green..."}, {}, 125},
        {4, "", {10, 9}, {"The amulet lets out a shrill wail...", "You thrust your evil enemies back!"},
         {"view banish_evil 60"}, 234, nullptr, [](const strings&) { EXPECT_EQ(P()->timer_evil_protection, 101); },
         true},
        {4, "", {10, 9}, {"The amulet lets out a shrill wail..."}, {"view banish_evil 60"}, 234, nullptr,
         [](const strings& m) { EXPECT_FALSE(said(m, "You thrust your evil enemies back!")); }},
        {5, "", {11}, {"The amulet floods the area with goodness..."}, {"view dispel_evil 120"}, 311},
        {7, "", {1}, {"You wind a mighty blast; your enemies tremble!"}, {"view scare 55"}, 41},
        {8, "", {2}, {"You exterminate small life."}, {"view snuff_life 8"}, 57},
        {10, "", {10, 20}, {"The ring glows brightly..."}, {}, 170, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_haste, 86); }},
        {10, "", {20}, {"The ring glows brightly..."}, {}, 170, [] { P()->timer_haste = 7; },
         [](const strings&) { EXPECT_EQ(P()->timer_haste, 12); }},
        {11, "6", {5}, {"The ring glows deep red..."}, {"ball fire 225 r3 @6"}, 280},
        {12, "6", {5}, {"The ring glows bright white..."}, {"ball cold 250 r3 @6"}, 330},
        {13, "6", {5}, {"The ring glows deep blue..."}, {"ball lightning 275 r3 @6"}, 380},
        {14, "4", {9, 100}, {"The ring glows intensely black..."}, {"bolt mana 350 @4"}, 550},
        {22, "", {}, {"You are surrounded by lightning..."},
         {"ball lightning 150 r3 @2", "ball lightning 150 r3 @8", "ball lightning 150 r3 @6", "ball lightning 150 r3 @4",
          "ball lightning 150 r3 @3", "ball lightning 150 r3 @1", "ball lightning 150 r3 @9", "ball lightning 150 r3 @7"},
         1000, nullptr, nullptr, false, shape_wyrm},
        {23, "", {0, 1, 2, 3, 4, 5, 6}, {"Your scales glow many colours..."}, {}, 400,
         [] {
             // Low hit points and some fear, so that both the healing and the cured fear can be
             // seen.
             P()->hit_points_now = 10;
             P()->timer_fear = 5;
         },
         [](const strings&) {
             // The seven rolls 0 to 6 are all different, so each timer tells which draw set it:
             // roll 0 gives 51 for berserk, roll 1 gives 52 for blessing, and so on to roll 6 and
             // 57 for poison. The healing draws none: 10 + 30 = 40.
             const player_record* p = P();
             EXPECT_EQ(p->hit_points_now, 40);
             EXPECT_EQ(p->timer_fear, 0);
             EXPECT_EQ(p->timer_berserk, 51);
             EXPECT_EQ(p->timer_blessing, 52);
             EXPECT_EQ(p->timer_resist_acid, 53);
             EXPECT_EQ(p->timer_resist_lightning, 54);
             EXPECT_EQ(p->timer_resist_fire, 55);
             EXPECT_EQ(p->timer_resist_cold, 56);
             EXPECT_EQ(p->timer_resist_poison, 57);
         },
         false, shape_wyrm},
        {24, "", {}, {"Your armor glows a bright white...", "You feel much better..."}, {}, 888,
         [] {
             P()->hit_points_now = 10;
             P()->cut_severity = 50;
         },
         [](const strings&) {
             // At least, not exactly, 50: the row fixes only that the player is back to the hit
             // points he began with and that the deep cut is gone.
             EXPECT_GE(P()->hit_points_now, 50);
             EXPECT_EQ(P()->cut_severity, 0);
         }},
        {25, "", {}, {"Your armor twists space around you..."}, {}, 2, nullptr,
         [](const strings&) { EXPECT_TRUE(P()->grid_row != start_row || P()->grid_column != start_column); }},
        {26, "\\e", {}, {"Your armor glows deep blue..."}, {}, 1500},
        {27, "", {}, {"Your armor glows bright red..."}, {"ball destroy_doors 0 r1 @0"}, 0},
        {28, "", {4, 50}, {"A shrill wailing sound surrounds you."}, {}, 250, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_evil_protection, 35); }},
        {32, "", {0, 1, 2, 3}, {"Your shield glows many colours..."}, {}, 160, nullptr,
         [](const strings&) {
             // Rolls 0 to 3 give 21 to 24. The sum leaves open which of the first three
             // resistances takes which roll; cold is pinned to the last one. Poison must stay 0
             // here, while number 41 feeds a fifth roll of 4 and gets 25 for it.
             const player_record* p = P();
             EXPECT_EQ(p->timer_resist_acid + p->timer_resist_lightning + p->timer_resist_fire + p->timer_resist_cold,
                       21 + 22 + 23 + 24);
             EXPECT_EQ(p->timer_resist_cold, 24);
             EXPECT_EQ(p->timer_resist_poison, 0);
         }},
        {33, "", {}, {}, {}, 100,
         [] {
             // All five ailments start at 5, and the sum of 0 afterwards shows that each one is
             // cured, as none of them goes below zero.
             player_record* p = P();
             p->timer_poison = p->timer_confusion = p->timer_blindness = p->stun_severity = p->cut_severity = 5;
         },
         [](const strings&) {
             const player_record* p = P();
             EXPECT_EQ(p->timer_poison + p->timer_confusion + p->timer_blindness + p->stun_severity + p->cut_severity, 0);
         }},
        {34, "", {}, {"Your shield gleams with blinding light..."}, {"burst light 75 r6 s20 @0", "view confuse_monster 45"},
         250},
        {37, "", {3}, {"Your helm glows bright white...", "An image forms in your mind..."}, {}, 58},
        {38, "", {}, {"Your crown glows deep blue...", "You feel a warm tingling inside..."}, {}, 500,
         [] {
             P()->hit_points_now = 10;
             P()->cut_severity = 50;
         },
         [](const strings&) {
             // The same cure as number 24, reached through another object with its own messages
             // and recharge.
             EXPECT_GE(P()->hit_points_now, 50);
             EXPECT_EQ(P()->cut_severity, 0);
         }},
        {41, "", {0, 1, 2, 3, 4}, {"Your cloak glows many colours..."}, {}, 200, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_resist_poison, 25); }},
        {42, "", {}, {"Your cloak glows deep blue..."}, {"ball sleep_monster 55 r1 @0"}, 55},
        {43, "\\e", {}, {"Your cloak glows bright yellow..."}, {}, 90},
        {44, "", {}, {"Your cloak twists space around you..."}, {}, 45},
        {45, "", {}, {"Your cloak glows a deep red..."}, {}, 450, [] { P()->experience_points = 400; },
         [](const strings&) { EXPECT_EQ(P()->experience_points, 1000); }},
        {52, "6", {1, 2}, {"Your gloves glow extremely brightly..."}, {"bolt mana 5 @6"}, 0},
        {53, "6", {0, 1, 2, 3, 4, 5, 6, 7, 0, 3}, {"Your gauntlets radiate magical energy..."}, {"bolt mana 37 @6"}, 10},
        {54, "", {20}, {"Your gauntlets are covered in frost..."}, {}, 120, nullptr,
         [](const strings&) {
             // The mask keeps the brand bits alone, so the equality also proves that no second
             // brand is set beside it.
             EXPECT_EQ(P()->special_attack_flags & attack_brand_bits, attack_brand_cold);
             // The fed roll goes to the recharge, not to the brand: 20 gives 120 here, 0 gives 100
             // for number 55 and 49 gives 149 for number 56, while the brand lasts a fixed 50, 40
             // and 30.
             EXPECT_EQ(P()->timer_weapon_brand, 50);
         }},
        {55, "", {0}, {"Your gauntlets are covered in sparks..."}, {}, 100, nullptr,
         [](const strings&) {
             EXPECT_EQ(P()->special_attack_flags & attack_brand_bits, attack_brand_lightning);
             EXPECT_EQ(P()->timer_weapon_brand, 40);
         }},
        {56, "", {49}, {"Your gauntlets are covered in acid..."}, {}, 149, nullptr,
         [](const strings&) {
             EXPECT_EQ(P()->special_attack_flags & attack_brand_bits, attack_brand_acid);
             EXPECT_EQ(P()->timer_weapon_brand, 30);
         }},
        {57, "6", {9, 2}, {"Your cesti gleam brown and grey..."}, {"ball stone_to_mud 30 r0 @6"}, 5},
        {61, "", {19}, {"Your boots glow bright green..."}, {}, 200, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_haste, 40); }},
        {62, "", {}, {"Your boots glow deep blue..."}, {}, 5, [] { P()->timer_fear = P()->timer_poison = 5; },
         [](const strings&) { EXPECT_EQ(P()->timer_fear + P()->timer_poison, 0); }},
        {63, "", {34}, {"You understand the structure of the dungeon around you."}, {}, 70},
        {66, "6", {7, 7, 7, 7, 7, 7, 6}, {"Your dagger is covered in fire..."}, {"bolt fire 48 @6"}, 13},
        {67, "6", {0, 0, 0, 0, 0, 5}, {"Your dagger is covered in frost..."}, {"bolt cold 5 @6"}, 11},
        {68, "6", {1, 1, 1, 1, 4}, {"Your dagger is covered in sparks..."}, {"bolt lightning 8 @6"}, 9},
        {69, "6", {3}, {"Your dagger throbs deep green..."}, {"ball poison 12 r3 @6"}, 7},
        {70, "6", {4}, {"Your dagger is covered in frost..."}, {"ball cold 45 r2 @6"}, 9},
        {71, "6", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"Your sword glows a pale blue..."}, {"bolt cold 12 @6"}, 300},
        {72, "6", {}, {"Your sword glows an intense blue-white..."}, {"cone ice 250 r10 w40 @6"}, 200},
        {73, "6", {}, {"Your sword glows an intense red..."}, {"ball fire 150 r2 @6"}, 200},
        {78, "6", {}, {"Your axe blade glows black..."}, {"bolt annihilate 120 @6"}, 400},
        {79, "6", {}, {"Your spear glows a bright white..."}, {"ball cold 100 r2 @6"}, 500},
        {80, "6", {0}, {"Your spear pulsates..."}, {"ball stone_to_mud 21 r0 @6"}, 5},
        {81, "", {}, {"Your axe lets out a long, shrill note..."}, {}, 1500},
        {82, "", {0, 0, 0, 0, 2}, {"Your battle axe radiates deep purple..."}, {}, 5,
         [] {
             P()->hit_points_now = 10;
             P()->cut_severity = 120;
         },
         [](const strings&) {
             // Four rolls of 0 are four dice of 1, so 10 hit points become 14. The cut of 120 is
             // eased to 10 but not closed.
             EXPECT_EQ(P()->hit_points_now, 14);
             EXPECT_EQ(P()->cut_severity, 10);
         }},
        {83, "6", {}, {"Your trident glows deep red..."}, {"bolt teleport_other 55 @6"}, 75},
        {84, "", {5}, {"Your scythe glows soft white..."}, {}, 200, nullptr,
         [](const strings&) { EXPECT_EQ(P()->recall_countdown, 20); }},
        {89, "6", {}, {"Your flail glows in scintillating colours..."}, {"bolt confuse_monster 50 @6"}, 15},
        {90, "6", {}, {"Your morning star rages in fire..."}, {"ball fire 125 r3 @6"}, 150},
        {91, "", {0, 99}, {"Your mace glows bright green..."}, {}, 199, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_haste, 21); }},
        {93, "", {}, {"Your quarterstaff glows brightly..."}, {}, 20},
        {94, "6", {}, {"Your hammer glows white..."}, {"bolt annihilate 90 @6"}, 70},
        {99, "", {0}, {"The bolt you have ready to hand gleams with deadly power."}, {}, 201, nullptr,
         [](const strings&) { EXPECT_TRUE(P()->special_attack_flags & attack_special_shot); }},
        {135, "6", {0, 0, 0, 0, 0, 0, 0}, {"You launch a bolt of fire."}, {"bolt fire 6 @6"}, 7},
        {136, "6", {}, {"You feel a sphere of fire form between your hands."}, {"burst fire 90 r1 s20 @6"}, 250},
        {137, "", {}, {"The fires of the Sun rise in wrath!"}, {"burst fire 150 r5 s20 @0"}, 600},
        {138, "6", {1, 1, 1, 1, 1, 1, 1}, {"You launch a bolt of frost."}, {"bolt cold 12 @6"}, 8},
        {139, "6", {}, {"You hurl a sphere of killing frost."}, {"burst cold 90 r1 s20 @6"}, 250},
        {140, "", {}, {"A wild Northland frost storms uncontrollably!"}, {"burst cold 150 r5 s20 @0"}, 600},
        {141, "6", {7, 7, 7, 7, 7, 7, 6}, {"You launch a bolt of acid."}, {"bolt acid 48 @6"}, 13},
        {142, "6", {}, {"A sphere of deadly acid forms upon your hand."}, {"burst acid 90 r1 s20 @6"}, 250},
        {143, "", {}, {"A tornado of acid melts armour and flesh!"}, {"burst acid 160 r3 s20 @0"}, 600},
        {144, "6", {0, 0, 0, 0, 0, 0, 0}, {"You launch a bolt of electricity."}, {"bolt lightning 6 @6"}, 7},
        {145, "6", {}, {"You summon ball lightning to your aid."}, {"burst lightning 90 r1 s20 @6"}, 250},
        {146, "", {}, {"A massive stroke of lightning smites the ground!", "Boom!"},
         {"burst lightning 130 r2 s20 @0", "burst sound 25 r9 s20 @0"}, 600},
        {147, "6", {0, 0, 0, 0, 0, 0, 21}, {"You launch a poison dart."}, {"bolt poison 6 @6"}, 43},
        {148, "6", {}, {"Deadly gases blanket the area."}, {"burst poison 110 r9 s30 @0"}, 300},
        {149, "6", {}, {"You throw a radiant sphere..."}, {"ball light 50 r0 @6", "ball confusion 10 r0 @6"}, 250},
        {150, "", {}, {"You bathe the area in radiant light!"}, {"view weak_light 175"}, 600},
        {151, "", {}, {"A tide of life surrounds you!"}, {"view dispel_undead 100"}, 300},
        {152, "", {}, {"A wave of goodness washes over you..."}, {"view dispel_evil 100"}, 400, nullptr,
         [](const strings& m) {
             // The wanted list passes over extra messages, so the missing one has to be asked for
             // by name. The hit points back this up: all 50 are still there.
             EXPECT_FALSE(said(m, "Your black soul is hit!"));
             EXPECT_EQ(P()->hit_points_now, 50);
         }},
        {152, "", {}, {"A wave of goodness washes over you...", "Your black soul is hit!"}, {"view dispel_evil 100"},
         400,
         [] {
             // The entry and the count belong together: the player now has this one specialty. The
             // same wave that left him at 50 in the row before takes half his hit points, down to
             // 25.
             P()->learned_specialties[0] = specialty_evil;
             P()->specialties_in_use = 1;
         },
         [](const strings&) { EXPECT_EQ(P()->hit_points_now, 25); }},
        {153, "6", {0, 0, 0, 0, 0, 0, 0}, {"Spells to dispel an undead antagonist surround you..."},
         {"bolt dispel_undead 7 @6"}, 200},
        {154, "6", {32, 32, 32, 32, 32, 32, 32}, {"Spells to dispel a demonic adversary surround you..."},
         {"bolt dispel_demons 231 @6"}, 200},
        {155, "6", {1, 1, 1, 1, 1, 1, 1}, {"Spells to dispel a dragonic foe surround you..."},
         {"bolt dispel_dragons 14 @6"}, 200},
        {156, "6", {}, {"A cleansing ball materializes on your fingertips."}, {"burst drain_orb 60 r1 s20 @6"}, 175},
        {157, "", {0}, {"You feel blessed for battle."}, {}, 200, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_blessing, 25); }},
        {157, "", {11}, {"You feel blessed for battle."}, {}, 200, [] { P()->timer_blessing = 10; },
         [](const strings&) { EXPECT_EQ(P()->timer_blessing, 34); }},
        {158, "", {119}, {"You reveal yourself in wrath; your enemies tremble!"}, {"view scare 50"}, 239},
        {159, "", {0, 0, 0, 0, 0}, {"You feel somewhat better."}, {}, 85,
         [] {
             P()->hit_points_now = 10;
             P()->cut_severity = P()->timer_poison = 20;
         },
         [](const strings&) {
             // Five rolls of 0 heal five points, 10 to 15. Cut and poison both start at 20 and end
             // at 15: eased, not cured.
             EXPECT_EQ(P()->hit_points_now, 15);
             EXPECT_EQ(P()->cut_severity, 15);
             EXPECT_EQ(P()->timer_poison, 15);
         }},
        {160, "", {0, 0, 0, 0, 0, 0, 0}, {"You feel better."}, {}, 225,
         [] {
             P()->hit_points_now = 10;
             P()->cut_severity = 20;
             P()->timer_poison = 30;
         },
         [](const strings&) {
             // Seven dice of 1 heal 10 to 17. Cut and poison start at different values, so the two
             // reductions are told apart: 20 to 5 and 30 to 10.
             EXPECT_EQ(P()->hit_points_now, 17);
             EXPECT_EQ(P()->cut_severity, 5);
             EXPECT_EQ(P()->timer_poison, 10);
         }},
        {161, "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"You feel much better."}, {}, 500,
         [] {
             P()->hit_points_now = 10;
             P()->cut_severity = 20;
             P()->timer_poison = 30;
         },
         [](const strings&) {
             // Ten dice of 1 heal 10 to 20, and unlike the two weaker cures nothing of the cut or
             // the poison remains.
             EXPECT_EQ(P()->hit_points_now, 20);
             EXPECT_EQ(P()->cut_severity + P()->timer_poison, 0);
         }},
        {162, "", {}, {"Tender hands massage your hurts away."}, {}, 500,
         [] {
             player_record* p = P();
             p->timer_poison = p->timer_confusion = p->timer_blindness = p->stun_severity = p->cut_severity = 5;
             // Only the current value is lowered; the peak stays at 18, which is what the cure
             // restores it to.
             p->stat_now[stat_con] = 10;
         },
         [](const strings&) {
             const player_record* p = P();
             EXPECT_EQ(p->timer_poison + p->timer_confusion + p->timer_blindness + p->stun_severity + p->cut_severity, 0);
             EXPECT_EQ(p->stat_now[stat_con], 18);
         }},
        {163, "", {4}, {"A shrill wail surrounds you.", "You feel somewhat safer."}, {}, 250, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_evil_protection, 29); }},
        {163, "", {4}, {"A shrill wail surrounds you.", "You feel somewhat safer."}, {}, 250,
         [] { P()->timer_evil_protection = 10; }, [](const strings&) { EXPECT_EQ(P()->timer_evil_protection, 15); }},
        {164, "6", {99}, {"You unleash the powers of Unmaking!"}, {"ball chaos 100 r2 @6"}, 600},
        {165, "6", {0}, {"You envoke the powers of Law...", "...and razor-sharp obsidian chips hail upon your foes!"},
         {"ball shards 150 r4 @6"}, 600},
        {165, "6", {1}, {"You envoke the powers of Law...", "...and an awful cacophony shakes the dungeon!"},
         {"ball sound 150 r4 @6"}, 600},
        {166, "6", {}, {"You cast a gleaming orb of midnight hue!"}, {"burst nether 100 r1 s20 @6"}, 400},
        {167, "6", {4, 4, 4, 4, 5}, {"A line of shimmering yellow light appears."}, {"beam weak_light 20 @6"}, 12},
        {168, "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7},
         {"Light radiates outward in all directions."},
         {"beam weak_light 4 @2", "beam weak_light 4 @8", "beam weak_light 4 @6", "beam weak_light 4 @4",
          "beam weak_light 4 @3", "beam weak_light 4 @1", "beam weak_light 4 @9", "beam weak_light 4 @7"},
         16},
        {171, "", {0, 0}, {"All around you move with dreamlike slowness."}, {}, 120, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_haste, 21); }},
        {172, "6", {}, {"You weave a pattern of rejection and denial."}, {"bolt teleport_other 70 @6"}, 110},
        {173, "", {4}, {"A thrilling battle song awakes the warrior within you!"}, {}, 200,
         [] {
             P()->hit_points_now = 10;
             P()->timer_fear = 5;
         },
         [](const strings&) {
             // Ten hit points are added without a roll; the one fed roll, 4, shows up in the 30
             // turns of heroism.
             EXPECT_EQ(P()->hit_points_now, 20);
             EXPECT_EQ(P()->timer_fear, 0);
             EXPECT_EQ(P()->timer_heroism, 30);
         }},
        {174, "", {0, 5}, {"Wild music plays, and you dance up a storm...", "Your wild movements exhaust you!"},
         {"burst sound 24 r8 s20 @0", "burst shards 32 r8 s20 @0", "burst confusion 8 r8 s20 @0"}, 300, nullptr,
         [](const strings&) { EXPECT_EQ(P()->hit_points_now, 44); }},
        {174, "", {1}, {"Wild music plays, and you dance up a storm..."},
         {"burst sound 24 r8 s20 @0", "burst shards 32 r8 s20 @0", "burst confusion 8 r8 s20 @0"}, 300, nullptr,
         [](const strings& m) {
             // The first roll decides the exhaustion. In the row above it is 0, and the second
             // roll of 5 costs 6 hit points, 50 to 44; here it is 1, so neither the message nor
             // the loss may appear.
             EXPECT_FALSE(said(m, "Your wild movements exhaust you!"));
             EXPECT_EQ(P()->hit_points_now, 50);
         }},
        {175, "", {0, 0, 0, 0}, {"Quadricolored magics swirl around you protectingly."}, {}, 400, nullptr,
         [](const strings&) {
             // Four rolls, four resistances, each 20 + 1. Poison is left out here; number 176
             // feeds a fifth roll and gets 21 for it.
             EXPECT_EQ(P()->timer_resist_cold, 21);
             EXPECT_EQ(P()->timer_resist_poison, 0);
         }},
        {176, "", {0, 0, 0, 0, 0}, {"Penticolored magics swirl around you protectingly."}, {}, 400, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_resist_poison, 21); }},
        {177, "", {}, {"You pass through a transparent gateway..."}, {}, any_recharge},
        {178, "", {}, {"Time and space twist about you..."}, {}, 80},
        {179, "", {5}, {}, {}, 350, nullptr, [](const strings&) { EXPECT_EQ(P()->recall_countdown, 20); }},
        {180, "", {}, {"Surrounded by darkness, you envoke light and beauty.", "Your spirit regains its natural vitality."},
         {}, 800, [] { P()->experience_points = 400; }, [](const strings&) { EXPECT_EQ(P()->experience_points, 1000); }},
        {181, "", {}, {"A multicolored mist surounds you, restoring body and mind."}, {}, 800,
         [] { P()->stat_now[stat_str] = P()->stat_now[stat_chr] = 9; },
         [](const strings&) { EXPECT_EQ(P()->stat_now[stat_str] + P()->stat_now[stat_chr], 36); }},
        {182, "", {0}, {"Magics coalesce to form a shimmering barrier."}, {}, 400, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_mystic_shield, 26); }},
        {182, "", {4}, {"Magics coalesce to form a shimmering barrier."}, {}, 400, [] { P()->timer_mystic_shield = 10; },
         [](const strings&) { EXPECT_EQ(P()->timer_mystic_shield, 30); }},
        {184, "", {199}, {"The missile you have ready to hand gleams with deadly power."}, {}, 400, nullptr,
         [](const strings&) { EXPECT_TRUE(P()->special_attack_flags & attack_special_shot); }},
        {185, "", {3}, {"You search for monsters."}, {}, 8},
        {186, "", {0}, {"You hunt for evil creatures..."}, {}, 5},
        {187, "", {29}, {"You sense the dungeon around you."}, {}, 60},
        {188, "", {0}, {"A mental image of your surroundings is fixed in your mind."}, {}, 31},
        {189, "", {9}, {"The secrets of traps and doors are revealed."}, {}, 20},
        {190, "6", {}, {"You chant runes of confusing...", "...which utterly baffle your foe!"},
         {"bolt confuse_monster 50 @6"}, 250, nullptr, nullptr, true},
        {190, "6", {}, {"You chant runes of confusing..."}, {"bolt confuse_monster 50 @6"}, 250, nullptr,
         [](const strings& m) { EXPECT_FALSE(said(m, "...which utterly baffle your foe!")); }},
        {191, "6", {}, {"A fine dust appears in your hand, and you throw it...", "...sending a foe to the realm of dreams!"},
         {"bolt sleep_monster 50 @6"}, 250, nullptr, nullptr, true},
        {192, "6", {}, {"You lock eyes with an enemy...", "...and break his courage!"}, {"bolt scare 50 @6"}, 250, nullptr,
         nullptr, true},
        {193, "6", {}, {"You focus on the mind of an opponent...", "...and sap his strength!"},
         {"bolt slow_monster 50 @6"}, 250, nullptr, nullptr, true},
        {194, "", {}, {"A mighty hand drives your foes from you!"}, {"view banish_evil 80"}, 400},
        {195, "6", {6}, {"You feel skilled hands guiding your disarming."}, {"ball disarm 0 r0 @6"}, 14},
        {196, "", {}, {"You intone a bewildering hex...", "...which utterly baffles your foes!"},
         {"view confuse_monster 45"}, 300, nullptr, nullptr, true},
        {197, "", {}, {"Soft, soothing music washes over you..", "...and sends your enemies to sleep!"},
         {"view sleep_monster 45"}, 300, nullptr, nullptr, true},
        {197, "", {}, {"Soft, soothing music washes over you.."}, {"view sleep_monster 45"}, 300, nullptr,
         [](const strings& m) { EXPECT_FALSE(said(m, "...and sends your enemies to sleep!")); }},
        {198, "", {}, {"You reveal yourself in wrath; your enemies tremble!"}, {"view scare 45"}, 300},
        {199, "", {}, {"A opaque cloud blankets the area...", "...and dissipates, along with your opponents' strength!"},
         {"view slow_monster 45"}, 300, nullptr, nullptr, true},
        {199, "", {}, {"A opaque cloud blankets the area...", "...and dissipates without effect."},
         {"view slow_monster 45"}, 300},
        {200, "6", {0}, {"You breathe lightning."}, {"cone lightning 130 r10 w40 @6"}, 350, nullptr, nullptr, false,
         shape_wyrm},
        {201, "6", {1}, {"You breathe frost."}, {"cone cold 140 r10 w40 @6"}, 351, nullptr, nullptr, false, shape_wyrm},
        {202, "6", {2}, {"You breathe acid."}, {"cone acid 150 r10 w40 @6"}, 352, nullptr, nullptr, false, shape_wyrm},
        {203, "6", {3}, {"You breathe poison gas."}, {"cone poison 150 r10 w40 @6"}, 353, nullptr, nullptr, false,
         shape_wyrm},
        {204, "6", {4}, {"You breathe fire."}, {"cone fire 160 r10 w40 @6"}, 354, nullptr, nullptr, false, shape_wyrm},
        {205, "6", {0, 0}, {"You breathe fire."}, {"cone fire 190 r10 w40 @6"}, 350, nullptr, nullptr, false, shape_wyrm},
        {205, "6", {1, 0}, {"You breathe lightning."}, {"cone lightning 190 r10 w40 @6"}, 350, nullptr, nullptr, false,
         shape_wyrm},
        {205, "6", {2, 0}, {"You breathe frost."}, {"cone cold 190 r10 w40 @6"}, 350, nullptr, nullptr, false, shape_wyrm},
        {205, "6", {3, 0}, {"You breathe acid."}, {"cone acid 190 r10 w40 @6"}, 350, nullptr, nullptr, false, shape_wyrm},
        {205, "6", {4, 0}, {"You breathe poison gas."}, {"cone poison 190 r10 w40 @6"}, 350, nullptr, nullptr, false,
         shape_wyrm},
        {206, "6", {0}, {"You breathe confusion."}, {"cone confusion 130 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {207, "6", {0}, {"You breathe sound."}, {"cone sound 130 r10 w40 @6"}, 300, nullptr, nullptr, false, shape_wyrm},
        {208, "6", {1, 0}, {"You breathe chaos."}, {"cone chaos 180 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {208, "6", {0, 0}, {"You breathe disenchantment."}, {"cone disenchant 180 r10 w40 @6"}, 300, nullptr, nullptr,
         false, shape_wyrm},
        {209, "6", {1, 0}, {"You breathe sound."}, {"cone sound 190 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {209, "6", {0, 0}, {"You breathe shards."}, {"cone shards 190 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {210, "6", {0, 0}, {"You breathe shards."}, {"cone shards 210 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {210, "6", {1, 0}, {"You breathe chaos."}, {"cone chaos 210 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {210, "6", {2, 0}, {"You breathe disenchantment."}, {"cone disenchant 210 r10 w40 @6"}, 300, nullptr, nullptr,
         false, shape_wyrm},
        {210, "6", {3, 0}, {"You breathe sound."}, {"cone sound 210 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {211, "6", {1, 0}, {"You breathe darkness."}, {"cone dark 160 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {211, "6", {0, 0}, {"You breathe light."}, {"cone light 160 r10 w40 @6"}, 300, nullptr, nullptr, false,
         shape_wyrm},
        {212, "6", {299}, {"You breathe the elements."}, {"cone mana 240 r10 w40 @6"}, 599, nullptr, nullptr, false,
         shape_wyrm},
        {220, "6", {5, 10}, {}, {"ball acid 90 r3 @6"}, 60, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_resist_acid, 26); }},
        {221, "6", {5, 10}, {}, {"ball lightning 90 r3 @6"}, 60, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_resist_lightning, 26); }},
        {222, "6", {5, 10}, {}, {"ball fire 90 r3 @6"}, 60, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_resist_fire, 26); }},
        {223, "6", {5, 99}, {}, {"ball cold 90 r3 @6"}, 149, nullptr,
         [](const strings&) { EXPECT_EQ(P()->timer_resist_cold, 26); }},
        {224, "", {}, {}, {}, any_recharge},
        {225, "", {}, {"You become a fierce Lion."}, {}, 200, nullptr,
         [](const strings&) { EXPECT_EQ(P()->shape_index, shape_lion); }},
        // The earthquake last: it rebuilds the grids round the player.
        {169, "", {}, {"You strike the floor, and the dungeon crumbles!"}, {}, any_recharge},
    };
    // Lowest and highest recharge, both allowed, for the numbers marked any_recharge.
    const std::map<int, std::pair<int, int>> random_recharges = {{177, {11, 20}}, {224, {40, 79}}, {169, {41, 80}}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "activation " << r.number << " keys '" << r.keys << "'");
        // First the player, then the monster: a player whom the last row teleported onto the
        // monster's grid has to leave it before a monster can be placed there.
        player_back();
        put_monster();
        // Set after player_back, which would otherwise put the kept shape back, and ahead of
        // before, which may still change the player.
        player->shape_index = static_cast<uint8_t>(r.shape);
        if (r.before) r.before();
        shots_notice = r.notice;
        // Without this a row could pass on the timeout of the row before it.
        worn->timeout = untouched;
        const strings shown = activate(r.number, r.keys, r.rolls);
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(result, activation_done);
        // The messages are printed on failure because this check only yields true or false; the
        // comparison of shots prints both lists by itself.
        EXPECT_TRUE(shown_in_order(shown, r.messages)) << testing::PrintToString(shown);
        EXPECT_EQ(shots, r.projections);
        if (r.timeout == any_recharge) {
            // The range only bounds the value, as these effects draw other numbers from the same
            // generator and no roll is fed for them.
            EXPECT_GE(worn->timeout, random_recharges.at(r.number).first);
            EXPECT_LE(worn->timeout, random_recharges.at(r.number).second);
        } else {
            EXPECT_EQ(worn->timeout, r.timeout);
        }
        if (r.after) r.after(shown);
        // Also covers the breath rows: breathing must not end the dragon shape.
        EXPECT_EQ(player->shape_index, r.number == 225 ? shape_lion : r.shape) << "the shape stays";
        const object_kind& kind = *kind_record(ring_kind);
        EXPECT_EQ(kind.aware, kind_before.aware);
        EXPECT_EQ(kind.tried, kind_before.tried);
    }
}

// The numbers without an effect, as a list of ranges.
constexpr int unknown_ranges[][2] = {{0, 0},     {6, 6},     {9, 9},     {16, 21},   {29, 31},   {35, 36},
                                     {39, 40},   {46, 51},   {58, 60},   {64, 65},   {74, 77},   {85, 88},
                                     {95, 98},   {100, 100}, {102, 134}, {213, 219}, {226, 244}, {246, 260}};

// Both ends of a range count, so a single number is written as a pair of equal ones.
bool unknown_number(int number) {
    for (const auto& range : unknown_ranges)
        if (number >= range[0] && number <= range[1]) return true;
    return false;
}

// Checks the numbers from both sides: those in the ranges must be refused with the one message and
// no other effect, and each remaining number from 1 to 245 must not be. A new activation therefore
// has to be taken out of unknown_ranges.
TEST_F(ActivationEffects, NumbersWithoutAnEffectSayOopsAndSetNoRecharge) {
    // Numbers outside the table, for a lookup that cuts or flips its argument: 256 and more would
    // wrap in a byte, 32767 is the largest 16-bit value, and -245 is the negative of a number that
    // does have an effect.
    std::vector<int> numbers = {255, 256, 1000, 32767, -1, -245};
    for (const auto& range : unknown_ranges)
        for (int n = range[0]; n <= range[1]; n++) numbers.push_back(n);
    for (int number : numbers) {
        SCOPED_TRACE(number);
        worn->timeout = untouched;
        const strings shown = activate(number, "");
        EXPECT_EQ(result, activation_unrecognised);
        // The whole list is compared, so the message must be the only one.
        EXPECT_EQ(shown, strings{"Oops.  Activation type unrecognized."});
        EXPECT_EQ(worn->timeout, untouched);
        EXPECT_TRUE(shots.empty());
    }
    // Every other number up to 245 has its effect, its questions escaped.
    for (int number = 1; number <= 245; number++) {
        if (unknown_number(number)) continue;
        SCOPED_TRACE(number);
        player_back();
        put_monster();
        // Three escapes, enough for an effect that asks more than once. Both a finished and a
        // cancelled activation pass, as only a refusal matters here.
        const strings shown = activate(number, "\\e\\e\\e");
        EXPECT_NE(result, activation_unrecognised);
        EXPECT_FALSE(said(shown, "Oops.  Activation type unrecognized."));
    }
}

// What generation hands out has a row: the library's artifacts (100 aside), the worn jewellery
// and dragon armour, the forge weapons.
TEST_F(ActivationEffects, EveryActivationGenerationHandsOutHasAnEffect) {
    // The numbers written out belong to jewellery, dragon armour and forge weapons; those of the
    // artifacts are read from the loaded table, so a new artifact is covered without a change
    // here. A number met twice is just run twice.
    std::vector<int> numbers = {220, 221, 222, 223, 224, 225, 245, 200, 201, 202, 203, 204,
                                205, 206, 207, 208, 209, 210, 211, 212};
    int artifacts = 0;
    for (int a = 1; a < limits->artifact_count; a++) {
        const int number = artifact_table[a].activation;
        // Zero is an artifact without an activation. Number 100 is one of the unknown ranges and
        // would fail the check below.
        if (!number || number == 100) continue;
        numbers.push_back(number);
        artifacts++;
    }
    // Without a lower bound an empty or unread artifact table would let the test pass having
    // checked nothing of it.
    EXPECT_GT(artifacts, 20);
    for (int number : numbers) {
        SCOPED_TRACE(number);
        player_back();
        put_monster();
        activate(number, "\\e\\e\\e");
        EXPECT_NE(result, activation_unrecognised);
    }
}

// Escaping a question must leave the object as it was: no recharge, no projection, and
// activation_cancelled as the result. The numbers listed are those that ask for a direction or an
// item before anything happens.
TEST_F(ActivationEffects, AnEscapedDirectionOrItemSetsNoRecharge) {
    const int asking[] = {11,  12,  13,  14,  15,  52,  53,  57,  66,  67,  68,  69,  70,  71,  72,  73,  78,
                          79,  80,  83,  89,  90,  92,  94,  101, 135, 136, 138, 139, 141, 142, 144, 145, 147,
                          148, 149, 153, 154, 155, 156, 164, 165, 166, 167, 170, 172, 183, 190, 191, 192, 193,
                          195, 220, 221, 222, 223, 245};
    for (int number : asking) {
        SCOPED_TRACE(number);
        player_back();
        worn->timeout = untouched;
        // A single Escape has to be enough, so the first question must already end the activation.
        activate(number, "\\e");
        EXPECT_EQ(result, activation_cancelled);
        EXPECT_EQ(worn->timeout, untouched);
        EXPECT_TRUE(shots.empty());
    }
    // In the dragon shape the breaths ask first.
    for (int number : {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212}) {
        SCOPED_TRACE(number);
        player_back();
        // Outside this shape the same numbers would ask nothing and change the player, so the
        // Escape would not be read as an answer. It must follow player_back, which resets the
        // shape.
        player->shape_index = shape_wyrm;
        worn->timeout = untouched;
        const strings shown = activate(number, "\\e");
        EXPECT_EQ(result, activation_cancelled);
        EXPECT_EQ(worn->timeout, untouched);
        // The breath is announced only after the direction is known; the list above makes no such
        // claim about messages.
        EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
    }
}

// In any shape but the wyrm's, these numbers turn the player into a dragon and start the recharge
// without asking or breathing. The rows with shape_wyrm in the table test show the other half.
TEST_F(ActivationEffects, OutsideTheDragonShapeTheDragonFormsChangeThePlayer) {
    const struct {
        int number;
        const char* become;
        // The recharge is base plus a roll below spread. A spread of 0 stands for a fixed
        // recharge.
        int base, spread;
    } forms[] = {
        {22, "You become Dragonking of Storms.", 1000, 0},
        {23, "You become an Avatar of Dragonkind.", 400, 0},
        {200, "You become a storm dragon.", 350, 350},
        {201, "You become an icy dragon.", 350, 350},
        {202, "You become an acidic dragon.", 350, 350},
        {203, "You become a poisonous dragon.", 350, 350},
        {204, "You become a fire dragon.", 350, 350},
        {205, "You become a powerful dragon.", 350, 350},
        {206, "You become a mystifying dragon.", 300, 300},
        {207, "You become a dragon with a deafening roar.", 300, 300},
        {208, "You become a dragon of Chaos.", 300, 300},
        {209, "You become a dragon of Order.", 300, 300},
        {210, "You become a dragon of Balance.", 300, 300},
        {211, "You become a glowing dragon.", 300, 300},
        {212, "You become a wonderous dragon.", 300, 300},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.number);
        // The lion shows that another changed shape counts as outside the dragon shape, just as
        // the normal one does.
        for (int shape : {shape_normal, shape_lion}) {
            player_back();
            player->shape_index = static_cast<uint8_t>(shape);
            worn->timeout = untouched;
            // Feeds the highest roll the spread allows: for number 200 that is 349, so the
            // recharge must be 350 + 349 = 699. With spread 0 just the base is expected, 1000 for
            // number 22.
            const strings shown = activate(f.number, "", {f.spread - 1});
            EXPECT_EQ(result, activation_done);
            // Ends the test here if nothing was shown, because the next line reads the first
            // message.
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown[0], f.become);
            EXPECT_EQ(player->shape_index, shape_wyrm);
            EXPECT_EQ(worn->timeout, f.base + (f.spread ? f.spread - 1 : 0));
            EXPECT_TRUE(shots.empty()) << "no breath yet";
        }
    }
}

// Activates twice without player_back in between, so the second call meets a player who is already
// a lion.
TEST_F(ActivationEffects, TheLionForm) {
    strings shown = activate(225, "");
    EXPECT_EQ(shown[0], "You become a fierce Lion.");
    EXPECT_EQ(player->shape_index, shape_lion);
    EXPECT_EQ(worn->timeout, 200);
    // Already a lion: nothing at all, and the object stays ready.
    worn->timeout = 0;
    // Counts as done rather than refused or cancelled, although it changes nothing; a recharge
    // would show as a timeout other than the 0 set above.
    shown = activate(225, "");
    EXPECT_EQ(result, activation_done);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(worn->timeout, 0);
    EXPECT_EQ(player->shape_index, shape_lion);
}

// Adds a potion of an unknown kind to the pack and names it as the item in advance, so that an
// identifying activation takes it without a prompt. The tests clear its known bit before each run
// and read it back through identified.
class Identifying : public ActivationEffects {
protected:
    int potion_slot = 0;
    void SetUp() override {
        ActivationEffects::SetUp();
        object potion{};
        init_object_from_kind(&potion, find_kind_index(tval_potion, 1));
        potion.number = 1;
        // Whether a kind is known is kept in the shared table and not in the object, so it is
        // cleared there, before the potion goes into the pack.
        object_kind_table[potion.kind].aware = 0;
        potion_slot = add_to_pack(&potion);
        ASSERT_GE(potion_slot, 0);
        // A command_item of 0 means that nothing was chosen and the prompt comes up, so the first
        // pack slot has to be given as 100; slot 3 is simply 3.
        player->command_item = static_cast<int16_t>(potion_slot == 0 ? 100 : potion_slot);
        // This is what makes caster a record with a realm in the mana test; bookless keeps 0.
        caster.book_tval = 90;
    }
    // Looks at the slot and not at a pointer to the potion, so it relies on the potion staying
    // where add_to_pack put it.
    bool identified() const { return inventory[potion_slot].ident & ident_known; }
};

// Runs number 15 for players with too little, plenty of and exactly enough mana, and for one
// without a realm. The potion is identified in all four; what differs is the price paid in mana,
// paralysis, confusion and hit points.
TEST_F(Identifying, TheStoneCostsACasterManaAndHurtsEveryone) {
    const struct {
        const char* name;
        // Chooses between caster and bookless. Without a realm the mana is left at 7 and nobody is
        // called too weak, yet the stone still hurts: 50 hit points become 33.
        bool realm;
        int mana;
        std::initializer_list<int64_t> rolls;
        // The stone takes 20 mana: 25 leaves 5, and 20 leaves 0 without the weakness. For the weak
        // caster the rolls 65, 0 and 11 become 66 turns of paralysis, 1 of confusion and 12 points
        // of damage, 50 - 12 = 38.
        int mana_after, paralysis, confusion, hit_points;
        bool too_weak;
    } cases[] = {
        // 7 mana: 5 x 13 + 1 = 66 for each roll; then 1d12.
        {"weak caster", true, 7, {65, 0, 11, 1, 1}, 0, 66, 1, 38, true},
        {"strong caster", true, 25, {11, 0, 3, 0, 0, 0, 0, 0}, 5, 0, 4, 34, false},
        {"exactly enough", true, 20, {0, 1, 1}, 0, 0, 0, 49, false},
        {"no realm", false, 7, {0, 1, 0, 3, 3, 3, 3}, 7, 0, 0, 33, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player_back();
        // The potion is the same object in every case, so it must be made unknown again or
        // identified would report the success of the case before.
        inventory[potion_slot].ident = 0;
        // Repeats the choice made in SetUp: player_back has just restored a player record that was
        // kept before the choice was made.
        player->command_item = static_cast<int16_t>(potion_slot == 0 ? 100 : potion_slot);
        // Points at members of this fixture, so it holds only as long as the test does.
        player_magic_record = c.realm ? &caster : &bookless;
        player->mana_now = static_cast<int16_t>(c.mana);
        // A fraction above zero, so that clearing it can be seen; a caster who is too weak loses
        // it along with his last mana.
        player->mana_remainder = 500;
        worn->timeout = untouched;
        const strings shown = activate(15, "", c.rolls);
        EXPECT_EQ(result, activation_done);
        EXPECT_TRUE(identified());
        EXPECT_EQ(shown[0], "The stone reveals hidden mysteries...");
        EXPECT_EQ(said(shown, "You are too weak to control the stone!"), c.too_weak);
        EXPECT_EQ(player->mana_now, c.mana_after);
        if (c.too_weak) {
            EXPECT_EQ(player->mana_remainder, 0);
        }
        EXPECT_EQ(player->timer_paralysis, c.paralysis);
        EXPECT_EQ(player->timer_confusion, c.confusion);
        EXPECT_EQ(player->hit_points_now, c.hit_points);
        // Down from 77: the stone sets its timeout to 0 itself, so it can be used again at once,
        // whatever it cost.
        EXPECT_EQ(worn->timeout, 0);
    }
}

// Each pair is an activation number and its recharge. The first half of the loop names the potion
// beforehand and expects the recharge; the second lets the prompt appear and escapes it, after
// which the timeout must not have moved.
TEST_F(Identifying, TheOtherIdentifiersRechargeOnlyOnceAnItemIsKnown) {
    for (const auto& c : {std::pair{92, 10}, std::pair{170, 30}}) {
        SCOPED_TRACE(c.first);
        inventory[potion_slot].ident = 0;
        // Set on each round, since the escape below leaves it at 0.
        player->command_item = static_cast<int16_t>(potion_slot == 0 ? 100 : potion_slot);
        worn->timeout = untouched;
        activate(c.first, "");
        EXPECT_EQ(result, activation_done);
        EXPECT_TRUE(identified());
        EXPECT_EQ(worn->timeout, c.second);
        // The prompt escaped.
        player->command_item = 0;
        worn->timeout = untouched;
        activate(c.first, "\\e");
        EXPECT_EQ(result, activation_cancelled);
        EXPECT_EQ(worn->timeout, untouched);
    }
}

// Puts arrows into the pack first and shows that the sling's activation finds nothing to brand
// among them, then adds shots and brands those, and at last brands the arrows through the
// launcher's activation, which takes any ammunition.
TEST_F(ActivationEffects, BrandingTakesTheRightAmmunition) {
    auto carry = [](int tval) {
        object ammo{};
        // Stops at the first kind of that tval, as init_object_from_kind fills in ammo.kind and so
        // ends the loop.
        for (int k = 1; k < limits->object_kind_count && !ammo.kind; k++)
            if (object_kind_table[k].tval == tval) init_object_from_kind(&ammo, k);
        ammo.number = 20;
        ammo.ident |= ident_known;
        const int slot = add_to_pack(&ammo);
        // A side effect the test builds on: the ammunition just carried is also the chosen item,
        // with slot 0 written as 100.
        player->command_item = static_cast<int16_t>(slot == 0 ? 100 : slot);
        return slot;
    };
    const int arrows = carry(tval_arrow);
    // Takes back the choice that carry made, so the activation has to look for ammunition by
    // itself.
    player->command_item = 0;
    // The sling's activation takes sling shots only.
    strings shown = activate(101, "");
    EXPECT_EQ(result, activation_cancelled);
    EXPECT_TRUE(said(shown, "You have no ammunition to brand."));
    // The ring has never been activated in this test, so 0 is the timeout it began with: a failed
    // search sets no recharge.
    EXPECT_EQ(worn->timeout, 0);
    const int shots_slot = carry(tval_shot);
    // No keys are needed, because carry has already chosen the shots. The rolls lead to the fiery
    // brand, ego 121; the launcher's rolls further down lead to acid, ego 119.
    shown = activate(101, "", {2, 0});
    EXPECT_EQ(result, activation_done);
    EXPECT_TRUE(shown_in_order(shown, {"Your sling glows with power...", "Your missiles are covered in a fiery aura!"}));
    EXPECT_EQ(inventory[shots_slot].ego, 121);
    EXPECT_EQ(worn->timeout, 1500);
    // The launcher's takes any.
    player->command_item = static_cast<int16_t>(arrows == 0 ? 100 : arrows);
    shown = activate(183, "", {0, 0});
    EXPECT_TRUE(shown_in_order(shown, {"Your missile launcher glows with power...", "Your missiles sizzle with acid!"}));
    EXPECT_EQ(inventory[arrows].ego, 119);
    EXPECT_EQ(worn->timeout, 1750);
}

// The word in the message follows the launcher in the bow slot. An empty slot and a launcher whose
// sval is not among the known ones both fall back to "missile".
TEST_F(ActivationEffects, TheReadyMissileIsNamedByTheLauncher) {
    const struct {
        int tval, sval;
        const char* word;
    } launchers[] = {{0, 0, "missile"}, {tval_bow, 2, "shot"},  {tval_bow, 12, "arrow"}, {tval_bow, 13, "arrow"},
                     {tval_bow, 23, "bolt"}, {tval_bow, 24, "bolt"}, {tval_bow, 5, "missile"}};
    for (const auto& l : launchers) {
        SCOPED_TRACE(l.sval);
        // Starts from an empty object each time, so only tval and sval differ between the cases.
        inventory[slot_bow] = object{};
        inventory[slot_bow].tval = static_cast<uint8_t>(l.tval);
        inventory[slot_bow].sval = static_cast<uint8_t>(l.sval);
        const strings shown = activate(184, "", {0});
        EXPECT_EQ(shown[0], std::string("The ") + l.word + " you have ready to hand gleams with deadly power.");
        // Roll 0 gives the shortest recharge, 201; the table test feeds 199 to the same number and
        // gets 400.
        EXPECT_EQ(worn->timeout, 201);
    }
    inventory[slot_bow] = object{};
}

// The damage comes from the dice of the worn object and not from a fixed figure. With 3d6 the
// rolls 0, 1 and 2 show as 1 + 2 + 3 = 6.
TEST_F(ActivationEffects, TheLashRollsTheObjectsOwnDice) {
    worn->dd = 3;
    worn->ds = 6;
    strings shown = activate(245, "6", {0, 1, 2});
    EXPECT_EQ(shown, strings{"You lash out at a nearby foe."});
    EXPECT_EQ(shots, strings{"cone fire 6 r2 w0 @6"});
    EXPECT_EQ(worn->timeout, 0) << "ready at once";
    worn->dd = worn->ds = 0;
    // Set again because the first lash left 0, and only a value other than 0 can show that the
    // second one resets it.
    worn->timeout = untouched;
    activate(245, "6");
    // An object without dice still lashes out; the projection is made with damage 0 rather than
    // skipped.
    EXPECT_EQ(shots, strings{"cone fire 0 r2 w0 @6"}) << "no dice, no damage";
    EXPECT_EQ(worn->timeout, 0);
}

// The first ball kills the target; the second still lands on its grid.
std::vector<aimed_projection_call> sphere_calls;
// The call is stored first, so a size of 1 means that this is the first ball. Only then is the
// target removed, and only if there is one.
bool killing_sphere(const aimed_projection_call& c) {
    sphere_calls.push_back(c);
    if (sphere_calls.size() == 1 && player->target_monster > 0) remove_monster_by_index(player->target_monster);
    return true;
}

// Number 149 throws light and then confusion. The first ball removes the target here, and the
// second must still go to the same grid, with the target changed from a monster to that grid.
TEST_F(ActivationEffects, TheRadiantSphereKeepsAKilledTargetsGrid) {
    // Read beforehand, because the monster's record is gone once the first ball has landed.
    const int row = monster_list[monster_slot].row, column = monster_list[monster_slot].column;
    // Replaces the recorder that SetUp installed; TearDown clears the seam again.
    aimed_projection_seam = killing_sphere;
    choose_target_monster(monster_slot);
    ASSERT_TRUE(is_target_valid());
    // Key 5 answers the direction question with the target chosen above.
    activate(149, "5");
    ASSERT_EQ(sphere_calls.size(), 2u);
    EXPECT_EQ(sphere_calls[0].effect, effect_light);
    EXPECT_EQ(sphere_calls[1].effect, effect_confusion);
    EXPECT_EQ(sphere_calls[1].row, row);
    EXPECT_EQ(sphere_calls[1].column, column);
    EXPECT_TRUE(player->target_is_set);
    EXPECT_EQ(player->target_monster, 0) << "the grid is the target now";
    EXPECT_EQ(worn->timeout, 250);
    sphere_calls.clear();
}

// Calls random_aura_effect itself with direction 4, so it drains the messages and feeds the roll
// by hand instead of going through activate. The direction shows as "@4" in the aimed outcomes.
TEST_F(ActivationEffects, TheRandomAuraHasFourOutcomes) {
    const struct {
        // The ends of each band are tried: 0 is the curse, 1 and 2 harm everything in view, 3 to 5
        // give a ball and 6 to 9 a bolt.
        int roll;
        strings messages, projections;
    } outcomes[] = {
        {0, {"You are surrounded by a malignant aura."}, {}},
        {1, {"You are surrounded by a powerful aura."}, {"view dispel_all 800"}},
        {2, {"You are surrounded by a powerful aura."}, {"view dispel_all 800"}},
        {3, {}, {"ball mana 400 r3 @4"}},
        {5, {}, {"ball mana 400 r3 @4"}},
        {6, {}, {"bolt mana 350 @4"}},
        {9, {}, {"bolt mana 350 @4"}},
    };
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.roll);
        player_back();
        // Current and peak experience differ on purpose, so that a loss worked out from the one
        // can't be mistaken for a loss worked out from the other.
        player->experience_points = 1000;
        player->peak_experience = 2000;
        shots.clear();
        take_messages();
        feed_random_values({o.roll});
        random_aura_effect(4);
        stop_feeding_random();
        const strings shown = take_messages();
        EXPECT_TRUE(shown_in_order(shown, o.messages)) << testing::PrintToString(shown);
        EXPECT_EQ(shots, o.projections);
        if (o.roll == 0) {
            EXPECT_EQ(player->experience_points, 950);
            // The peak drops by a twentieth of the current experience after its own loss: 1000
            // becomes 950, and 950 / 20 is 47 in whole numbers, so 2000 ends at 1953 and not at
            // 1950 or 1900.
            EXPECT_EQ(player->peak_experience, 2000 - 950 / 20);
            for (int stat = 0; stat < stat_count; stat++) {
                // Only the choice of the curse is fed, so how far a stat falls is left open; each
                // must fall, and in its peak as well, which makes the loss a lasting one.
                EXPECT_LT(player->stat_now[stat], 18) << stat;
                EXPECT_LT(player->stat_peak[stat], 18) << "lasting " << stat;
            }
        } else {
            // The other outcomes must not touch the player; one stat is enough as a sample, since
            // the curse lowers them all.
            EXPECT_EQ(player->experience_points, 1000);
            EXPECT_EQ(player->stat_peak[stat_str], 18);
        }
    }
}

}  // namespace

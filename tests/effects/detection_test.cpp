// Detection around the player: the area (grid distance within the radius), what each
// detection changes and counts, its message, the monster marks and the flash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/detection.h"
#include "foundation/term.h"
#include "game/player_turn.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/pref_targets.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "projection_fixture.h"

namespace {

using messages = std::vector<std::string>;

// Far enough from the map's corner that radius 7, the widest tried from here, and one grid beyond
// it reach down only to row and column 2.
constexpr int pr = 10, pc = 10;  // the player

// Places features, objects or monsters around the player, calls one detection, then reads back
// what it changed in the shared tables and the log. The two monster mark words are zeroed before
// and after each test because a detection sets them to 1 and nothing else here would take that
// back.
class Detection : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        repair_monster_marks = clear_monster_show_marks = 0;
    }
    void TearDown() override {
        repair_monster_marks = clear_monster_show_marks = 0;
        ProjectionTest::TearDown();
    }
    // Race r reshaped: flags and symbol.
    static void shape(int r, uint32_t flags2, uint32_t flags3, char symbol) {
        monster_race& race = reshape_race(r);
        // Both flag words are replaced whole, so the race has just the traits given and a test can
        // tell which one a detection went by.
        race.flags2 = flags2;
        race.flags3 = flags3;
        race.default_char = static_cast<uint8_t>(symbol);
    }
    static bool remembered(int row, int column) { return cave_flags[pack_grid(row, column)] & grid_remembered; }
    static constexpr int races_used = 6;
};

TEST_F(Detection, EachGridDetectionReachesTheAreasEdgeAndNoFurther) {
    // A hidden feature may turn into one of several, so the result is checked as a range from
    // first_after to last_after. Where the feature is already in plain view, as a broken door is,
    // both ends equal what was placed and only the remembered flag changes.
    const struct {
        const char* what;
        bool (*detect)(int, bool);
        uint8_t placed;
        int first_after, last_after;
        const char* text;
    } cases[] = {
        {"traps", detect_nearby_traps, feat_hidden_trap, feat_trap_first, feat_trap_last, "You detect traps."},
        {"doors", detect_nearby_doors, feat_secret_door, feat_closed_door, feat_jammed_door_last, "You detect doors."},
        {"open doors", detect_nearby_doors, feat_broken_door, feat_broken_door, feat_broken_door, "You detect doors."},
        {"stairs", detect_nearby_stairs, feat_down_staircase, feat_down_staircase, feat_down_staircase,
         "You detect stairs."},
        {"treasure", detect_nearby_buried_gold, feat_quartz_hidden_treasure, feat_quartz_treasure,
         feat_quartz_treasure, "You detect buried treasure."},
    };
    for (const auto& c : cases) {
        // Radius 0 puts the first feature under the player itself and the other two on
        // neighbouring grids.
        for (int radius : {0, 3, 7}) {
            open_level(pr, pc);
            // At the edge: straight east, and diagonally (distance 3 + 3/2 for radius 4).
            set_grid_feature(pr, pc + radius, c.placed);
            // One grid too far to the west, and on the next line to the south. Radius 3 puts the
            // features at column 13, which must be found, and at column 6 and row 14, which must
            // stay as placed.
            set_grid_feature(pr, pc - radius - 1, c.placed);
            set_grid_feature(pr + radius + 1, pc, c.placed);
            EXPECT_TRUE(c.detect(radius, false)) << c.what << " " << radius;
            const int edge = cave_feature[layer_index(pr, pc + radius)];
            EXPECT_GE(edge, c.first_after) << c.what << " " << radius;
            EXPECT_LE(edge, c.last_after) << c.what << " " << radius;
            EXPECT_TRUE(remembered(pr, pc + radius)) << c.what << " " << radius;
            EXPECT_EQ(cave_feature[layer_index(pr, pc - radius - 1)], c.placed) << c.what << " beyond";
            EXPECT_FALSE(remembered(pr, pc - radius - 1)) << c.what << " beyond";
            EXPECT_FALSE(remembered(pr + radius + 1, pc)) << c.what << " beyond";
            // Reading the log also empties it, so each pass of the loop sees its own message and
            // no other.
            EXPECT_EQ(take_messages(), messages{c.text}) << c.what << " " << radius;
        }
        open_level(pr, pc);
        // Comparing the function pointers picks out the trap detection, which answers true for
        // having covered its area; the others must answer false when nothing was found.
        EXPECT_EQ(c.detect(5, false), c.detect == detect_nearby_traps) << c.what << ": nothing found";
        EXPECT_EQ(take_messages(), messages{}) << c.what;
    }
}

TEST_F(Detection, TrapDetectionMarksItsAreaEvenWithNothingFound) {
    // The map is shared and may hold marks from earlier calls, which would pass for marks of this
    // one.
    std::fill(trap_detect_map, trap_detect_map + level_grid_count, 0);
    player->redraw_flags = 0;
    EXPECT_TRUE(detect_nearby_traps(4, false));
    EXPECT_EQ(take_messages(), messages{});
    EXPECT_TRUE(player->redraw_flags & redraw_trap_detect);
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) {
            // The distance is the longer side plus half the shorter, rounded down. Three rows and
            // three columns off is 3 + 1 = 4, inside; four and two is 4 + 1 = 5, outside.
            const bool inside = grid_distance(pr, pc, y, x) <= 4;
            ASSERT_EQ((trap_detect_map[layer_index(y, x)] & trap_detected) != 0, inside) << y << "," << x;
        }
    // A radius below 0 acts as 0.
    std::fill(trap_detect_map, trap_detect_map + level_grid_count, 0);
    detect_nearby_traps(-3, false);
    EXPECT_TRUE(trap_detect_map[layer_index(pr, pc)] & trap_detected);
    EXPECT_FALSE(trap_detect_map[layer_index(pr, pc + 1)] & trap_detected);
}

TEST_F(Detection, ObjectDetectionsMarkWhatLiesInTheAreaAndCountWhatShows) {
    // Needed for the empty chest below to be treated as squelched.
    options->option_values[opt_hide_squelchable] = 1;
    // The references point into the object list, so the marks a detection sets can be read
    // straight from them. The two piles of gold lie at distances 5 and 6, on either side of the
    // edge of radius 5.
    object& gold = put_object(tval_gold, pr, pc + 5);
    object& far_gold = put_object(tval_gold, pr, pc + 6);
    object& potion = put_object(tval_potion, pr + 5, pc);
    object& empty_chest = put_object(tval_chest, pr - 5, pc);
    empty_chest.pval = 0;  // squelched: marked, not counted
    const int holder = put_monster(pr, pc + 1, 1);
    ASSERT_GT(holder, 0);
    // The holder stands next to the player, well inside the area, so only being carried can keep
    // this potion hidden.
    object& carried = put_object(tval_potion, 0, 0, holder);

    // Gold goes first, while the potion is still unmarked, to show that this call passes other
    // objects by.
    EXPECT_TRUE(detect_nearby_gold(5, false));
    EXPECT_EQ(take_messages(), messages{"You detect treasure."});
    EXPECT_EQ(gold.marked, 1);
    EXPECT_EQ(far_gold.marked, 0);
    EXPECT_EQ(potion.marked, 0) << "gold only";

    EXPECT_TRUE(detect_nearby_objects(5, false));
    EXPECT_EQ(take_messages(), messages{"You detect objects."});
    EXPECT_EQ(potion.marked, 1);
    EXPECT_EQ(empty_chest.marked, 1);
    EXPECT_EQ(carried.marked, 0) << "carried objects stay hidden";

    // The mark from the call before is taken off and the potion moved away, so that the next call
    // starts with no find that counts.
    potion.marked = 0;
    object& lone = potion;
    lone.y = pr + 9;  // out of the area; the empty chest alone is left
    // The first pile of gold still lies in the area as well, and must not make this call answer
    // true.
    EXPECT_FALSE(detect_nearby_objects(5, false)) << "a squelched find is no find";
    EXPECT_EQ(take_messages(), messages{});
    EXPECT_EQ(empty_chest.marked, 1);
}

TEST_F(Detection, MagicObjectsAreTheMagicClassesEgosArtifactsAndBonuses) {
    // The bonuses to hit and to damage count as a sum: +3 and -2 leave 1, which is magic, while +3
    // and -3 leave 0, which is not. An armour bonus, an ego or an artifact number is enough by
    // itself, even on junk.
    const struct {
        int tval;
        int to_h, to_d, to_a, ego, artifact;
        bool magic;
    } cases[] = {
        {tval_potion, 0, 0, 0, 0, 0, true},   {tval_tome, 0, 0, 0, 0, 0, true},
        {tval_amulet, 0, 0, 0, 0, 0, true},   {tval_sword, 0, 0, 0, 0, 0, false},
        {tval_sword, 3, -2, 0, 0, 0, true},   {tval_sword, 3, -3, 0, 0, 0, false},
        {tval_soft_armour, 0, 0, 1, 0, 0, true}, {tval_junk, 0, 0, 0, 1, 0, true},
        {tval_junk, 0, 0, 0, 0, 1, true},     {tval_food, 0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Each case must have the level to itself, or a magic object from the case before could be
        // the one found.
        reset_object_list();
        open_level(pr, pc);
        object& o = put_object(c.tval, pr + 1, pc + 1);
        o.to_h = static_cast<int16_t>(c.to_h);
        o.to_d = static_cast<int16_t>(c.to_d);
        o.to_a = static_cast<int16_t>(c.to_a);
        o.ego = static_cast<uint8_t>(c.ego);
        o.artifact = static_cast<uint8_t>(c.artifact);
        EXPECT_EQ(detect_nearby_magic_objects(2, false), c.magic) << c.tval << " " << c.to_h << c.to_d << c.to_a;
        EXPECT_EQ(o.marked, c.magic ? 1 : 0);
        EXPECT_EQ(take_messages(), c.magic ? messages{"You detect magic objects."} : messages{});
        // Set back before the next case resets the list, so that no artifact number is left in it
        // then.
        o.artifact = 0;
    }
}

TEST_F(Detection, MonsterDetectionsTakeTheirRacesAndMarkThem) {
    shape(1, 0, 0, 'p');                          // plain
    shape(2, mon2_INVISIBLE, 0, 'G');             // invisible
    shape(3, 0, mon3_EVIL | mon3_DEMON, 'U');     // an evil demon: living
    shape(4, 0, mon3_UNDEAD | mon3_EVIL, 'z');    // undead
    shape(5, 0, 0, 'E');                          // elemental
    shape(6, 0, 0, 'v');                          // vortex
    // Indexed by race from 1, so entry 0 stays unused.
    int slot[7] = {};
    // Race r stands in row r + 7 of column 12, so the six fill rows 8 to 13. The farthest is at
    // distance 3 + 1 = 4, within the radius of 5.
    for (int r = 1; r <= races_used; r++) slot[r] = put_monster(pr + r - 3, pc + 2, r);
    // Races 5 and 6 differ from race 1 only in their symbol, so leaving them out of the living
    // creatures must go by the symbol. Race 2 is missed by the plain detection but counts as
    // living, and race 3 is both evil and living.
    const struct {
        bool (*detect)(int, bool);
        std::vector<int> found;
        const char* text;
    } cases[] = {
        {detect_nearby_monsters, {1, 3, 4, 5, 6}, "You detect monsters."},
        {detect_nearby_invisible_monsters, {2}, "You detect invisible creatures."},
        {detect_nearby_evil_monsters, {3, 4}, "You detect evil creatures."},
        {detect_nearby_living_monsters, {1, 2, 3}, "You detect living creatures."},
    };
    for (const auto& c : cases) {
        // The marks last from one detection to the next, so without this a race found earlier
        // would seem to be found again.
        for (int r = 1; r <= races_used; r++) monster_list[slot[r]].mflag = 0;
        repair_monster_marks = clear_monster_show_marks = 0;
        EXPECT_TRUE(c.detect(5, false)) << c.text;
        EXPECT_EQ(take_messages(), messages{c.text});
        for (int r = 1; r <= races_used; r++) {
            const bool found = std::find(c.found.begin(), c.found.end(), r) != c.found.end();
            // Both bits must be set on a monster that was found, and neither on one that was not.
            EXPECT_EQ(monster_list[slot[r]].mflag & (mflag_detected | mflag_shown),
                      found ? mflag_detected | mflag_shown : 0)
                << c.text << " race " << r;
        }
        EXPECT_EQ(repair_monster_marks, 1);
        EXPECT_EQ(clear_monster_show_marks, 1);
    }
    // Finding a race by a trait teaches that trait: the invisible flag of race 2 and the evil flag
    // of race 3 are now in the lore.
    EXPECT_TRUE(monster_lore[2].known_flags[lore_flags2] & mon2_INVISIBLE);
    EXPECT_TRUE(monster_lore[3].known_flags[lore_flags3] & mon3_EVIL);
    EXPECT_FALSE(monster_lore[1].known_flags[lore_flags3] & mon3_EVIL) << "learnt only of the found";
    EXPECT_FALSE(detect_nearby_invisible_monsters(0, false)) << "radius 0: the player's grid alone";
}

TEST_F(Detection, OffPanelMonstersAreCountedApartAndTheRecallWindowFollowsLore) {
    shape(1, 0, mon3_EVIL, 'p');
    const int right = panel_last_col;
    // Two monsters go beyond the panel's last column, at right + 1 and right + 2, so the level
    // must go on past it.
    ASSERT_LT(right + 3, level_width);
    // The player stands two columns inside the panel's edge, so radius 6 reaches over it. Three of
    // the monsters are then on screen and two are not, the farther one at distance 4.
    open_level(pr, right - 2);
    for (int dy : {-1, 0, 1}) put_monster(pr + dy, right - 1, 1);
    put_monster(pr - 1, right + 1, 1);
    put_monster(pr + 1, right + 2, 1);
    // Race 1 is the race being recalled, so learning about it makes the recall window out of date.
    // The plain detection teaches nothing and leaves the window flag clear; the evil one teaches
    // the evil flag and must set it.
    player->recall_race = 1;
    player->subwindow_flags = 0;
    options->window_flags[0] = window_monster_recall;  // kept through the message's window pass
    EXPECT_TRUE(detect_nearby_monsters(6, false));
    EXPECT_EQ(take_messages(), messages{"You detect monsters (2 offscreen)."});
    EXPECT_EQ(player->subwindow_flags & window_monster_recall, 0u) << "no lore learnt";
    EXPECT_TRUE(detect_nearby_evil_monsters(6, false));
    EXPECT_EQ(take_messages(), messages{"You detect evil creatures (2 offscreen)."});
    EXPECT_TRUE(player->subwindow_flags & window_monster_recall);
}

TEST_F(Detection, EverythingRunsInItsOrder) {
    shape(1, 0, 0, 'p');
    shape(2, mon2_INVISIBLE, 0, 'G');
    // One thing for each detection, all within radius 5: features in columns 11 to 14 of the
    // player's row, then objects and monsters in rows 11 to 14 of its column.
    set_grid_feature(pr, pc + 1, feat_hidden_trap);
    set_grid_feature(pr, pc + 2, feat_secret_door);
    set_grid_feature(pr, pc + 3, feat_up_staircase);
    set_grid_feature(pr, pc + 4, feat_magma_hidden_treasure);
    put_object(tval_gold, pr + 1, pc);
    put_object(tval_potion, pr + 2, pc);
    put_monster(pr + 3, pc, 1);
    put_monster(pr + 4, pc, 2);
    EXPECT_TRUE(detect_nearby_everything(5, false));
    // The order of the messages is the order of the detections, with invisible creatures before
    // the visible ones.
    EXPECT_EQ(take_messages(), (messages{"You detect traps.", "You detect doors.", "You detect stairs.",
                                         "You detect buried treasure.", "You detect treasure.", "You detect objects.",
                                         "You detect invisible creatures.", "You detect monsters."}));
    open_level(pr, pc);
    EXPECT_TRUE(detect_nearby_everything(5, false)) << "trap detection always answers true";
    EXPECT_EQ(take_messages(), messages{});
}

// The cells at each wait, through a recording action hook.
std::vector<std::vector<uint8_t>> waits;
// Filled together with waits, so the same index gives the length and the screen of one wait.
std::vector<int> wait_lengths;
// The hook is a plain function that is not told which terminal it serves, so the screen to copy
// and the hook to pass calls on to are kept here.
headless_term* watched = nullptr;
term_action_hook forward = nullptr;
// Copies the screen at the moment of the sleep, the only time the flash can be seen, since it is
// drawn over afterwards. Each call is still passed on, so the terminal goes on working as before.
int watch_waits(int code, int value) {
    if (code == term_action_sleep) {
        waits.push_back(watched->chars);
        wait_lengths.push_back(value);
    }
    return forward(code, value);
}

TEST_F(Detection, TheFlashShowsTheAreaOnceOnlyUnderShowDetect) {
    waits.clear();
    wait_lengths.clear();
    watched = &screen;
    // Saved before the hook is replaced; the other way round, watch_waits would call itself
    // without end.
    forward = screen.main.action_hook;
    screen.main.action_hook = watch_waits;
    // With each grid already known and lit, the detection has no new grid to reveal, so the screen
    // after the flash can be compared with the one before.
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_remembered | grid_glowing;
    redraw_map_panel();
    // The map must reach the screen before the copy is taken, or the copy would hold older
    // contents.
    term_refresh();
    const std::vector<uint8_t> before = screen.chars;
    options->base_delay_factor = 2;
    options->option_values[opt_fresh_before] = 1;

    // The call asks for a flash, but with the option off that alone must not bring one.
    options->option_values[opt_show_detect] = 0;
    detect_nearby_everything(3, true);
    EXPECT_TRUE(waits.empty()) << "no flash, no wait";

    options->option_values[opt_show_detect] = 1;
    take_messages();
    detect_nearby_everything(3, true);
    ASSERT_EQ(waits.size(), 1u) << "one flash for everything";
    // With a delay factor of 2 the wait is 24.
    EXPECT_EQ(wait_lengths[0], 6 * 2 * 2);
    const map_geometry g = current_map_geometry();
    const uint8_t flash = special_glyph_chars[detect_flash_picture];
    // The grids are told apart by character alone below, so the flash must have one that the plain
    // map does not show there.
    ASSERT_EQ(flash, '*');
    // Looks two grids past the radius on each side. Two rows and two columns off is 2 + 1 = 3 and
    // flashes; three and two is 4 and does not. The player's own grid flashes too, at distance 0.
    for (int y = pr - 5; y <= pr + 5; y++)
        for (int x = pc - 5; x <= pc + 5; x++) {
            // The screen's characters are stored row after row, so a cell is its row times the
            // width plus its column.
            const size_t at = static_cast<size_t>(grid_screen_row(g, y) * screen.width + grid_screen_column(g, x));
            const bool inside = grid_distance(pr, pc, y, x) <= 3;
            EXPECT_EQ(waits[0][at] == flash, inside) << y << "," << x;
        }
    term_refresh();
    EXPECT_EQ(screen.chars, before) << "redrawn after the wait";
    // Puts the terminal's own hook back before the fixture takes the screen down.
    screen.main.action_hook = forward;
}

}  // namespace

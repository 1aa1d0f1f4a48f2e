// The projection engine: which grids a bolt, beam, ball or arc reaches and in what order, the
// damage at each distance, the passes it hands them to, and its pictures on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "effects/arc_angles.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/projection_passes.h"
#include "foundation/term.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "projection_fixture.h"

namespace {

using grid = std::pair<int, int>;
using grids = std::vector<grid>;

// What the seam was handed, and what it answers.
std::vector<projection_pass_call> seen;
// While this is null the seam answers false to each call, which stands for a pass that noticed
// nothing.
bool (*answer)(const projection_pass_call&) = nullptr;
// The call is stored before the answer is asked for, so an answer function that changes the level
// or the player cannot alter what was recorded.
bool record_pass(const projection_pass_call& c) {
    seen.push_back(c);
    return answer && answer(c);
}

// The aftermath has no flag here: it depends on marked grids and not on what the caller asks for.
constexpr int all_passes = proj_grids | proj_objects | proj_monsters | proj_player;

// Replaces the effect passes with a recorder, so these tests see which grids are handed over, in
// what order and with what damage, without anything happening to them. The seam is set after the
// base SetUp, which clears it, and the base TearDown removes it again.
class Projection : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        seen.clear();
        answer = nullptr;
        projection_pass_seam = record_pass;
    }
    // The grids the grid pass met, in order, with their distances.
    static grids grid_pass() {
        grids out;
        for (const auto& c : seen)
            if (c.pass == pass_grid) out.push_back({c.row, c.column});
        return out;
    }
    // Uses the same filter as grid_pass, so entry i here is the distance of entry i there. Both
    // read the record of the latest cast.
    static std::vector<int> distances() {
        std::vector<int> out;
        for (const auto& c : seen)
            if (c.pass == pass_grid) out.push_back(c.extent);
        return out;
    }
    // Adds the grid pass to the flags, since without it there would be nothing to read back, and
    // empties the record first so that the result belongs to this cast alone. The damage of 10
    // plays no part in which grids are reached.
    static grids cast(int who, int radius, int row, int column, int flags, int degrees = 0) {
        seen.clear();
        cast_projection(who, radius, row, column, 10, effect_fire, flags | proj_grids | proj_no_animation, degrees, 0);
        return grid_pass();
    }
};

// Both ends are included: row_of(1, 2, 4) gives (1, 2), (1, 3) and (1, 4).
grids row_of(int row, int first, int last) {
    grids out;
    for (int c = first; c <= last; c++) out.push_back({row, c});
    return out;
}

// Maps are drawn from (1, 1), so character c of a string is in column c + 1. In "@...#." the wall
// is at (1, 5): a ball aimed at (1, 6) bursts on the last floor grid, (1, 4), and radius 1 then
// adds (1, 3). A caster of -1 is the player and starts from the '@'; caster 0 starts on the
// target, which is why some maps need no '@'.
TEST_F(Projection, TheListFollowsThePathAndTheBlastRules) {
    const struct {
        const char* what;
        std::vector<std::string> map;
        int who, radius, row, column, flags, degrees;
        grids expected;  // in order
    } cases[] = {
        {"a bolt at granite ends on it", {"@...#"}, -1, 0, 1, 5, 0, 0, {{1, 5}}},
        {"a bolt past the end of a corridor stops on the wall", {"@..#."}, -1, 0, 1, 5, 0, 0, {{1, 4}}},
        {"a ball aimed past a wall bursts before it", {"@...#."}, -1, 1, 1, 6, 0, 0, {{1, 4}, {1, 3}}},
        {"trees and rubble lie inside a blast", {"#####", "#T.:#", "#####", "@"}, -1, 1, 2, 3, proj_from_target, 0,
         {{2, 3}, {2, 2}, {2, 4}}},
        {"granite stays out without proj_through", {"#...", "#.#.", "#..."}, 0, 1, 2, 2, 0, 0,
         {{2, 2}, {1, 2}, {1, 3}, {3, 2}, {3, 3}}},
        {"with proj_through the granite next to the centre joins", {"#...", "#.#.", "#..."}, 0, 1, 2, 2, proj_through,
         0, {{2, 2}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},
        {"walls behind walls stay out", {"###", "#.#", "###", "   ", "   "}, 0, 2, 2, 2, proj_through, 0,
         {{2, 2}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},
        {"a beam of radius 3 affects its first three grids", {"@......."}, -1, 3, 1, 8, proj_beam, 0, row_of(1, 2, 4)},
        {"a beam of radius 0 the whole path", {"@......."}, -1, 0, 1, 8, proj_beam, 0, row_of(1, 2, 8)},
        {"a 0-degree arc is a beam through: past the target, its first radius grids", {"@.........."}, -1, 5, 1,
         3, proj_arc, 0, row_of(1, 2, 6)},
        {"a 0-degree arc of radius 20 runs to the full range", {"@..........................."}, -1, 20, 1, 3,
         proj_arc, 0, row_of(1, 2, 21)},
        {"caster 0 starts on the target", {"@...."}, 0, 0, 1, 4, 0, 0, {{1, 4}}},
        {"proj_from_target starts on the target", {"@...."}, -1, 1, 1, 4, proj_from_target, 0,
         {{1, 4}, {1, 3}, {1, 5}}},
        {"a free caster slot acts as caster 0", {"@...."}, 7, 0, 1, 4, 0, 0, {{1, 4}}},
    };
    for (const auto& c : cases) {
        // Each case gets a new level, so the walls and flags of the one before cannot affect its
        // path.
        draw(c.map);
        EXPECT_EQ(cast(c.who, c.radius, c.row, c.column, c.flags, c.degrees), c.expected) << c.what;
    }
}

TEST_F(Projection, AnArcTakesTheGridsWithinItsWidthOfTheAim) {
    open_level(30, 30);
    // Aimed east: the width (30 + 6) / 4 = 9 takes directions within 8 units of 0.
    const grids cone = cast(-1, 5, 30, 40, proj_arc, 30);
    // The set answers whether a grid was reached at all; the list keeps the order, which the check
    // of the first grid needs.
    const std::set<grid> got(cone.begin(), cone.end());
    EXPECT_EQ(cone.front(), grid(30, 30)) << "the source is the centre";
    // Offsets from the source. One row aside is about 14 degrees off the aim at 4 columns but
    // about 18 at 3, so with a 30-degree arc the farther grid is in and the nearer one out. (0, 6)
    // has the right direction but lies past the radius of 5.
    const struct {
        int dy, dx;
        bool inside;
    } probes[] = {
        {0, 1, true},  {0, 5, true},   {-1, 4, true},  {1, 4, true},   {-1, 3, false},
        {1, 3, false}, {0, -1, false}, {-1, 0, false}, {-2, 5, false}, {0, 6, false},
    };
    for (const auto& p : probes)
        EXPECT_EQ(got.count({30 + p.dy, 30 + p.dx}), p.inside ? 1u : 0u) << p.dy << "," << p.dx;
    // An arc aimed at its own grid reads the table's corner (north-west).
    const grids corner = cast(-1, 3, 30, 30, proj_arc, 10);
    for (const grid& g : corner) EXPECT_TRUE(g.first <= 30 && g.second <= 30) << g.first << "," << g.second;
    // The loop above would also pass on an empty list or on the source alone, so this makes sure
    // the arc really spread.
    EXPECT_GT(corner.size(), 1u);
}

// The expected values follow two patterns, in whole numbers. With diameter 0 they fit (damage +
// distance) / (distance + 1): 101 / 2 = 50 and 102 / 3 = 34. Otherwise, beyond the centre, they
// fit diameter * damage / (10 * (distance + 1)), held to the full damage: diameter 5 gives 500 /
// 20 = 25, 500 / 30 = 16 and 500 / 40 = 12. 0x114 has the low byte 20, so it must match the row
// above it.
TEST_F(Projection, TheDamageFallsOffByDistance) {
    open_level(30, 30);
    const struct {
        int radius, diameter;
        std::vector<int> by_distance;
    } cases[] = {
        {2, 0, {100, 50, 34}},
        {2, 20, {100, 100, 66}},
        {2, 0x114, {100, 100, 66}},  // only the low byte counts
        {3, 5, {100, 25, 16, 12}},
    };
    for (const auto& c : cases) {
        seen.clear();
        cast_projection(0, c.radius, 30, 30, 100, effect_fire, proj_grids | proj_player | proj_no_animation, 0,
                        c.diameter);
        // One entry per distance, with -1 for a distance not met yet. Grids at the same distance
        // must agree on the damage, and a distance that is missing altogether stays -1 and fails
        // the comparison below.
        std::vector<int> got(c.radius + 1, -1);
        for (const auto& s : seen) {
            if (s.pass != pass_grid) continue;
            EXPECT_TRUE(got[s.extent] == -1 || got[s.extent] == s.damage);
            got[s.extent] = s.damage;
        }
        EXPECT_EQ(got, c.by_distance) << c.radius << " " << c.diameter;
        for (const auto& s : seen)
            if (s.pass == pass_player) {
                EXPECT_EQ(s.extent, c.radius) << "the player pass gets the radius";
            }
    }
    // A radius past the table is cut to 20, however small the range.
    options->option_values[opt_adult_small_device] = 1;
    seen.clear();
    cast_projection(0, 40, 30, 30, 100, effect_fire, proj_grids | proj_no_animation, 0, 0);
    int farthest = 0;
    for (const auto& s : seen) farthest = std::max(farthest, s.extent);
    EXPECT_EQ(farthest, 20);
    // Negative radius and degrees count as 0: a bolt on the target.
    EXPECT_EQ(cast(0, -3, 30, 30, proj_arc, -10), (grids{{30, 30}}));
}

// The open cross is centred on (4, 4). Read by rows, (2, 4) comes before (3, 4), (4, 3), (4, 5)
// and (5, 4); swapping those four forward in turn pushes (2, 4) back to where (5, 4) stood, behind
// (4, 2) and (4, 6). The order within a distance is therefore fixed but is not row order, and a
// stable sort would fail this test.
TEST_F(Projection, TheListIsSortedByDistanceWithTheFarthestLeftAsTheSwapsLeaveThem) {
    draw({"#######", "###.###", "###.###", "#.....#", "###.###", "###.###", "#######"});
    const grids got = cast(0, 2, 4, 4, 0);
    const grids expected = {{4, 4}, {3, 4}, {4, 3}, {4, 5}, {5, 4}, {4, 2}, {4, 6}, {2, 4}, {6, 4}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(distances(), (std::vector<int>{0, 1, 1, 1, 1, 2, 2, 2, 2}));
}

TEST_F(Projection, ABlastStopsAt255GridsKeepingThoseFirstInRowOrder) {
    open_level(33, 98);
    const grids got = cast(0, 20, 33, 98, 0);
    ASSERT_EQ(got.size(), 255u);
    // The centre takes the first place, then the square of 20 grids each way is read row by row
    // until 255 are held, so the lower rows are the ones lost. The comparison uses sets because
    // the list itself comes back sorted by distance.
    std::set<grid> expected{{33, 98}};
    for (int y = 13; y <= 53 && expected.size() < 255; y++)
        for (int x = 78; x <= 118 && expected.size() < 255; x++)
            if (grid_distance(33, 98, y, x) <= 20) expected.insert({y, x});
    EXPECT_EQ(std::set<grid>(got.begin(), got.end()), expected);
}

// A pass goes through the whole list before the next one starts, so the record is made of equal
// blocks, one for each pass asked for. The checks below compare these blocks with each other.
TEST_F(Projection, EachPassMeetsTheListInOrderOnlyWithItsFlag) {
    draw({"@....", "....."});
    const struct {
        int flags;
        std::vector<projection_pass_kind> passes;
    } cases[] = {
        {proj_grids, {pass_grid}},
        {proj_objects, {pass_objects}},
        {proj_monsters, {pass_monster}},
        {proj_player, {pass_player}},
        {0, {}},
        {all_passes, {pass_grid, pass_objects, pass_monster, pass_player}},
    };
    for (const auto& c : cases) {
        seen.clear();
        cast_projection(-1, 1, 1, 4, 60, effect_cold, c.flags | proj_no_animation, 0, 0);
        std::vector<projection_pass_kind> order;
        grids first_pass, each_pass;
        for (const auto& s : seen) {
            // A pass is added only when it differs from the one before, so passes that took turns
            // grid by grid would show up repeatedly and fail the comparison.
            if (order.empty() || order.back() != s.pass) order.push_back(s.pass);
            if (s.pass == seen.front().pass) first_pass.push_back({s.row, s.column});
            EXPECT_EQ(s.who, -1);
            EXPECT_EQ(s.effect, effect_cold);
            if (s.pass == pass_grid) {
                // With radius 1 a distance is 0 or 1: the centre takes 60 and its neighbours 61 /
                // 2 = 30.
                EXPECT_EQ(s.damage, s.extent ? 30 : 60);
            }
        }
        EXPECT_EQ(order, c.passes) << c.flags;
        // With no flags nothing is recorded, and the modulo below would then divide by zero.
        if (!seen.empty()) {
            EXPECT_EQ(first_pass.size() * c.passes.size(), seen.size()) << "every pass meets every grid";
            for (size_t i = 0; i < seen.size(); i++) {
                // The remainder gives the same place in the first block: with blocks of 6, record
                // 13 is compared with record 1.
                const projection_pass_call& first = seen[i % first_pass.size()];
                EXPECT_EQ(grid(seen[i].row, seen[i].column), grid(first.row, first.column)) << "in list order";
                EXPECT_EQ(seen[i].damage, first.damage) << "the damage at the grid's distance";
            }
        }
    }
    // The flags reach the monster pass with proj_from_target gone.
    seen.clear();
    cast_projection(-1, 0, 1, 3, 5, effect_arrow, proj_from_target | proj_monsters | proj_no_animation, 0, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].flags, proj_monsters | proj_no_animation);
}

TEST_F(Projection, TheAftermathRunsOnMarkedGridsWhateverTheFlagsAndTheAnswersAreOred) {
    draw({"@....", "....."});
    // One mark is there before the cast and the other is made during the grid pass, so the
    // aftermath has to look for marks after the other passes have run, not on entry.
    cave_flags[pack_grid(1, 4)] |= grid_temporary;
    // The grid pass marks (2, 4); the aftermath clears the marks as the real one does.
    answer = [](const projection_pass_call& c) {
        if (c.pass == pass_grid && c.row == 2 && c.column == 4) cave_flags[pack_grid(2, 4)] |= grid_temporary;
        if (c.pass == pass_aftermath) cave_flags[pack_grid(c.row, c.column)] &= ~grid_temporary;
        // Only the aftermath answers true, so a true result from the cast shows that its answer
        // counts as well.
        return c.pass == pass_aftermath;
    };
    EXPECT_TRUE(cast_projection(-1, 1, 1, 4, 60, effect_fire, proj_grids | proj_no_animation, 0, 0));
    grids after;
    for (const auto& s : seen)
        if (s.pass == pass_aftermath) after.push_back({s.row, s.column});
    EXPECT_EQ(after, (grids{{1, 4}, {2, 4}}));
    EXPECT_FALSE(cave_flags[pack_grid(2, 4)] & grid_temporary);

    const struct {
        projection_pass_kind noticing;
        bool expected;
    } answers[] = {{pass_grid, true}, {pass_objects, true}, {pass_monster, true}, {pass_player, true}};
    for (const auto& a : answers) {
        // A lambda that captures nothing can become the plain function pointer that answer needs,
        // and it can still read a static. The value is assigned on its own line because a static's
        // initialiser would run for the first case only.
        static projection_pass_kind noticing;
        noticing = a.noticing;
        // Grids in row 1 and the other passes answer false, so the single pass that noticed
        // something must not be overruled by them.
        answer = [](const projection_pass_call& c) { return c.pass == noticing && c.row == 2; };
        EXPECT_EQ(cast_projection(-1, 1, 1, 4, 60, effect_fire, all_passes | proj_no_animation, 0, 0), a.expected);
    }
    answer = nullptr;
    EXPECT_FALSE(cast_projection(-1, 1, 1, 4, 60, effect_fire, all_passes | proj_no_animation, 0, 0));
}

int update_runs = 0;
// Clears the bit it is registered for, so a later run shows that the bit was raised again.
void count_update() {
    update_runs++;
    player->update_flags &= ~update_bonuses;
}

// The bit raised before the cast accounts for the first run, on entry. The pass then finds the
// count at 1 and raises the bit again, which accounts for the second run at the end and leaves no
// bit set.
TEST_F(Projection, PendingWorkRunsOnEntryAndAtTheEnd) {
    set_pending_work(pending_set::update, update_bonuses, count_update);
    update_runs = 0;
    player->update_flags |= update_bonuses;
    answer = [](const projection_pass_call&) {
        EXPECT_EQ(update_runs, 1) << "the screen is current before the passes";
        player->update_flags |= update_bonuses;
        return false;
    };
    cast_projection(-1, 0, 10, 13, 5, effect_fire, proj_grids | proj_no_animation, 0, 0);
    EXPECT_EQ(update_runs, 2);
    EXPECT_EQ(player->update_flags, 0u);
}

TEST_F(Projection, TheOneVisibleMonsterThePlayersProjectionReachedIsTrackedAndRecalled) {
    const int m = put_monster(10, 14, 1);
    ASSERT_GT(m, 0);
    static int reached;
    // Plays the part of a monster pass by reporting where a monster was reached and how many there
    // were; the cast reads these values afterwards to decide on tracking. The count is a static so
    // that the lambda needs no capture.
    answer = [](const projection_pass_call& c) {
        if (c.pass == pass_monster && c.row == 10 && c.column == 14) {
            projected_monster_row = c.row;
            projected_monster_column = c.column;
            projected_monster_count = reached;
        }
        return false;
    };
    // The first case meets all the conditions: cast by the player, not started at the target,
    // exactly one monster reached, and that monster visible. Each later case breaks just one of
    // them.
    const struct {
        const char* what;
        int who, flags, count;
        bool visible, tracked;
    } cases[] = {
        {"the player's bolt", -1, 0, 1, true, true},
        {"an unseen monster", -1, 0, 1, false, false},
        {"two monsters reached", -1, 0, 2, true, false},
        {"no caster", 0, 0, 1, true, false},
        {"started at the target", -1, proj_from_target, 1, true, false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or the tracking left by the first would make the later ones look
        // tracked too.
        player->recall_race = player->health_bar_monster = 0;
        monster_list[m].visible = c.visible;
        reached = c.count;
        cast_projection(c.who, 0, 10, 14, 5, effect_arrow, c.flags | proj_monsters | proj_no_animation, 0, 0);
        EXPECT_EQ(player->recall_race, c.tracked ? 1 : 0) << c.what;
        EXPECT_EQ(player->health_bar_monster, c.tracked ? m : 0) << c.what;
    }
    // No monster pass: the counts stay as they were.
    projected_monster_count = 5;
    cast_projection(-1, 0, 10, 14, 5, effect_arrow, proj_grids | proj_no_animation, 0, 0);
    EXPECT_EQ(projected_monster_count, 5);
}

TEST_F(Projection, BadCallsDoNothingOrActAsTheNearestSoundCall) {
    // A start grid off the level: nothing, not even a pass.
    EXPECT_FALSE(cast_projection(0, 2, 70, 10, 5, effect_fire, all_passes, 0, 0));
    EXPECT_FALSE(cast_projection(0, 2, -1, 10, 5, effect_fire, all_passes, 0, 0));
    EXPECT_TRUE(seen.empty());
    // A caster past the monster list is caster 0.
    cast_projection(monster_list_end + 3, 0, 10, 12, 5, effect_fire, proj_grids | proj_no_animation, 0, 0);
    // The two refused calls left the record empty, so the single entry here comes from the cast
    // just above. ASSERT stops the test before it reads an entry that is not there.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].who, 0);
    EXPECT_EQ(grid(seen[0].row, seen[0].column), grid(10, 12));
    // Unknown flag bits and codes reach nobody harmfully: the real stand-ins answer false.
    projection_pass_seam = nullptr;
    cave_flags[pack_grid(10, 12)] |= grid_temporary;
    EXPECT_FALSE(cast_projection(-1, 1, 10, 12, 5, 200, 0xF000 | all_passes | proj_no_animation, 0, 0));
    EXPECT_FALSE(cave_flags[pack_grid(10, 12)] & grid_temporary) << "the aftermath's stand-in clears the mark";
}

TEST(ProjectionPictures, EveryCodeHasItsColourAndEveryStepItsShape) {
    const std::vector<std::pair<int, std::vector<int>>> colours = {
        {2, {1, 2, 8, 32, 33}},   {3, {20, 21}},       {4, {10, 13, 14, 45}},     {5, {5, 12}},
        {6, {9}},                 {7, {4, 6, 28, 31}}, {8, {23, 24, 25, 44, 46}}, {9, {29, 30}},
        {10, {38, 39, 43}},       {11, {27}},          {12, {36}},                {13, {37}},
        {14, {40}},               {15, {3, 26}},
    };
    // Runs past the highest listed code, so codes without an entry, 0 among them, are checked for
    // the fallback colour 1 as well.
    for (int code = 0; code <= 90; code++) {
        int expected = 1;
        for (const auto& [colour, codes] : colours)
            if (std::find(codes.begin(), codes.end(), code) != codes.end()) expected = colour;
        EXPECT_EQ(pick_projection_colour(code), expected) << code;
    }
    EXPECT_EQ(pick_projection_colour(-4), 1);
}

// The pictures on the headless term at each wait of the animation.
struct frame {
    int delay;
    std::vector<uint8_t> chars, colours;
};
std::vector<frame> frames;
headless_term* watched = nullptr;
term_action_hook forward = nullptr;
// The hook receives only a code and a value, so the screen and the earlier hook have to be reached
// through globals. The copy is taken before the call is passed on, and calls other than waits go
// straight through.
int watch_waits(int code, int value) {
    if (code == term_action_sleep) frames.push_back({value, watched->chars, watched->colours});
    return forward(code, value);
}

// Watches the animation by putting a hook in front of the term's own. The seam stays unset here,
// so unless a test installs one the casts run the ordinary passes.
class ProjectionAnimation : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        // Has to follow the base SetUp, which sets the factor to 0; with 1 the pictures are
        // flushed at each wait and can be seen in the frames.
        options->base_delay_factor = 1;
        frames.clear();
        watched = &screen;
        forward = screen.main.action_hook;
        screen.main.action_hook = watch_waits;
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_remembered | grid_glowing | grid_in_view;
        redraw_map_panel();
        term_refresh();
        // Taken after the lit map has been redrawn and flushed. An earlier copy would lack the
        // map, and the checks that the screen is restored would fail.
        before = screen.chars;
    }
    void TearDown() override {
        // The hook goes back before the base class takes the term down, so nothing there passes
        // through watch_waits.
        screen.main.action_hook = forward;
        ProjectionTest::TearDown();
    }
    std::vector<uint8_t> before;
    // The shown character and colour of a grid in a frame.
    std::pair<char, int> cell(const frame& f, int row, int column) const {
        // A frame is one flat array, so a grid is first turned into a screen row and column and
        // then into row * width + column.
        const map_geometry g = current_map_geometry();
        const size_t at = static_cast<size_t>(grid_screen_row(g, row) * screen.width + grid_screen_column(g, column));
        return {static_cast<char>(f.chars[at]), f.colours[at] & 0x0F};
    }
};

TEST_F(ProjectionAnimation, EachStepShowsItsPictureInTheEffectsColour) {
    const struct {
        int row, column;
        char picture;
    } steps[] = {{10, 14, '-'}, {6, 10, '|'}, {6, 14, '/'}, {14, 14, '\\'}, {14, 6, '/'}, {6, 6, '\\'}};
    for (const auto& s : steps) {
        frames.clear();
        cast_projection(-1, 0, s.row, s.column, 5, effect_lightning, 0, 0, 0);
        ASSERT_EQ(frames.size(), 5u) << "four steps and the end";
        // Each target lies 4 grids from the player at (10, 10) in a straight or diagonal line, so
        // dividing by 4 gives the first step: (14, 6) gives (1, -1), which is drawn as '/'.
        const int dy = (s.row - 10) / 4, dx = (s.column - 10) / 4;
        EXPECT_EQ(cell(frames[0], 10 + dy, 10 + dx), std::make_pair(s.picture, 6)) << s.row << "," << s.column;
        EXPECT_EQ(cell(frames[4], s.row, s.column), std::make_pair('*', 6));
        EXPECT_EQ(screen.chars, before) << "the map as before";
    }
}

// The glyph packs the character in the low byte and the colour in the high byte. A move of (2, 1)
// is not to a neighbouring grid, so it has no direction to show and gets '*', just like no move at
// all.
TEST_F(ProjectionAnimation, TheFontPicturesGiveEachShapeInTheEffectsColour) {
    const struct {
        int dy, dx;
        char picture;
    } shapes[] = {{0, 0, '*'}, {1, 0, '|'}, {-1, 0, '|'}, {0, 1, '-'}, {0, -1, '-'}, {-1, 1, '/'},
                  {1, -1, '/'}, {1, 1, '\\'}, {-1, -1, '\\'}, {2, 1, '*'}};
    for (int code = 0; code <= 85; code++)
        for (const auto& shape : shapes) {
            const uint16_t picture = pick_projection_glyph(5, 5, 5 + shape.dy, 5 + shape.dx, code);
            EXPECT_EQ(picture & 0xFF, shape.picture) << code << " " << shape.dy << "," << shape.dx;
            EXPECT_EQ(picture >> 8, pick_projection_colour(code)) << code;
        }
}

// The three steps cover columns 11 to 13. The frames read "-..", "*-." and "**-", then "***" at
// the end, after which the map is back.
TEST_F(ProjectionAnimation, ABeamLeavesATrailUntilItsEnd) {
    cast_projection(-1, 0, 10, 13, 5, effect_fire, proj_beam, 0, 0);
    ASSERT_EQ(frames.size(), 4u);
    for (int step = 0; step < 3; step++)
        for (int k = 0; k < 3; k++) {
            const char expected = k < step ? '*' : k == step ? '-' : '.';
            EXPECT_EQ(cell(frames[step], 10, 11 + k).first, expected) << step << " " << k;
        }
    for (int k = 0; k < 3; k++) EXPECT_EQ(cell(frames[3], 10, 11 + k).first, '*');
    EXPECT_EQ(screen.chars, before);
}

TEST_F(ProjectionAnimation, OneWaitPerDrawnStepAndPerRing) {
    options->base_delay_factor = 3;
    // In the third case columns 11 and 12 are unseen and cost no wait, 13 and 14 are drawn, and 15
    // and 16 still wait because something was drawn before them; the end adds one more, 5 in all.
    // The ball has 3 steps and then a ring for each of the distances 0, 1 and 2.
    const struct {
        const char* what;
        int radius, column;
        std::vector<int> unseen;  // path columns out of view
        size_t waits;
    } cases[] = {
        {"a bolt: its steps and the end", 0, 15, {}, 6},
        {"a ball: its steps and a ring each distance", 2, 13, {}, 3 + 3},
        {"unseen steps wait only after a drawn one", 0, 16, {11, 12, 15, 16}, 2 + 2 + 1},
        {"nothing seen: no wait", 0, 13, {11, 12, 13}, 0},
    };
    for (const auto& c : cases) {
        // Resets the flags as well, so columns hidden by the case before are in view again.
        open_level(10, 10);
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_in_view;
        for (int x : c.unseen) cave_flags[pack_grid(10, x)] &= ~grid_in_view;
        frames.clear();
        cast_projection(-1, c.radius, 10, c.column, 5, effect_fire, 0, 0, 0);
        EXPECT_EQ(frames.size(), c.waits) << c.what;
        for (const frame& f : frames) EXPECT_EQ(f.delay, 9) << "the delay factor squared";
    }
}

TEST_F(ProjectionAnimation, BlindOrUnanimatedNothingIsDrawnYetEveryPassRuns) {
    static int passes;
    projection_pass_seam = [](const projection_pass_call&) {
        passes++;
        return false;
    };
    for (int blind : {0, 1}) {
        player->timer_blindness = static_cast<int16_t>(blind);
        passes = 0;
        frames.clear();
        screen.recording = true;
        // Discards the calls recorded so far, so what is read after the cast was drawn by the
        // cast.
        take_calls();
        // The two runs have different reasons to draw nothing: the sighted one passes the flag
        // against animation, the blind one leaves it out and relies on blindness alone.
        cast_projection(-1, 1, 10, 14, 5, effect_fire, all_passes | (blind ? 0 : int{proj_no_animation}), 0, 0);
        EXPECT_EQ(frames.size(), 0u);
        EXPECT_EQ(describe_calls(take_calls()), "") << "nothing drawn";
        // Four passes over the nine grids of a radius-1 ball on open floor.
        EXPECT_EQ(passes, 4 * 9);
    }
}

// The waits still happen, with length 0, but each frame shows the old map because nothing was
// flushed before it. The second cast turns the option on, and even without a delay the first step
// is then visible at (10, 11).
TEST_F(ProjectionAnimation, WithoutDelayOrFreshBeforeThePicturesAreNeverFlushed) {
    options->base_delay_factor = 0;
    options->option_values[opt_fresh_before] = 0;
    cast_projection(-1, 1, 10, 13, 5, effect_fire, 0, 0, 0);
    ASSERT_EQ(frames.size(), 5u) << "three steps and two rings";
    for (const frame& f : frames) {
        EXPECT_EQ(f.delay, 0);
        EXPECT_EQ(f.chars, before);
    }
    frames.clear();
    options->option_values[opt_fresh_before] = 1;
    cast_projection(-1, 1, 10, 13, 5, effect_fire, 0, 0, 0);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(cell(frames[0], 10, 11).first, '-');
}

}  // namespace

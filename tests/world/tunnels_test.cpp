#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/random.h"
#include "world/generate.h"
#include "world/generation_fixture.h"
#include "world/room_space.h"
#include "world/tunnels.h"

namespace {

class Tunnels : public GenerationTest {
protected:
    void SetUp() override {
        GenerationTest::SetUp();
        fill_granite_level();
    }
    static level_build_record& state() { return *level_build_state; }
    static std::vector<uint8_t> features() { return std::vector<uint8_t>(cave_feature, cave_feature + level_grid_count); }
    // Fresh state and level for another seed, keeping nothing of the last run.
    void restart(uint32_t value) {
        TearDown();
        SetUp();
        seed(value);
    }
    static bool passable(int row, int column) { return is_tunnel_passable_feature(feature_at(row, column)); }
    // Passable grids in the outline of a rectangle.
    static int openings(int top, int left, int bottom, int right) {
        int count = 0;
        for (int row = top; row <= bottom; row++) count += passable(row, left) + passable(row, right);
        for (int column = left + 1; column < right; column++) count += passable(top, column) + passable(bottom, column);
        return count;
    }
    // Two rooms on the same rows with an older corridor, running the height of the level, between.
    static void lay_rooms_across_old_corridor() {
        add_room(15, 10, 25, 20);
        add_room(15, 100, 25, 110);
        for (int row = 1; row < level_height - 1; row++) set_grid_feature(row, 60, feat_floor);
    }
    // The openings of a vertical wall; the outline within three rows of each must be solid.
    static void expect_hardened_around_openings(int column, int top, int bottom, std::vector<int>& openings) {
        for (int row = top + 1; row < bottom; row++)
            if (passable(row, column)) openings.push_back(row);
        for (int row : openings) {
            for (int k = 1; k <= 3; k++) {
                for (int r : {row - k, row + k}) {
                    if (r <= top || r >= bottom) continue;
                    int feature = feature_at(r, column);
                    EXPECT_TRUE(feature == feat_solid_granite || is_tunnel_passable_feature(feature)) << r;
                }
            }
        }
    }
};

TEST_F(Tunnels, ATunnelFromARoomToItselfEndsAtOnce) {
    add_room(20, 30, 26, 44);
    state().room_flags[0] = 1;
    const std::vector<uint8_t> before = features();
    tunnel_outcome outcome = dig_tunnel_between_rooms(0, 0);
    EXPECT_EQ(outcome.end, tunnel_reached_target);
    EXPECT_EQ(outcome.steps, 0);
    EXPECT_EQ(features(), before);
    EXPECT_EQ(state().corridor_count, 0);
    EXPECT_EQ(state().room_flags[0], 1);
}

TEST_F(Tunnels, RunningIntoAnOlderCorridorStopsThereWhenTheEndRoomIsJoined) {
    for (uint32_t s = 1; s <= 8; s++) {
        restart(s);
        lay_rooms_across_old_corridor();
        state().room_flags[1] = 1;
        const std::vector<uint8_t> before = features();
        EXPECT_EQ(dig_tunnel_between_rooms(0, 1).end, tunnel_aborted);
        EXPECT_EQ(state().room_flags[0], 1);
        ASSERT_EQ(state().junction_count, 1);
        EXPECT_EQ(state().junctions[0].column, 60);
        ASSERT_GT(state().corridor_count, 0);
        for (int i = 0; i < state().corridor_count; i++) {
            const build_grid g = state().corridor_grids[i];
            EXPECT_EQ(feature_at(g.row, g.column), feat_floor);
            EXPECT_LT(g.column, 60);
        }
        for (int i = 0; i < level_grid_count; i++) {
            if (i % level_width > 60) {
                ASSERT_EQ(cave_feature[i], before[i]) << "changed beyond the old corridor";
            }
        }
    }
}

TEST_F(Tunnels, RunningIntoAnOlderCorridorFirstDigsOnFromTheEndRoom) {
    for (uint32_t s = 1; s <= 8; s++) {
        restart(s);
        lay_rooms_across_old_corridor();
        EXPECT_EQ(dig_tunnel_between_rooms(0, 1).end, tunnel_aborted);
        EXPECT_EQ(state().room_flags[0], 1);
        EXPECT_EQ(state().room_flags[1], 1);
        ASSERT_EQ(state().junction_count, 2);
        EXPECT_EQ(state().junctions[0].column, 60);
        EXPECT_EQ(state().junctions[1].column, 60);
        // Both outlines were opened, each from its own side.
        EXPECT_GT(openings(15, 10, 25, 20), 0);
        EXPECT_GT(openings(15, 100, 25, 110), 0);
    }
}

TEST_F(Tunnels, CorridorGridsStayGraniteUntilTheTunnelEnds) {
    int crossings = 0;
    for (uint32_t s = 1; s <= 30; s++) {
        restart(s);
        add_room(28, 5, 34, 15);
        add_room(28, 90, 34, 105);
        state().room_flags[0] = 1;
        EXPECT_EQ(dig_tunnel_between_rooms(0, 1).end, tunnel_reached_target) << s;
        // Had the corridor been floored as it was dug, crossing it would have counted as
        // running into an older one.
        EXPECT_EQ(state().junction_count, 0);
        EXPECT_EQ(state().room_flags[1], 1);
        std::set<int> grids;
        for (int i = 0; i < state().corridor_count; i++) {
            const build_grid g = state().corridor_grids[i];
            crossings += !grids.insert(pack_grid(g.row, g.column)).second;
            EXPECT_EQ(feature_at(g.row, g.column), feat_floor);
        }
    }
    EXPECT_GT(crossings, 0) << "no tunnel crossed its own way";
}

TEST_F(Tunnels, AnEntranceHardensTheOutlineBesideItSoTheNextTunnelStepsAside) {
    int aside = 0;
    for (uint32_t s = 1; s <= 12; s++) {
        restart(s);
        add_room(17, 10, 23, 20);
        add_room(4, 100, 40, 120);
        state().room_flags[0] = 1;
        ASSERT_EQ(dig_tunnel_between_rooms(0, 1).end, tunnel_reached_target);
        std::vector<int> openings;
        expect_hardened_around_openings(100, 4, 40, openings);
        if (openings.size() != 1 || openings[0] < 9 || openings[0] > 35) continue;  // came in elsewhere
        const int first = openings[0];
        EXPECT_EQ(feature_at(first - 4, 100), feat_outer_granite);  // and no further
        EXPECT_EQ(feature_at(first + 4, 100), feat_outer_granite);
        // Take the first corridor away, keeping the opening, and come at the wall again.
        for (int row = 1; row < level_height - 1; row++)
            for (int column = 1; column < 100; column++)
                if (!(cave_flags[pack_grid(row, column)] & grid_room)) set_grid_feature(row, column, feat_granite);
        int third = add_room(first - 3, 70, first + 5, 80);
        state().room_centres[third] = make_build_grid(first + 2, 75);
        state().room_centres[1] = make_build_grid(first + 2, 110);
        state().room_flags[third] = 1;
        state().room_flags[1] = 0;
        ASSERT_EQ(dig_tunnel_between_rooms(third, 1).end, tunnel_reached_target);
        for (int k = 1; k <= 3; k++) {
            EXPECT_EQ(feature_at(first - k, 100), feat_solid_granite);
            EXPECT_EQ(feature_at(first + k, 100), feat_solid_granite);
        }
        std::vector<int> now;
        expect_hardened_around_openings(100, 4, 40, now);
        for (int row : now) EXPECT_TRUE(row == first || std::abs(row - first) >= 4) << row;
        aside += now.size() > 1;
    }
    EXPECT_GT(aside, 0) << "no second tunnel opened the wall elsewhere";
}

TEST_F(Tunnels, SolidGraniteAndPermanentWallsAreNeverFloored) {
    for (uint32_t s = 1; s <= 12; s++) {
        restart(s);
        // A start room walled in permanent rock, a solid pillar on the way, and an end room
        // inside a permanent ring.
        add_room(26, 10, 34, 22);
        draw_rect_outline(26, 10, 34, 22, feat_permanent);
        fill(20, 60, 40, 66, feat_solid_granite);
        add_room(27, 120, 33, 130);
        draw_rect_outline(25, 118, 35, 132, feat_outer_permanent);
        state().room_flags[0] = 1;
        const std::vector<uint8_t> before = features();
        tunnel_outcome outcome = dig_tunnel_between_rooms(0, 1);
        for (int i = 0; i < level_grid_count; i++) {
            if (before[i] == feat_solid_granite || is_permanent_feature(before[i])) {
                ASSERT_EQ(cave_feature[i], before[i]) << "grid " << i / level_width << "," << i % level_width;
            }
        }
        // The head left its own room over the permanent wall: the corridor starts outside it.
        int outside = 0;
        for (int row = 26; row <= 34; row++) outside += passable(row, 23);
        for (int column = 10; column <= 22; column++) outside += passable(25, column) + passable(35, column);
        EXPECT_GT(outside, 0) << "end " << outcome.end;
    }
}

TEST_F(Tunnels, PiercedWallsGetDoorsOnlyBetweenThreeOrFourWalls) {
    const struct {
        const char* rows[3];
        bool door;
    } cases[] = {
        {{"#.#", "#.#", "#.#"}, false}, {{"###", "...", "###"}, false}, {{"#.#", "...", "#.#"}, false},
        {{"###", "#..", "###"}, true},  {{"#s#", "o.o", "###"}, true},   {{"#%#", "*.#", "#.#"}, true},
        {{"#.#", "#.#", "###"}, true},  {{"###", "#.#", "###"}, true},   {{"#~#", "#.#", "#:#"}, false},
    };
    for (const auto& c : cases) {
        int doors = 0;
        for (int i = 0; i < 50; i++) {
            sketch(10, 10, {c.rows[0], c.rows[1], c.rows[2]});
            tunnel_door_check(11, 11);
            doors += feature_at(11, 11) != feat_floor;
        }
        EXPECT_EQ(doors, c.door ? 50 : 0) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    }
}

TEST_F(Tunnels, JunctionDoorsGoOnlyBetweenTwoOppositeOpenings) {
    const struct {
        const char* rows[3];
        bool room;
        bool door;
    } cases[] = {
        {{"#.#", "#.#", "#.#"}, false, true},   // a corridor running north and south
        {{"###", "...", "###"}, false, true},   // and east and west
        {{"#.#", "#..", "###"}, false, false},  // a bend
        {{"#.#", "...", "###"}, false, false},  // three ways
        {{"###", "#..", "###"}, false, false},  // a dead end
        {{"#.#", "#.#", "#.#"}, true, false},   // inside a room
        {{"#.#", "###", "#.#"}, false, false},  // on a wall
        {{"#.#", "+.:", "#.#"}, false, false},  // a door and rubble across are no walls
    };
    for (const auto& c : cases) {
        int doors = 0;
        for (int i = 0; i < 100; i++) {
            sketch(10, 10, {c.rows[0], c.rows[1], c.rows[2]});
            if (c.room) set_rect_flags(11, 11, 11, 11, grid_room);
            try_junction_door(11, 11);
            doors += feature_at(11, 11) != feat_floor && feature_at(11, 11) != feat_granite;
        }
        if (c.door) {
            EXPECT_NEAR(doors, 70, 15) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
        } else {
            EXPECT_EQ(doors, 0) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
        }
    }
}

TEST_F(Tunnels, StairCandidatesAreTurnsRightRoundInsideSolidRock) {
    const struct {
        int row, column;
        const char* rows[3];
        bool candidate;
    } places[] = {
        {11, 11, {"###", "###", "###"}, true},  // every side rock, still undug
        {11, 11, {"#o#", "#.#", "###"}, true},  // outer walls count as rock
        {11, 11, {"###", "#..", "###"}, false}, // beside an older corridor
        {11, 11, {"#.#", "###", "###"}, false}, // beside a room
    };
    for (const auto& p : places) {
        state().stair_candidate_count = 0;
        sketch(p.row - 1, p.column - 1, {p.rows[0], p.rows[1], p.rows[2]});
        int reversals = 0;
        for (int i = 0; i < 40; i++) {
            tunnel_direction d{-1, 0};  // heading north
            tunnel_dir_random(d, p.row, p.column);
            reversals += d.dy == 1 && d.dx == 0;
        }
        ASSERT_GT(reversals, 0);
        EXPECT_EQ(state().stair_candidate_count, p.candidate ? std::min(reversals, build_stair_candidate_max) : 0)
            << p.rows[0] << "/" << p.rows[1] << "/" << p.rows[2];
    }
    // Never more than thirty.
    state().stair_candidate_count = 0;
    sketch(10, 10, {"###", "###", "###"});
    for (int i = 0; i < 400; i++) {
        tunnel_direction d{0, 1};
        tunnel_dir_random(d, 11, 11);
    }
    EXPECT_EQ(state().stair_candidate_count, build_stair_candidate_max);
    const build_grid g = state().stair_candidates[build_stair_candidate_max - 1];
    EXPECT_EQ(g.row, 11);
    EXPECT_EQ(g.column, 11);
}

TEST_F(Tunnels, DirectionsTowardAndAcross) {
    const struct {
        int row, column, target_row, target_column, dy, dx;
    } toward[] = {
        {10, 10, 20, 12, 1, 0}, {10, 10, 2, 12, -1, 0}, {10, 10, 12, 20, 0, 1},
        {10, 10, 12, 2, 0, -1}, {10, 10, 15, 15, 0, 1}, {10, 10, 10, 10, 0, -1},
    };
    for (const auto& c : toward) {
        tunnel_direction d{9, 9};
        tunnel_dir_toward(d, c.row, c.column, c.target_row, c.target_column);
        EXPECT_EQ(d.dy, c.dy) << c.target_row << "," << c.target_column;
        EXPECT_EQ(d.dx, c.dx) << c.target_row << "," << c.target_column;
    }
    const struct {
        tunnel_direction from;
        int target_row, target_column, dy, dx;
    } across[] = {
        {{1, 0}, 30, 40, 0, 1}, {{-1, 0}, 30, 2, 0, -1}, {{0, 1}, 30, 40, 1, 0}, {{0, -1}, 2, 40, -1, 0},
    };
    for (const auto& c : across) {
        tunnel_direction d = c.from;
        tunnel_dir_alternate(d, 10, 10, c.target_row, c.target_column);
        EXPECT_EQ(d.dy, c.dy);
        EXPECT_EQ(d.dx, c.dx);
    }
    std::set<int> level_turns;  // level with the target on the new axis: either way
    for (int i = 0; i < 40; i++) {
        tunnel_direction d{0, 1};
        tunnel_dir_alternate(d, 10, 10, 10, 40);
        EXPECT_EQ(d.dx, 0);
        level_turns.insert(d.dy);
    }
    EXPECT_EQ(level_turns, (std::set<int>{-1, 1}));
}

TEST_F(Tunnels, BlocksAnswerWithTheirRoom) {
    state().block_map[2][4] = 3;
    state().block_map[5][17] = 1;
    EXPECT_EQ(room_at_block(22, 44), 2);
    EXPECT_EQ(room_at_block(32, 54), 2);
    EXPECT_EQ(room_at_block(33, 54), -1);
    EXPECT_EQ(room_at_block(65, 197), 0);
    EXPECT_EQ(room_at_block(66, 197), -1);  // past block row 5
    EXPECT_EQ(room_at_block(-1, 0), -1);
    EXPECT_EQ(room_at_block(0, 198), -1);
}

TEST_F(Tunnels, DetoursGoRoundTheNearerEndOfAPermanentWall) {
    const struct {
        int wall_top, wall_bottom;  // a permanent wall down column 50
        int outer_row[2];           // outer walls at these rows of the column, 0 for none
        int room_below;             // the room of block row 2 (rows 22-32), for a mismatch
        int blocked_row;
        bool found;
        int row;
    } cases[] = {
        {10, 20, {0, 0}, 0, 13, true, 9},      // north is nearer
        {10, 20, {0, 0}, 0, 18, true, 21},     // south is nearer
        {10, 16, {0, 0}, 0, 13, true, 9},      // a tie goes north (the second side)
        {10, 20, {9, 0}, 0, 13, true, 21},     // an outer wall closes the north end
        {10, 20, {9, 21}, 0, 13, false, 0},    // both ends closed: no way, and no endless walk
        {10, 20, {0, 0}, 2, 19, true, 9},      // south ends across a room boundary
    };
    for (const auto& c : cases) {
        fill_granite_level();
        for (auto& row : state().block_map)
            for (int32_t& b : row) b = 0;
        state().block_map[2][4] = c.room_below;
        fill(c.wall_top, 50, c.wall_bottom, 50, feat_permanent);
        for (int r : c.outer_row)
            if (r) set_grid_feature(r, 50, feat_outer_granite);
        int row = c.blocked_row, column = 50;
        bool found = tunnel_find_detour(tunnel_direction{0, 1}, row, column);
        EXPECT_EQ(found, c.found) << c.blocked_row;
        if (c.found) {
            EXPECT_EQ(row, c.row) << c.blocked_row;
            EXPECT_EQ(column, 50);
        }
    }
    // Travelling north or south the search runs along the row.
    fill_granite_level();
    fill(30, 80, 30, 86, feat_permanent);
    int row = 30, column = 85;
    ASSERT_TRUE(tunnel_find_detour(tunnel_direction{1, 0}, row, column));
    EXPECT_EQ(row, 30);
    EXPECT_EQ(column, 87);
}

TEST_F(Tunnels, EveryTunnelEnds) {
    // Open floor all over, one room; the end room sits behind a ring of vein the head cannot
    // pass, so it keeps pressing on until its steps run out.
    fill(1, 1, level_height - 2, level_width - 2, feat_floor);
    mark_room_area(1, 1, level_height - 2, level_width - 2, false);
    state().room_count = 2;
    state().room_centres[0] = make_build_grid(30, 20);
    state().room_centres[1] = make_build_grid(30, 150);
    for (auto& row : state().block_map)
        for (int32_t& b : row) b = 1;
    state().block_map[2][13] = 2;
    draw_rect_outline(28, 148, 32, 152, feat_magma);
    for (int row = 28; row <= 32; row++)
        for (int column = 148; column <= 152; column++)
            if (row == 28 || row == 32 || column == 148 || column == 152) cave_flags[pack_grid(row, column)] &= ~grid_room;
    tunnel_outcome outcome = dig_tunnel_between_rooms(0, 1);
    EXPECT_EQ(outcome.end, tunnel_step_limit);
    EXPECT_EQ(outcome.steps, 400);
    EXPECT_EQ(state().corridor_count, 0);

    // At the corner of the level, with the way out pointing off it.
    state().room_centres[0] = make_build_grid(1, 1);
    state().room_centres[1] = make_build_grid(0, 0);
    outcome = dig_tunnel_between_rooms(0, 1);
    EXPECT_EQ(outcome.end, tunnel_at_edge);
    EXPECT_EQ(outcome.steps, 1);

    // Through granite to the same ring, the corridor fills up; against a face of solid granite
    // the head is pushed aside again and again.
    std::set<int> ends;
    for (uint32_t s = 1; s <= 40; s++) {
        restart(s);
        add_room(28, 5, 34, 15);
        state().room_count = 2;
        state().room_centres[1] = make_build_grid(30, 150);
        state().block_map[2][13] = 2;
        if (s % 2) {
            draw_rect_outline(28, 148, 32, 152, feat_magma);
        } else {
            fill(1, 40, level_height - 2, level_width - 2, feat_solid_granite);
        }
        const std::vector<uint8_t> before = features();
        outcome = dig_tunnel_between_rooms(0, 1);
        ends.insert(outcome.end);
        EXPECT_LE(outcome.steps, 400);
        EXPECT_LE(state().corridor_count, build_corridor_max);
        if (outcome.end == tunnel_corridor_full) {
            EXPECT_EQ(state().corridor_count, build_corridor_max);
        }
        if (outcome.end == tunnel_step_limit) {
            EXPECT_EQ(outcome.steps, 400);
        }
        for (int i = 0; i < state().corridor_count; i++) {
            const build_grid g = state().corridor_grids[i];
            EXPECT_EQ(feature_at(g.row, g.column), feat_floor);
        }
        for (int i = 0; i < level_grid_count; i++) {
            if (before[i] == feat_solid_granite) {
                ASSERT_EQ(cave_feature[i], feat_solid_granite);
            }
        }
    }
    EXPECT_TRUE(ends.count(tunnel_corridor_full));
    EXPECT_TRUE(ends.count(tunnel_stuck));
}

TEST_F(Tunnels, ConnectionsPassOnAtEntrancesAndAtTheEnd) {
    // The start room, a room as tall as the level that every way east crosses, and the end room.
    const struct {
        uint8_t start, middle, end;
        uint8_t final_start, final_middle, final_end;
        tunnel_end outcome;
        bool reaches_end_room;
    } cases[] = {
        {1, 0, 0, 1, 1, 1, tunnel_reached_target, true},
        {0, 0, 0, 0, 0, 0, tunnel_reached_target, true},
        {0, 1, 0, 1, 1, 1, tunnel_reached_target, true},
        {0, 1, 1, 1, 1, 1, tunnel_aborted, false},  // both joined on entering the middle room
        {0, 0, 1, 1, 0, 1, tunnel_aborted, true},   // stops in the end room's outline
    };
    for (const auto& c : cases) {
        for (uint32_t s = 1; s <= 3; s++) {
            restart(s);
            add_room(17, 5, 23, 15);
            add_room(1, 40, 64, 60);
            add_room(15, 100, 25, 110);
            state().room_flags[0] = c.start, state().room_flags[1] = c.middle, state().room_flags[2] = c.end;
            EXPECT_EQ(dig_tunnel_between_rooms(0, 2).end, c.outcome);
            EXPECT_EQ(state().room_flags[0], c.final_start);
            EXPECT_EQ(state().room_flags[1], c.final_middle);
            EXPECT_EQ(state().room_flags[2], c.final_end);
            EXPECT_EQ(openings(15, 100, 25, 110) > 0, c.reaches_end_room);
        }
    }
}

// A level of up to 30 rectangular rooms in a random order, tunnelled as the builder does: each
// room to the next, the last to the first, then doors beside the junctions.
void tunnel_level_of_rooms() {
    for (int built = 0; built < build_room_max; built++) {
        int height = 3 + static_cast<int>(random_below(4) + random_below(4));
        int width = 3 + static_cast<int>(random_below(11) + random_below(11));
        int cy, cx;
        if (!reserve_room_space(cy, cx, height + 2, width + 2)) break;
        int top = cy - height / 2, left = cx - width / 2;
        mark_room_area(top - 1, left - 1, top + height, left + width, false);
        draw_rect_outline(top - 1, left - 1, top + height, left + width, feat_outer_granite);
        fill_rect_feature(top, left, top + height - 1, left + width - 1, feat_floor);
    }
    draw_rect_outline(0, 0, level_height - 1, level_width - 1, feat_solid_permanent);
    shuffle_level_rooms();
    join_level_rooms();
}

TEST_F(Tunnels, ALevelOfRoomsCanBeCrossedFromTheFirstRoomToEveryOther) {
    const int levels = 200;
    int cut_off = 0, doors = 0;
    for (uint32_t s = 1; s <= levels; s++) {
        restart(s);
        tunnel_level_of_rooms();
        // Flood over everything a walker crosses: floor, doors, rubble and the like.
        std::vector<uint8_t> reached(level_grid_count);
        const build_grid first = state().room_centres[0];
        std::vector<int> queue{layer_index(first.row, first.column)};
        reached[queue[0]] = 1;
        for (size_t i = 0; i < queue.size(); i++) {
            int r = queue[i] / level_width, c = queue[i] % level_width;
            for (int d = 0; d < 8; d++) {
                int nr = r + adjacent_dy[d], nc = c + adjacent_dx[d];
                int layer = layer_index(nr, nc);
                if (reached[layer] || feature_at(nr, nc) < feat_floor || feature_at(nr, nc) > feat_rubble) continue;
                reached[layer] = 1;
                queue.push_back(layer);
            }
        }
        bool joined = true;
        for (int k = 0; k < state().room_count; k++)
            joined &= reached[layer_index(state().room_centres[k].row, state().room_centres[k].column)] != 0;
        cut_off += !joined;
        for (int i = 0; i < level_grid_count; i++)
            doors += (cave_feature[i] >= feat_closed_door && cave_feature[i] <= feat_secret_door) ||
                     cave_feature[i] == feat_open_door || cave_feature[i] == feat_broken_door;
    }
    EXPECT_LE(cut_off * 50, levels) << cut_off << " levels with rooms cut off";
    EXPECT_GT(doors, levels) << "hardly any doors";
}

}  // namespace

// Rooms of chambers on a granite level: single chambers and their door places, the flood kept
// to its rectangle, and whole rooms over many seeds held to what a finished room must be.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "world/chambers.h"
#include "world/dungeon_fixture.h"
#include "world/generation_state.h"

namespace {

class Chambers : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        fill_granite_level();
    }
    // Stops the fed random values before the base class tears down, so that a test which ends
    // early leaves none for the next.
    void TearDown() override {
        stop_feeding_random();
        DungeonTest::TearDown();
    }
    // Puts back the level, its flags and the generation state, so each seed starts alike. Clearing
    // level_generation sets the room count to zero, which is why a test can take rooms[0] as the
    // room it has just built.
    void restart(uint32_t value, int depth) {
        seed(value);
        std::memset(cave_flags, 0, flag_grid_count);
        fill_granite_level();
        start_level_build();
        level_generation = {};
        player->current_depth = static_cast<int16_t>(depth);
    }
    // Counts the eight neighbours and not the grid itself; neighbours off the level are skipped,
    // so it may be called at the edge.
    static int count_around(int row, int column, int feature) {
        int count = 0;
        for (int d = 0; d < 8; d++) {
            const int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
            count += grid_on_level(r, c) && feature_at(r, c) == feature;
        }
        return count;
    }
    static bool is_door(int feature) {
        return feature == feat_open_door || feature == feat_broken_door ||
               (feature >= feat_closed_door && feature <= feat_secret_door);
    }
};

TEST_F(Chambers, AChamberIsMarkedAndWalledWithADoorWhereTheWallIsThin) {
    // On granite: the inside marked, the outline walled, one door place on it.
    int doors = 0;
    for (uint32_t s = 1; s <= 30; s++) {
        restart(s, 20);
        wall_chamber(10, 10, 15, 20);
        // Rows 11 to 14 and columns 11 to 19 are the inside, so the picture is four rows of nine
        // marks.
        EXPECT_EQ(picture(11, 11, 14, 19), "%%%%%%%%%/%%%%%%%%%/%%%%%%%%%/%%%%%%%%%");
        int places = 0;
        for (int row = 10; row <= 15; row++) {
            for (int column = 10; column <= 20; column++) {
                const bool outline = row == 10 || row == 15 || column == 10 || column == 20;
                if (!outline) continue;
                const int f = feature_at(row, column);
                if (f == feat_open_door) {
                    places++;
                    // A door place in a straight stretch has two walled neighbours. Next to a
                    // corner it has three: for 10,11 they are 10,10 and 10,12 and 11,10. More than
                    // three means the wall is too thick.
                    EXPECT_LE(count_around(row, column, feat_inner_granite), 3) << s;
                } else {
                    EXPECT_EQ(f, feat_inner_granite) << s << " at " << row << "," << column;
                }
            }
        }
        EXPECT_LE(places, 1);
        doors += places;
    }
    // A chamber may end up without a door place, but at least 26 of the thirty must have one.
    EXPECT_GT(doors, 25);

    // Inside thick walls no place is thin enough.
    restart(1, 20);
    // With granite walls all round, a top-row grid has five walled neighbours, two beside it and
    // three above, which is over the limit of three.
    fill(5, 5, 25, 35, feat_inner_granite);
    wall_chamber(10, 10, 15, 20);
    EXPECT_EQ(count_features(feat_open_door, feat_open_door), 0);
    EXPECT_EQ(count_features(feat_magma, feat_magma), 4 * 9);

    // A door place never stands beside another; the outline keeps what is not granite or mark.
    restart(1, 20);
    // One door stands just above the top row and the other on the bottom row itself, to try both
    // the spacing rule and the rule on what the outline may overwrite.
    set_grid_feature(9, 15, feat_open_door);
    set_grid_feature(15, 12, feat_open_door);
    // The last value of each group of three is the offset from column 10. Columns 15 and 16 both
    // touch the door at 9,15, one straight and one diagonally, so they are refused; 18 is clear of
    // it.
    feed_random_values({0, 0, 5, 0, 0, 6, 0, 0, 8});  // the top row at columns 15, 16, then 18
    wall_chamber(10, 10, 15, 20);
    // No value left over means that it took exactly three tries, two refused and one accepted.
    EXPECT_EQ(fed_random_values_left(), 0);
    EXPECT_EQ(picture(10, 14, 10, 19), "iiii'i");
    EXPECT_EQ(feature_at(15, 12), feat_open_door);
}

TEST_F(Chambers, TheFloodOpensMarksOnlyInsideItsRectangle) {
    // The marks reach right to the rectangle's edges, so the flood comes up against the door and
    // the magma that lie just beyond.
    fill(10, 10, 20, 30, feat_magma);
    set_grid_feature(12, 12, feat_open_door);
    // A neighbouring room's open door and magma just outside.
    set_grid_feature(9, 15, feat_open_door);
    fill(10, 31, 20, 31, feat_magma);
    // A walled pocket inside stays marked.
    sketch(16, 24, {"iiiii", "i%%%i", "iiiii"});
    set_grid_feature(15, 20, feat_floor);
    // The flood starts at the floor grid 15,20; the six numbers are that grid, then the
    // rectangle's top, left, bottom and right.
    open_chamber_area(15, 20, 10, 10, 20, 30);
    // A door place the flood passes through turns from open to broken, while the neighbouring
    // room's door at 9,15 stays open because it is one row outside.
    EXPECT_EQ(feature_at(12, 12), feat_broken_door);
    EXPECT_EQ(feature_at(9, 15), feat_open_door);
    EXPECT_EQ(picture(10, 31, 20, 31), "%/%/%/%/%/%/%/%/%/%/%");
    EXPECT_EQ(picture(17, 25, 17, 27), "%%%");
    int marks = 0;
    for (int row = 10; row <= 20; row++)
        for (int column = 10; column <= 30; column++) marks += feature_at(row, column) == feat_magma;
    // The three marks left are those of the walled pocket, so everything else in the rectangle was
    // reached.
    EXPECT_EQ(marks, 3);
}

TEST_F(Chambers, TheLastStepsLeaveNoMarkAndOutlineTheNetwork) {
    fill(10, 10, 16, 24, feat_inner_granite);
    // Column 14 is the one that matters: it borders this network, and its mark, its unreached door
    // place and its broken door must each be settled differently from the chambers beyond.
    fill(11, 11, 15, 13, feat_floor);          // the network
    fill(11, 15, 15, 17, feat_magma);          // a chamber no join reached, two grids off
    fill(11, 19, 15, 23, feat_magma);          // and one farther
    set_grid_feature(12, 14, feat_magma);      // a mark left right beside the network
    set_grid_feature(13, 14, feat_open_door);  // a door place never reached
    set_grid_feature(15, 14, feat_broken_door);
    settle_chamber_room(10, 10, 16, 24, true);
    EXPECT_EQ(count_features(feat_magma, feat_magma), 0);
    for (int row = 10; row <= 16; row++) {
        EXPECT_EQ(feature_at(row, 10), feat_outer_granite) << row;
        // In column 14 the mark and the unreached door place both become outer wall; on row 15 the
        // broken door becomes a real door of whatever kind chance gives.
        if (row != 15) {
            EXPECT_EQ(feature_at(row, 14), feat_outer_granite) << row;
        }
        // Chambers that were never joined go back to plain granite, walls included, as if they had
        // not been dug.
        for (int column = 15; column <= 25; column++) EXPECT_EQ(feature_at(row, column), feat_granite) << row << "," << column;
    }
    EXPECT_TRUE(is_door(feature_at(15, 14)));
    EXPECT_EQ(picture(10, 10, 14, 14), "ooooo/o...o/o...o/o...o/o...o");
    EXPECT_EQ(picture(15, 10, 16, 13), "o.../oooo");
    for (int row = 9; row <= 17; row++) {
        for (int column = 9; column <= 15; column++) {
            // Room and light flags cover the floor and its ring of walls, rows 10 to 16 and
            // columns 10 to 14, and stop there.
            const bool near = row >= 10 && row <= 16 && column >= 10 && column <= 14;
            const uint8_t flags = cave_flags[pack_grid(row, column)];
            EXPECT_EQ((flags & grid_room) != 0, near) << row << "," << column;
            EXPECT_EQ((flags & grid_glowing) != 0, near) << row << "," << column;
        }
    }
}

TEST_F(Chambers, FinishedRoomsAreOneNetworkWithinTheirOutline) {
    // Indexed directly by feature number and kept across the seeds, so that the rarer door kinds
    // have time to turn up.
    int door_kinds[64] = {};
    int rooms = 0, lit_rooms = 0;
    for (uint32_t s = 1; s <= 80; s++) {
        // Spreads the depths from 5 to 127 without repeating one: seed 1 gives 42, and seed 4
        // gives 5 + 148 % 123 = 30.
        const int depth = 5 + static_cast<int>(s * 37 % 123);
        restart(s, depth);
        ASSERT_TRUE(build_chamber_room()) << s;
        ASSERT_EQ(level_generation.room_count, 1);
        const built_room& room = level_generation.rooms[0];
        ASSERT_EQ(room.type, room_chambers);
        rooms++;
        // The recorded room is taken one grid wider on each side, to include its outer wall.
        const int top = room.top - 1, left = room.left - 1, bottom = room.bottom + 1, right = room.right + 1;
        bool lit = false;
        int failures = 0;
        auto fail = [&](const char* what, int row, int column) {
            // At most five failures are reported for each seed, since one bad room could otherwise
            // report hundreds of grids.
            if (failures++ < 5) ADD_FAILURE() << s << ": " << what << " at " << row << "," << column;
        };
        std::vector<char> open(level_grid_count, 0);
        int open_count = 0, first = -1;
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                const int f = feature_at(row, column);
                const uint8_t flags = cave_flags[pack_grid(row, column)];
                const bool inside = row >= top && row <= bottom && column >= left && column <= right;
                if (f == feat_magma) fail("chamber mark", row, column);
                if (!inside) {
                    // Outside the room the level must be as it was filled, granite within and
                    // permanent rock along the edge.
                    if (f != (grid_fully_inside(row, column) ? feat_granite : feat_solid_permanent))
                        fail("changed outside", row, column);
                    continue;
                }
                const int floors = count_around(row, column, feat_floor);
                if (f == feat_floor || is_door(f)) {
                    open[layer_index(row, column)] = 1;
                    open_count++;
                    if (first < 0) first = layer_index(row, column);
                    if (!(flags & grid_room)) fail("floor outside the room", row, column);
                }
                // Each floor grid overwrites this, so the last one scanned decides whether the
                // room counts as lit.
                if (f == feat_floor) lit = flags & grid_glowing;
                if (is_door(f)) {
                    door_kinds[f]++;
                    if (!floors) fail("door off the network", row, column);
                }
                // The next checks tell the walls apart by what they touch: inner walls touch floor
                // and no plain granite, outer walls touch both, and plain granite touches no
                // floor.
                if (f == feat_inner_granite) {
                    if (!floors) fail("inner wall out of the network's reach", row, column);
                    if (count_around(row, column, feat_granite)) fail("inner wall against granite", row, column);
                }
                if (f == feat_outer_granite && (!floors || !count_around(row, column, feat_granite)))
                    fail("outer wall", row, column);
                if (f == feat_granite && floors) fail("granite beside floor", row, column);
            }
        }
        lit_rooms += lit;
        // Floor and doors are one piece, steps in all eight directions.
        ASSERT_GE(first, 0) << s;
        // Spreads from the first open grid found. The level holds one room, so if the count falls
        // short of open_count some part of it cannot be reached.
        std::vector<int> todo{first};
        std::vector<char> reached(level_grid_count, 0);
        reached[first] = 1;
        int count = 1;
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            for (int d = 0; d < 8; d++) {
                const int r = at / level_width + adjacent_dy[d], c = at % level_width + adjacent_dx[d];
                if (!grid_on_level(r, c) || !open[layer_index(r, c)] || reached[layer_index(r, c)]) continue;
                reached[layer_index(r, c)] = 1;
                count++;
                todo.push_back(layer_index(r, c));
            }
        }
        EXPECT_EQ(count, open_count) << s;
    }
    // Every door is made by put_random_door: open, broken, secret and closed ones all appear.
    for (int f : {feat_open_door, feat_broken_door, feat_secret_door, feat_closed_door})
        EXPECT_GT(door_kinds[f], 10) << f;
    // Over the eighty seeds, which cover shallow and deep levels, both lit and dark rooms must
    // appear.
    EXPECT_GT(lit_rooms, 0);
    EXPECT_LT(lit_rooms, rooms);
}

}  // namespace

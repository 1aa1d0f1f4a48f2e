// Whole levels from the game's own library, many seeds at every depth, held to what every level
// must be: whole borders, known features with their wall bits, a start from which every
// staircase can be reached, things only where they may be, and monsters that the list, the
// grids and the race counts agree on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/monster_terrain.h"
#include "objects/object_record.h"
#include "world/generate.h"
#include "world/level_catalog.h"
#include "world/library_fixture.h"
#include "world/level_layers.h"
#include "world/themed_level.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// With the address sanitizer the main test makes 127 * 2 = 254 levels, and the themed test is left
// with one seed for each type, at its least depth.
constexpr int seeds_per_depth = 2;
constexpr int town_count = 20;
#else
// This gives 127 * 8 = 1016 levels in the main test and four seeds for each themed type.
constexpr int seeds_per_depth = 8;
constexpr int town_count = 100;
#endif

// The helpers read the global layers, lists and generation record that the last generate_new_level
// left, so they have to run before the next level is started. check_level calls
// reached_from_player for its staircase and street checks; check_pits stands apart and only adds
// to its caller's totals.
class LevelProperties : public LibraryTest {
protected:
    static int feature(int row, int column) { return cave_feature[layer_index(row, column)]; }
    // Two ranges of feature numbers, so the test leans on the order of the constants: floor up to
    // rubble, which takes in the doors between them, and the shop entrances.
    static bool crossable(int f) { return (f >= feat_floor && f <= feat_rubble) || (f >= feat_shop_first && f <= feat_shop_last); }
    // check_level wants the wall bit set exactly where this is true. The tree is named by itself
    // because it lies outside the range of doors and walls.
    static bool wall_feature(int f) { return f == feat_tree || (f >= feat_closed_door && f <= feat_solid_permanent); }

    // The grids reached from the player's over crossable grids, in all eight directions.
    static std::vector<char> reached_from_player() {
        std::vector<char> reached(level_grid_count, 0);
        // The player's own grid counts as reached whatever its feature is; check_level tests
        // separately what he stands on.
        std::vector<int> todo{layer_index(player->grid_row, player->grid_column)};
        // A grid is marked when it is pushed, not when it is popped, so none enters the list twice
        // and the loop must end.
        reached[todo[0]] = 1;
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            for (int d = 0; d < 8; d++) {
                // Dividing by the level's width and taking the remainder turns a layer index back
                // into its row and column.
                const int row = at / level_width + adjacent_dy[d], column = at % level_width + adjacent_dx[d];
                // The test for being on the level comes first, because a step off the edge would
                // give an index that is wrong or outside the vector.
                if (!grid_on_level(row, column) || reached[layer_index(row, column)] || !crossable(feature(row, column)))
                    continue;
                reached[layer_index(row, column)] = 1;
                todo.push_back(layer_index(row, column));
            }
        }
        return reached;
    }

    // The pits whose interior is full: awake monsters, no unique. An ordered pit has one race
    // along each end of its long rows.
    static void check_pits(const std::string& name, int& full, int& ordered) {
        for (int i = 0; i < level_generation.room_count; i++) {
            const built_room& room = level_generation.rooms[i];
            if (room.type != room_monster_pit) continue;
            // The centre of the room, from its top left corner. The interior scanned below is two
            // rows and nine columns to each side of it: 5 rows of 19 columns, or 95 grids.
            const int cy = room.top + 5, cx = room.left + 12;
            int monsters = 0;
            std::set<int> ends;
            for (int row = cy - 2; row <= cy + 2; row++) {
                for (int column = cx - 9; column <= cx + 9; column++) {
                    const int m = cave_monster_index[layer_index(row, column)];
                    if (m <= 0) continue;
                    monsters++;
                    // Takes the races in the first and last interior rows at 4 to 9 columns from
                    // the centre: six grids at each of the four ends, 24 in all. One single race
                    // among them marks the pit as ordered.
                    if ((row == cy - 2 || row == cy + 2) && std::abs(column - cx) >= 4) ends.insert(monster_list[m].race);
                }
            }
            // With 95 grids, a count of 95 means that each holds a monster. The loop below can
            // therefore use every index without testing for an empty grid or the player.
            if (monsters < 95) continue;
            full++;
            // Adds one when the comparison is true. Both totals are the caller's and grow from
            // level to level.
            ordered += ends.size() == 1;
            for (int row = cy - 2; row <= cy + 2; row++) {
                for (int column = cx - 9; column <= cx + 9; column++) {
                    const monster& mon = monster_list[cave_monster_index[layer_index(row, column)]];
                    EXPECT_EQ(mon.sleep_counter, 0) << name << " pit at " << row << "," << column;
                    EXPECT_FALSE(monster_race_table[mon.race].flags1 & mon1_UNIQUE) << name << " pit";
                }
            }
        }
    }

    // Everything a level of the depth must be; the failures name the level.
    static void check_level(const std::string& name, int depth) {
        const bool town = depth == 0;
        const std::vector<char> reached = reached_from_player();
        int down = 0, up = 0, failures = 0;
        std::set<int> entrances;
        // Only the first five failing grids of a level are reported, so a level broken throughout
        // does not flood the output.
        auto fail = [&](const std::string& what, int row, int column) {
            if (failures++ < 5) ADD_FAILURE() << name << ": " << what << " at " << row << "," << column;
        };
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                const int layer = layer_index(row, column);
                const int f = feature(row, column);
                const uint8_t flags = cave_flags[pack_grid(row, column)];
                // The town has its own short list, with the shop entrances but no up staircase,
                // doors or rubble. Elsewhere the ranges again depend on the order of the feature
                // numbers.
                const bool allowed = town ? f == feat_floor || f == feat_down_staircase || f == feat_permanent ||
                                                f == feat_solid_permanent || (f >= feat_shop_first && f <= feat_shop_last)
                                          : f == feat_floor || f == feat_hidden_trap ||
                                                (f >= feat_open_door && f <= feat_tree) ||
                                                (f >= feat_closed_door && f <= feat_solid_permanent);
                if (!allowed) fail("feature " + std::to_string(f), row, column);
                // The number is held against the table's size first, so an unknown feature is
                // reported and never used as an index.
                if (f >= limits->terrain_count || !terrain_table[f].name) fail("unnamed feature", row, column);
                // Compares two truth values, so a wall without its bit fails just as a floor with
                // one does.
                if (((flags & grid_wall) != 0) != wall_feature(f)) fail("wall bit", row, column);
                if (flags & grid_temporary) fail("temporary bit", row, column);
                if ((flags & grid_vault) && !(flags & grid_room)) fail("vault grid outside a room", row, column);
                // The outermost grids must be solid permanent rock with nothing on them. The
                // monster index is tested for any value but zero, so the player, at -1, is caught
                // there too.
                if (!grid_fully_inside(row, column)) {
                    if (f != feat_solid_permanent) fail("open border", row, column);
                    if (cave_object_index[layer] || cave_monster_index[layer]) fail("something on the border", row, column);
                }
                if (f == feat_down_staircase || f == feat_up_staircase) {
                    (f == feat_down_staircase ? down : up)++;
                    if (!reached[layer]) fail("staircase out of reach", row, column);
                }
                if (f >= feat_shop_first && f <= feat_shop_last) {
                    // The insertion reports false when the same entrance was met before. Together
                    // with the size of 9 checked further down, this means nine different shops
                    // with one door each.
                    if (!entrances.insert(f).second) fail("second entrance", row, column);
                    bool street = false;
                    for (int d = 0; d < 4; d++) {
                        const int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
                        // One of the first four directions is enough, but the floor there must
                        // also be reached from the player, so a shop opening on a walled-in yard
                        // fails.
                        street |= feature(r, c) == feat_floor && reached[layer_index(r, c)];
                    }
                    if (!street) fail("entrance off the street", row, column);
                }
            }
        }
        // On these levels no down staircase may exist and at least one up staircase must. On other
        // dungeon levels only the down staircases are demanded, and the count of the others is not
        // checked.
        const bool only_up = depth_has_quest(depth) || depth >= 127;
        if (town) {
            EXPECT_EQ(entrances.size(), 9u) << name;
            EXPECT_EQ(down, 1) << name;
        } else if (only_up) {
            EXPECT_EQ(down, 0) << name;
            EXPECT_GT(up, 0) << name;
        } else {
            EXPECT_GT(down, 0) << name;
        }
        // The player stands inside, on floor or a staircase, outside vaults.
        const int row = player->grid_row, column = player->grid_column;
        const int under = feature(row, column);
        EXPECT_TRUE(grid_fully_inside(row, column)) << name;
        EXPECT_TRUE(under == feat_floor || under == feat_up_staircase || under == feat_down_staircase) << name << " " << under;
        EXPECT_FALSE(cave_flags[pack_grid(row, column)] & grid_vault) << name;
        // The player's mark among the occupants is -1, while monsters use their positive place in
        // the list.
        EXPECT_EQ(cave_monster_index[layer_index(row, column)], -1) << name;
        // Objects lie on open grids; monsters stand where their race may, one to a grid.
        for (int i = 1; object_list && i < object_max; i++) {
            const object& obj = object_list[i];
            // Entries without a kind are passed over, and so are objects held by a monster, since
            // they lie on no grid.
            if (!obj.kind || obj.held_monster) continue;
            EXPECT_FALSE(cave_flags[pack_grid(obj.y, obj.x)] & grid_wall) << name << " object " << i;
        }
        // Counted from the monster list itself, to be compared with each race's own counter at the
        // end.
        std::vector<int> alive(limits->monster_race_count, 0);
        int live = 0;
        for (int m = 1; monster_list && m < monster_list_end; m++) {
            const monster& mon = monster_list[m];
            // The list may have gaps, which show as race 0. That is why the live ones are counted
            // here and not taken from the end of the list.
            if (!mon.race) continue;
            live++;
            EXPECT_EQ(cave_monster_index[layer_index(mon.row, mon.column)], m) << name << " monster " << m;
            EXPECT_TRUE(can_race_occupy_grid(mon.race, mon.row, mon.column, true)) << name << " monster " << m;
            // Must stand before the count below, which uses the race as an index. A failed ASSERT
            // leaves only check_level; the calling test goes on.
            ASSERT_TRUE(mon.race > 0 && mon.race < limits->monster_race_count) << name << " monster " << m;
            alive[mon.race]++;
        }
        EXPECT_EQ(live, monster_count) << name;
        // Every grid that names a monster names a live one standing there.
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                // The loop above went from the list to the grids and this one goes back. Only both
                // together show that no grid keeps the index of a monster that died or moved.
                const int m = cave_monster_index[layer_index(row, column)];
                if (m <= 0) continue;
                ASSERT_LT(m, monster_list_end) << name << " at " << row << "," << column;
                EXPECT_TRUE(monster_list[m].race && monster_list[m].row == row && monster_list[m].column == column)
                    << name << " at " << row << "," << column;
            }
        }
        // The races' counts hold; no unique twice and no ghost without its bones.
        for (int r = 1; r < limits->monster_race_count; r++) {
            const monster_race& race = monster_race_table[r];
            // A counter that drifts from the true number would upset whatever relies on it, such
            // as the limit of one for a unique.
            EXPECT_EQ(race.cur_num, alive[r]) << name << " race " << r;
            if (race.flags1 & mon1_UNIQUE) {
                EXPECT_LE(alive[r], 1) << name << " race " << r;
            }
            if (race.flags2 & mon2_PLAYER_GHOST) {
                EXPECT_EQ(alive[r], 0) << name << " race " << r;
            }
        }
    }
};

TEST_F(LevelProperties, EveryDepthFromManySeedsGivesAWholeCrossableLevel) {
    int levels = 0, tries = 0, disconnected = 0, no_start = 0, monsters = 0, uniques = 0;
    int rooms[room_type_count] = {};
    int full_pits = 0, ordered_pits = 0;
    for (int depth = 1; depth <= 127; depth++) {
        for (int k = 0; k < seeds_per_depth; k++) {
            // Depth 3 with k = 2 gives seed 3002. As k stays below 1000 no two levels share a
            // seed, and the name in a failure is enough to make the level again.
            const uint32_t seed = static_cast<uint32_t>(depth * 1000 + k);
            start_catalog_level(seed, depth);
            generate_new_level();
            ASSERT_TRUE(level_ready);
            check_level("seed " + std::to_string(seed) + " depth " + std::to_string(depth), depth);
            levels++;
            monsters += monster_count;
            for (int m = 1; m < monster_list_end; m++)
                uniques += monster_list[m].race && (monster_race_table[monster_list[m].race].flags1 & mon1_UNIQUE);
            // Only types from the monster pit upward are counted; the entries below it stay zero.
            for (int type = room_monster_pit; type < room_type_count; type++) rooms[type] += built_room_count(type);
            check_pits("seed " + std::to_string(seed), full_pits, ordered_pits);
            // The level that was kept is one try, and the refused ones come on top.
            tries += 1 + level_generation.refused_tries;
            disconnected += level_generation.disconnected;
            no_start += level_generation.no_start_grid;
        }
    }
    std::printf("%d levels in %d tries: %d refused as disconnected, %d for want of a start; %d monsters, %d unique\n",
                levels, tries, disconnected, no_start, monsters, uniques);
    std::printf("rooms built: %d pits (%d full, %d of them ordered), %d of chambers, %d interesting, %d lesser and "
                "%d greater vaults, %d huge\n",
                rooms[room_monster_pit], full_pits, ordered_pits, rooms[room_chambers], rooms[room_interesting],
                rooms[room_lesser_vault], rooms[room_greater_vault], rooms[room_huge_irregular]);
    // These last checks hold for the whole run and not for one level: both kinds of full pit must
    // turn up, ordered and not.
    EXPECT_GT(ordered_pits, 0);
    EXPECT_GT(full_pits - ordered_pits, 0);
    for (int type = room_chambers; type <= room_greater_vault; type++) EXPECT_GT(rooms[type], 0) << type;
    // More than one try in twenty cut off would mean corridors that stop short.
    EXPECT_LT(disconnected * 20, tries);
    EXPECT_EQ(no_start, 0);
    // For the full 1016 levels this asks for more than 17272 monsters.
    EXPECT_GT(monsters, levels * 17);  // groups and escorts come on top of the level's own
    EXPECT_GT(uniques, 0);
}

TEST_F(LevelProperties, EveryThemedTypeGivesAWholeLevel) {
    for (int type = 1; type <= themed_type_count; type++) {
        // Themed types are numbered from 1 and the table from 0.
        const themed_level_size& size = themed_level_sizes[type - 1];
        for (int k = 0; k < seeds_per_depth / 2; k++) {
            // Goes k quarters of the way from the least depth to the greatest, which is capped at
            // 127. For a type from 20 to 60 that gives depths 20, 30, 40 and 50. The product is
            // formed before the division, so small spans are not rounded away early.
            const int depth = size.min_depth + (std::min<int>(size.max_depth, 127) - size.min_depth) * k / 4;
            // A quest depth is dropped without a replacement, so a type may be tried on fewer
            // levels.
            if (depth_has_quest(depth)) continue;
            const uint32_t seed = static_cast<uint32_t>(type * 100 + k);
            start_catalog_level(seed, depth);
            forced_themed_type = type;
            generate_new_level();
            // Put back before the first ASSERT can leave the test, or a failure here would force
            // the type on later levels too.
            forced_themed_type = 0;
            ASSERT_TRUE(level_ready);
            // The generator must really have used the forced type; a plain level in its place
            // would pass check_level unnoticed.
            EXPECT_EQ(player->themed_level_now, type) << seed;
            check_level("themed " + std::to_string(type) + " seed " + std::to_string(seed), depth);
        }
    }
}

TEST_F(LevelProperties, TownsByDayAndByNightAreWholeWithNineStores) {
    for (int k = 0; k < town_count; k++) {
        const uint32_t seed = static_cast<uint32_t>(500 + k);
        start_catalog_level(seed, 0);
        // The turn is set after the level is started and before it is generated, and it
        // alternates: 20000 for even k, 70000 for odd.
        game_turn = k % 2 ? 70000 : 20000;
        generate_new_level();
        ASSERT_TRUE(level_ready);
        check_level("town " + std::to_string(seed), 0);
    }
}

}  // namespace

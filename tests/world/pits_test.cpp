// Themed monsters on a granite level of the game's own library: pits and nests, rooms of
// chambers with their theme's monsters, themed rooms and the Murkdeep level's own monsters.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "foundation/random.h"
#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/race_allocation.h"
#include "objects/kind_allocation.h"
#include "interface/options.h"
#include "world/chambers.h"
#include "world/generate.h"
#include "world/generation_state.h"
#include "world/level_catalog.h"
#include "world/level_layers.h"
#include "world/library_fixture.h"
#include "world/monster_themes.h"
#include "world/pits.h"
#include "world/rooms.h"

namespace {

// Builds pits, chambers and themed rooms on a granite level with the game's own races, then walks
// the grids and the monster list to see what was placed. The usual path is restart with a seed and
// depth, a message log if the builder's report matters, the builder, and then checks against
// monster_theme_state, which still describes the theme after the hook is gone. Many outcomes
// depend on chance, so the tests run over a range of seeds, count what happened and set bounds on
// the counts. Level, monsters, log and theme are globals, so each seed starts with its own
// restart.
class ThemedMonsters : public LibraryTest {
protected:
    void SetUp() override { restart(1, 30); }
    // The character stops being ready before the log is released, the reverse of the order in
    // log_messages, so the flag is not left set over a log that is gone.
    void TearDown() override {
        finish_level_build();
        stop_feeding_random();
        character_ready = 0;
        release_message_log();
        start_catalog_level(1, 1);
    }
    // Both ends are included: rows 28 to 32 make five rows.
    static void open_floor(int top, int left, int bottom, int right) {
        for (int row = top; row <= bottom; row++)
            for (int column = left; column <= right; column++) set_grid_feature(row, column, feat_floor);
    }
    // A fresh log of what the builders tell under cheat_room.
    static void log_messages() {
        allocate_message_log();
        character_ready = 1;
        options->option_values[opt_auto_more] = 1;
        options->option_values[opt_cheat_room] = 1;
    }
    static int feature(int row, int column) { return cave_feature[layer_index(row, column)]; }
    // An index of 0 or below gives null, so callers must test the result. The pointer leads into
    // monster_list and holds while that list is unchanged.
    static const monster* monster_on(int row, int column) {
        const int16_t index = cave_monster_index[layer_index(row, column)];
        return index > 0 ? &monster_list[index] : nullptr;
    }
    // Follows the pointer without a test, so pass it a monster that was found.
    static const monster_race& race_of(const monster* mon) { return monster_race_table[mon->race]; }
    // Whether the race keeps to the theme's symbols, flags, breaths and colours.
    static bool fits_theme(int race) {
        // Works the limits out again from the record instead of calling theme_monster_ok, so that
        // an error in the check cannot excuse itself. It needs no rolls and leaves uniques to the
        // caller.
        const monster_race& r = monster_race_table[race];
        const monster_theme_record& t = monster_theme_state;
        if (t.symbols[0] && !std::strchr(t.symbols, r.default_char)) return false;
        if (t.flag_mask && !(r.flags3 & t.flag_mask)) return false;
        // Equality, not a shared bit: a race with one spell besides the theme's breaths does not
        // fit.
        if (t.breath_mask && r.spells1 != t.breath_mask) return false;
        // A zero in the first place means the theme sets no colours.
        if (!t.colours[0]) return true;
        // Unused places hold 0 and are skipped, so a race of colour 0 does not match them by
        // accident.
        for (uint8_t colour : t.colours)
            if (colour && colour == r.default_attr) return true;
        return false;
    }
};

TEST_F(ThemedMonsters, APitTakesItsThemeFromTheBandOfItsDepth) {
    struct code_case {
        int depth;
        int64_t band_roll, column_roll;
        char code;
    };
    // The rolls reach both ends of their draws, 0 to 10 and 0 to 6. At depth 1, column 0 gives 'A'
    // and column 6 gives 'y', the codes at those places in the first band's string,
    // "AA333ky**1a2S".
    const code_case cases[] = {{1, 0, 0, 'A'},   {1, 10, 6, 'y'},  {23, 3, 2, '3'},
                               {30, 10, 6, 'd'}, {60, 5, 3, 'U'}, {100, 0, 6, '*'}};
    for (const code_case& c : cases) {
        feed_random_values({c.band_roll, c.column_roll});
        EXPECT_EQ(pit_theme_code(c.depth), c.code) << c.depth;
        int count = 0;
        const int64_t* ranges = fed_random_ranges(&count);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(ranges[0], 11);
        EXPECT_EQ(ranges[1], 7);
    }
}

TEST_F(ThemedMonsters, PitsAreWalledTwiceWithOneSecretDoorAndHoldAwakeThemedMonsters) {
    int themed = 0, special = 0, full = 0;
    for (uint32_t s = 1; s <= 30; s++) {
        // Steps through scattered depths from 1 to 90: seed 1 gives 14, seed 6 gives 79 and seed 7
        // gives 2, so both sides of depth 50 are met.
        const int depth = 1 + static_cast<int>(s * 13 % 90);
        restart(s, depth);
        log_messages();
        // Taken after the log is set up, so the pit's own message is the whole difference later.
        const int before = count_logged_messages();
        ASSERT_TRUE(build_monster_pit_room()) << s;
        ASSERT_EQ(level_generation.room_count, 1);
        const built_room& room = level_generation.rooms[0];
        ASSERT_EQ(room.type, room_monster_pit);
        // The room is 11 rows by 25 columns, so its centre lies 5 below the top and 12 right of
        // the left edge.
        const int cy = room.top + 5, cx = room.left + 12;
        int doors = 0, monsters = 0;
        for (int row = cy - 5; row <= cy + 5; row++) {
            for (int column = cx - 12; column <= cx + 12; column++) {
                // Distances from the centre fold the four sides into one, so one set of conditions
                // covers the room. From the outside in come the outer wall at 5 or 12, a floor
                // corridor, the inner wall at 3 or 10, and the floor within.
                const int dy = std::abs(row - cy), dx = std::abs(column - cx), f = feature(row, column);
                EXPECT_TRUE(cave_flags[pack_grid(row, column)] & grid_room);
                EXPECT_FALSE(cave_flags[pack_grid(row, column)] & grid_glowing);
                if (dy == 5 || dx == 12) {
                    EXPECT_EQ(f, feat_outer_granite) << s;
                } else if (dy == 3 && dx <= 10) {
                    // A door may stand in the middle of a side and nowhere else. Each side is
                    // allowed one here; the count after the loops holds the total to one.
                    EXPECT_TRUE(f == feat_inner_granite || (f == feat_secret_door && dx == 0)) << s;
                    doors += f == feat_secret_door;
                } else if (dx == 10 && dy < 3) {
                    EXPECT_TRUE(f == feat_inner_granite || (f == feat_secret_door && dy == 0)) << s;
                    doors += f == feat_secret_door;
                } else {
                    EXPECT_EQ(f, feat_floor) << s;
                }
                const monster* mon = monster_on(row, column);
                if (!mon) continue;
                monsters++;
                // Inside the inner wall, so the corridor around it must be empty.
                EXPECT_TRUE(dy <= 2 && dx <= 9) << s;
                EXPECT_EQ(mon->sleep_counter, 0) << s;
                EXPECT_FALSE(race_of(mon).flags1 & mon1_UNIQUE) << s;
                EXPECT_TRUE(fits_theme(mon->race)) << s << " " << monster_theme_state.name << " " << race_name(mon->race);
            }
        }
        EXPECT_EQ(doors, 1) << s;
        EXPECT_EQ(race_restriction_hook, nullptr);
        if (monsters) {
            themed++;
            // The inside is 5 rows by 19 columns, 95 grids, so this counts pits with a monster on
            // every one.
            full += monsters == 95;
            special += level_is_special;
            EXPECT_GE(level_rating, 10) << s;  // out-of-depth monsters add theirs
            ASSERT_EQ(count_logged_messages(), before + 1) << s;
            EXPECT_EQ(std::string(get_logged_message_text(0)), std::string("Monster pit (") + monster_theme_state.name + ")");
            // A pit at depth 50 or above may or may not make the level special, so there it is
            // only counted.
            if (depth > 50) {
                EXPECT_FALSE(level_is_special) << s;
            }
        } else {
            EXPECT_EQ(level_rating, 0) << s;
            EXPECT_FALSE(level_is_special) << s;
        }
    }
    // Most checks above apply to pits that got monsters. These bounds keep the test from passing
    // on a run of empty ones.
    EXPECT_GT(themed, 20);
    EXPECT_GT(full, 15);
    EXPECT_GT(special, 0);
    // With no race to draw the pit stays empty and changes nothing.
    const int32_t count = monster_alloc_count;
    // Hides every entry of the allocation table. The count is put back straight after the build,
    // before the checks.
    monster_alloc_count = 0;
    restart(3, 20);
    EXPECT_TRUE(build_monster_pit_room());
    monster_alloc_count = count;
    // Monsters are numbered from 1, so an end of 1 means there are none.
    EXPECT_EQ(monster_list_end, 1);
    EXPECT_EQ(level_rating, 0);
    EXPECT_FALSE(level_is_special);
}

TEST_F(ThemedMonsters, AnOrderedPitPutsTheStrongestInTheMiddle) {
    for (uint32_t s = 1; s <= 6; s++) {
        restart(s, 40);
        const int cy = 30, cx = 90;
        // Just the inside of a pit, without walls, since the filling is called directly.
        open_floor(cy - 2, cx - 9, cy + 2, cx + 9);
        bool ordered = false;
        // Orcs on odd seeds and trolls on even ones; both codes ask for an ordered pit.
        choose_monster_theme(s % 2 ? 'o' : 'T', 45, &ordered, false);
        ASSERT_TRUE(ordered);
        ASSERT_NE(pick_monster_race(45), 0);
        fill_monster_pit(cy, cx, 45, true);
        // Each tabled place holds its race: r[2] to r[15], r[10] and r[13] unused.
        std::map<int, std::set<int>> places;
        // An empty grid answers 0, which joins the set of its place and so cannot go unnoticed.
        auto at = [&](int dy, int dx) {
            const monster* mon = monster_on(cy + dy, cx + dx);
            return mon ? mon->race : 0;
        };
        // The top and bottom rows hold r[2] from column distance 4 outwards and r[3] nearer the
        // middle.
        for (int dx = -9; dx <= 9; dx++) {
            for (int dy : {-2, 2}) places[std::abs(dx) >= 4 ? 2 : 3].insert(at(dy, dx));
        }
        // Looked up by column distance for the three middle rows: 9, at the ends, takes r[2], 8
        // takes r[4], and so on in to 2, which takes r[11]. Entries 0 and 1 are not read, because
        // the block around the centre follows its own rule.
        const int by_distance[10] = {0, 0, 11, 9, 8, 7, 6, 5, 4, 2};
        for (int dy = -1; dy <= 1; dy++) {
            for (int d = 2; d <= 9; d++) {
                places[by_distance[d]].insert(at(dy, -d));
                places[by_distance[d]].insert(at(dy, d));
            }
            // In the central block the rows above and below take r[12], the two sides r[14] and
            // the centre itself r[15].
            for (int dx = -1; dx <= 1; dx++) places[dy ? 12 : dx ? 14 : 15].insert(at(dy, dx));
        }
        int last_level = 0;
        // The map runs by rising index, so levels that never fall here mean strength grows towards
        // r[15]. A set of more than one race means that grids of one place differ.
        for (const auto& [index, found] : places) {
            ASSERT_EQ(found.size(), 1u) << s << " r[" << index << "]";
            const int race = *found.begin();
            ASSERT_NE(race, 0) << s << " r[" << index << "]";
            EXPECT_GE(monster_race_table[race].level, last_level) << s << " r[" << index << "]";
            last_level = monster_race_table[race].level;
        }
        for (int m = 1; m < monster_list_end; m++) {
            EXPECT_EQ(monster_list[m].sleep_counter, 0);
            EXPECT_TRUE(fits_theme(monster_list[m].race)) << race_name(monster_list[m].race);
        }
        drop_monster_theme();
    }
}

TEST_F(ThemedMonsters, RoomsOfChambersHoldTheirThemesMonstersMostlyAsleep) {
    int stocked = 0, exact = 0, asleep = 0, sleepers = 0;
    for (uint32_t s = 1; s <= 40; s++) {
        // Depths run from 5 to 114: seed 1 gives 34 and seed 4 gives 11.
        const int depth = 5 + static_cast<int>(s * 29 % 110);
        restart(s, depth);
        log_messages();
        const int before = count_logged_messages();
        ASSERT_TRUE(build_chamber_room()) << s;
        const built_room& room = level_generation.rooms[0];
        int monsters = 0;
        for (int m = 1; m < monster_list_end; m++) {
            const monster& mon = monster_list[m];
            // Entries without a race hold no monster.
            if (!mon.race) continue;
            monsters++;
            EXPECT_TRUE(mon.row >= room.top && mon.row <= room.bottom && mon.column >= room.left &&
                        mon.column <= room.right)
                << s;
            EXPECT_TRUE(fits_theme(mon.race)) << s << " " << monster_theme_state.name << " " << race_name(mon.race);
            EXPECT_TRUE(cave_flags[pack_grid(mon.row, mon.column)] & grid_temporary);
            // A race with no sleep value says nothing about how many are put to sleep, so it stays
            // out of both counts.
            if (monster_race_table[mon.race].sleep) {
                sleepers++;
                asleep += mon.sleep_counter > 0;
            }
        }
        EXPECT_EQ(race_restriction_hook, nullptr);
        if (!monsters) {
            EXPECT_EQ(level_rating, 0) << s;
            EXPECT_EQ(count_logged_messages(), before) << s;
            continue;
        }
        stocked++;
        // With whole-number division, depth 30 gives 25 and depth 44 gives 29 + 5 = 34; from 45 on
        // it is 35.
        int wanted = depth > 44 ? 35 : depth * 2 / 3 + 5;
        // The theme's symbols must stand in this string as one unbroken run. "C" does and adds 15,
        // while "aclFIK" does not, although several of its letters are there.
        if (std::strstr("abciBCFKRS", monster_theme_state.symbols)) wanted += 15;
        EXPECT_LE(monsters, wanted) << s;
        // A room may hold fewer than wanted, so exact hits are counted, and more than half of the
        // stocked rooms must reach the number.
        exact += monsters == wanted;
        EXPECT_GE(level_rating, 10) << s;
        ASSERT_EQ(count_logged_messages(), before + 1) << s;
        EXPECT_EQ(std::string(get_logged_message_text(0)),
                  std::string("Room of chambers (") + monster_theme_state.name + ")");
    }
    EXPECT_GT(stocked, 20);
    EXPECT_GT(exact * 2, stocked);
    // Between half and four fifths of those able to sleep must be asleep. Multiplying both sides
    // avoids a division, and with no sleepers at all the first check fails.
    EXPECT_GT(asleep * 10, sleepers * 5);
    EXPECT_LT(asleep * 10, sleepers * 8);
}

TEST_F(ThemedMonsters, ThemedRoomsAndMurkdeepLevelsPlaceTheirThemesRaces) {
    restart(2, 30);
    // The grid 30, 100 given to the next call is the middle of this floor.
    open_floor(20, 50, 40, 150);
    place_room_monsters('o', 30, 12, 30, 100, 8, 40);
    ASSERT_GT(monster_list_end, 5);
    for (int m = 1; m < monster_list_end; m++) EXPECT_EQ(monster_race_table[monster_list[m].race].default_char, 'o');
    EXPECT_EQ(race_restriction_hook, nullptr);

    // Murkdeep: every monster fits "ykoOT" until, among the last four placements (each with its
    // company of one symbol), others come.
    int others = 0;
    for (uint32_t s = 1; s <= 8; s++) {
        restart(s, 20);
        // Leaves a one-grid border of granite and opens all the rest, so that placement does not
        // lack room.
        open_floor(1, 1, level_height - 2, level_width - 2);
        place_level_monsters(true);
        // Index 0 is not a monster, so it can stand for none found.
        int first_other = 0;
        for (int m = 1; m < monster_list_end && !first_other; m++)
            if (!std::strchr("ykoOT", monster_race_table[monster_list[m].race].default_char)) first_other = m;
        EXPECT_GT(monster_list_end, 40) << s;
        if (!first_other) continue;
        others++;
        // Counts stretches of one symbol: C C o Z Z makes three. Each late placement brings
        // companions of its own symbol, so four placements make at most four stretches, or fewer
        // if neighbours share a symbol. Starting from symbol 0 makes the first monster open a
        // stretch.
        int runs = 0;
        uint8_t symbol = 0;
        for (int m = first_other; m < monster_list_end; m++) {
            const uint8_t here = monster_race_table[monster_list[m].race].default_char;
            runs += here != symbol;
            symbol = here;
        }
        EXPECT_LE(runs, 4) << s;
        EXPECT_EQ(race_restriction_hook, nullptr);
    }
    // At least four of the eight seeds must show other monsters, or the limit on stretches would
    // hardly have been tried.
    EXPECT_GT(others, 3);
}

}  // namespace

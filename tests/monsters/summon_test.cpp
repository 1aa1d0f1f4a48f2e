/*
 * Tests which races a summon admits, how many arrive, on which grids and from what level, and what
 * the player sees or hears of it. The fixture swaps in its own race file and allocation table, and
 * the tests call summon_near_grid directly or through perform_monster_spell. The kind and the kin
 * symbol travel in globals and a hook narrows the shared table, so several tests also check that
 * the hook is put back. Rounds that count arrivals clear the monster list first, since leftovers
 * would take grids and spoil the numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/parse_monster.h"
#include "data/record_cache.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_spells.h"
#include "monsters/race_allocation.h"
#include "support/data_file.h"
#include "world/level_layers.h"

namespace {

// Record 0 is counted too, so the races in use are 1 to 30 and the loops that fill the tables
// start at 1.
constexpr int file_race_count = 31;

// The races of the summon fixture file (each of level 5, uniques limited to one) in place of
// the monster fixture's, with all of them in the allocation table.
class Summons : public MonsterTest {
protected:
    test_data_file file{file_race_count, sizeof(monster_race)};
    data_file_header saved_header{};

    // The order matters: the list and the lore are released while the old sizes still stand, then
    // the counts and the race table change, and only then are both allocated again to fit. The
    // base SetUp comes first because its races and lists are what this replaces.
    void SetUp() override {
        MonsterTest::SetUp();
        ASSERT_EQ(file.parse_fixture("edit/summon_races.txt", parse_monster_race_line), 0);
        release_monster_list();
        release_monster_lore();
        sizes.monster_race_count = file_race_count;
        sizes.level_monster_max = 200;
        monster_race_table = static_cast<monster_race*>(file.header.records);
        data_file_headers[data_monster].names = file.header.names;
        data_file_headers[data_monster].name_size = file.header.name_size;
        allocate_monster_lore();
        allocate_monster_list();
        for (int r = 1; r < file_race_count; r++) {
            monster_race& race = monster_race_table[r];
            race.max_num = (race.flags1 & mon1_UNIQUE) ? 1 : 100;
            race.rarity = 1;
        }
        use_all_races_at(5);
        player->current_depth = 5;
        seed_generator(23);
    }
    void use_all_races_at(int level) {
        allocation_entries.clear();
        for (int r = 1; r < file_race_count; r++) {
            monster_race_table[r].level = static_cast<uint8_t>(level);
            allocation_entries.push_back({static_cast<int16_t>(r), static_cast<uint8_t>(level), 100, 100, 100});
        }
        // Taken after the last push_back, since a growing vector may move its entries and leave an
        // earlier pointer dangling.
        monster_alloc_table = allocation_entries.data();
        monster_alloc_count = static_cast<int32_t>(allocation_entries.size());
    }
    static std::set<std::string> admitted(int kind) {
        // The match function reads the kind from a global, so it is set for the scan and put back
        // to summon_any before returning. The scan includes record 0, so a kind that let it in
        // would show.
        summon_kind = kind;
        std::set<std::string> names;
        for (int r = 0; r < file_race_count; r++)
            if (is_summon_kind_match(r)) names.insert(race_name(r));
        summon_kind = summon_any;
        return names;
    }
    static std::set<std::string> arrived_names() {
        std::set<std::string> names;
        for (int i = 1; i < monster_list_end; i++)
            if (monster_list[i].race) names.insert(race_name(monster_list[i].race));
        return names;
    }
    // Sets only the grids whose larger offset equals reach, a hollow square: 8 grids for reach 1,
    // 16 for reach 2. What lies inside stays as it was.
    static void ring_with(int row, int column, int reach, uint8_t feature) {
        for (int y = row - reach; y <= row + reach; y++)
            for (int x = column - reach; x <= column + reach; x++)
                if (std::max(std::abs(y - row), std::abs(x - column)) == reach) set_grid_feature(y, x, feature);
    }
    // Monsters on the grids around the centre, reach 1.
    static void crowd_around(int row, int column, int race) {
        for (int d = 0; d < 8; d++) {
            monster m{};
            m.race = static_cast<int16_t>(race);
            store_new_monster(row + adjacent_dy[d], column + adjacent_dx[d], &m);
        }
    }
};

TEST_F(Summons, EveryKindAdmitsItsOwnRacesAndNeverAGhost) {
    using names = std::set<std::string>;
    names every;
    // Race 30, the last, is left out: even summon_any must refuse it, and record 0 as well.
    for (int r = 1; r < file_race_count - 1; r++) every.insert(race_name(r));
    summon_kin_symbol = 'p';
    // A race may belong to several kinds, and a unique may be missing from a plain one: Fang is
    // expected under summon_any and summon_unique but not among the hounds. The bare numbers at
    // the end must admit nothing; -1 and 256 lie just outside the range of a byte.
    const struct {
        int kind;
        names races;
    } cases[] = {
        {summon_any, every},
        {summon_kin, {"Cutpurse", "Apprentice"}},
        {summon_ant, {"Soldier ant"}},
        {summon_spider, {"Cave spider"}},
        {summon_hound, {"Jackal", "Ash hound"}},
        {summon_animal, {"Cave spider", "Jackal", "Ash hound", "Goat-headed thing", "Crag hawk", "Pack rat"}},
        {summon_troll_band, {"Grask of the Fens", "Brulg the Hewer", "Hodd Ironjaw"}},
        {summon_demon, {"Lesser imp", "Pit tyrant"}},
        {summon_undead, {"Bone walker", "Grave lord", "Blood drinker", "Barrow wight"}},
        {summon_dragon, {"Green drake", "Old copper wyrm"}},
        {summon_high_demon, {"Pit tyrant"}},
        {summon_high_undead, {"Grave lord", "Blood drinker", "Barrow wight", "The pale captain"}},
        {summon_high_dragon, {"Old copper wyrm"}},
        {summon_wraith, {"The pale captain"}},
        {summon_unique,
         {"Queen of the hill", "Fang, the old wolf", "Grask of the Fens", "Brulg the Hewer", "Hodd Ironjaw",
          "Murk, king of the bridge", "Horned prince", "The pale captain", "Lady of knives"}},
        {summon_elemental, {"Ember spirit"}},
        {summon_vortex, {"Dust devil"}},
        {summon_hybrid, {"Goat-headed thing"}},
        {summon_bird, {"Crag hawk"}},
        {summon_thief, {"Cutpurse", "Pack rat", "Lady of knives"}},
        {2, {}},
        {19, {}},
        {37, {}},
        {-1, {}},
        {256, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(admitted(c.kind), c.races) << "kind " << c.kind;
    summon_kin_symbol = 'a';
    EXPECT_EQ(admitted(summon_kin), names{"Soldier ant"});
}

TEST_F(Summons, ArrivalsAreOfTheKindAndTheHookIsRemovedAfter) {
    // The troll band: three uniques, so five asked give three.
    EXPECT_EQ(summon_near_grid(player_row, player_column, false, 5, summon_troll_band, 5), 3);
    EXPECT_EQ(arrived_names(), (std::set<std::string>{"Grask of the Fens", "Brulg the Hewer", "Hodd Ironjaw"}));
    for (int i = 1; i < monster_list_end; i++) EXPECT_EQ(monster_list[i].sleep_counter, 0);
    EXPECT_EQ(race_restriction_hook, nullptr);
    EXPECT_EQ(summon_kind, summon_any);
    // Taking the hook out is not enough: if hooked_chance kept the values worked out for the troll
    // band, later picks would go on drawing from it. Each entry must be back at its base of 100.
    for (const alloc_entry& e : allocation_entries) EXPECT_EQ(e.hooked_chance, e.base_chance);

    // A hook already in place comes back.
    clear_monster_list();
    race_restriction_hook = is_fit_escort;
    EXPECT_EQ(summon_near_grid(player_row, player_column, true, 5, summon_spider, 2), 2);
    EXPECT_EQ(arrived_names(), std::set<std::string>{"Cave spider"});
    EXPECT_EQ(race_restriction_hook, is_fit_escort);
}

TEST_F(Summons, AGroupCountsAsOneArrival) {
    summon_kin_symbol = 'C';  // the jackal, which comes in packs
    // The return value counts successful placements, not monsters: one jackal drawn brings its
    // pack, so 1 comes back while the list holds three or more.
    EXPECT_EQ(summon_near_grid(player_row, player_column, false, 5, summon_kin, 1), 1);
    EXPECT_GE(monster_count, 3);
    EXPECT_EQ(arrived_names(), std::set<std::string>{"Jackal"});
}

TEST_F(Summons, NearSummonsTryOneGridOutThenTwoAndWideOnesFarther) {
    // The neighbours are taken: near summons land two grids out, never farther.
    crowd_around(player_row, player_column, 1);
    // Slots count from 1, so the eight neighbours fill slots 1 to 8 and the newcomers start at
    // crowd + 1, slot 9.
    const int crowd = monster_count;
    const int arrived = summon_near_grid(player_row, player_column, false, 5, summon_ant, 30);
    // Thirty are asked for, but the square two grids out has only 16 grids, so the call must give
    // up on the rest. Eight is a floor that leaves room for unlucky tries.
    EXPECT_GE(arrived, 8);
    for (int i = crowd + 1; i < monster_list_end; i++) {
        const monster& m = monster_list[i];
        EXPECT_EQ(std::max(std::abs(m.row - player_row), std::abs(m.column - player_column)), 2);
    }
    // Wide summons land up to six grids out.
    clear_monster_list();
    int farthest = 0;
    for (int i = 0; i < 40; i++) summon_near_grid(player_row, player_column, true, 5, summon_ant, 1);
    for (int i = 1; i < monster_list_end; i++)
        farthest = std::max(farthest, grid_distance(monster_list[i].row, monster_list[i].column, player_row, player_column));
    EXPECT_GT(farthest, 3);
    EXPECT_LE(farthest, 6);
}

TEST_F(Summons, TreesAndRubbleTakeSummonsGlyphsAndWallsDoNot) {
    const int row = 20, column = 50;
    for (uint8_t feature : {feat_tree, feat_rubble}) {
        clear_monster_list();
        // Builds a pocket with one open grid: a solid centre, glyphs around it and granite around
        // those. The tested feature goes down last, since ring_with would otherwise cover that
        // grid with a glyph.
        ring_with(row, column, 1, feat_warding_glyph);
        ring_with(row, column, 2, feat_granite);
        set_grid_feature(row, column, feat_granite);
        set_grid_feature(row + 1, column, feature);
        // Near tries go on past glyphs, so the one grid that takes a monster is nearly always
        // found.
        int arrived = 0;
        for (int i = 0; i < 40; i++) {
            const int now = summon_near_grid(row, column, false, 5, summon_ant, 1);
            EXPECT_EQ(monster_count, now) << int(feature);
            arrived += now;
            clear_monster_list();
        }
        EXPECT_GT(arrived, 30) << int(feature);
        summon_near_grid(row, column, false, 5, summon_ant, 5);
        EXPECT_NE(cave_monster_index[layer_index(row + 1, column)], 0) << int(feature);
    }
    clear_monster_list();
    set_grid_feature(row + 1, column, feat_warding_glyph);
    for (int i = 0; i < 10; i++) EXPECT_EQ(summon_near_grid(row, column, true, 5, summon_ant, 3), 0);
    EXPECT_EQ(monster_count, 0);
    EXPECT_EQ(race_restriction_hook, nullptr);
}

TEST_F(Summons, RacesComeFromTheSummonLevel) {
    // Races at one level each: the deepest drawn without the rare out-of-depth boost is the
    // summon level.
    const struct {
        // The bound depends on depth as well as on the mean of the two numbers: depth 10 with
        // level 10 has a mean of 10 and gives 13, while depth 20 with level 0 has the same mean
        // and gives 15. Depth 30 with level 40 has a mean of 35 and gives 40.
        int depth, level, bound;
    } cases[] = {{10, 10, 13}, {30, 40, 40}, {19, 19, 3 + 19 + 1}, {20, 0, 4 + 10 + 1}};
    for (const auto& c : cases) {
        player->current_depth = static_cast<int16_t>(c.depth);
        allocation_entries.clear();
        for (int r = 1; r < file_race_count; r++) {
            // The smallest bound is 13, so no level falls below 1. Races 12 and 28 land on the
            // bound, and 13, 14, 15, 29 and 30 above it.
            const int level = c.bound - 12 + r % 16;  // from 12 below the bound to 3 above
            monster_race_table[r].level = static_cast<uint8_t>(level);
            allocation_entries.push_back({static_cast<int16_t>(r), static_cast<uint8_t>(level), 100, 100, 100});
        }
        std::sort(allocation_entries.begin(), allocation_entries.end(),
                  [](const alloc_entry& a, const alloc_entry& b) { return a.level < b.level; });
        monster_alloc_table = allocation_entries.data();
        monster_alloc_count = static_cast<int32_t>(allocation_entries.size());
        int at_bound = 0, above = 0;
        for (int run = 0; run < 80; run++) {
            clear_monster_list();
            for (int r = 1; r < file_race_count; r++) monster_race_table[r].cur_num = 0;
            summon_near_grid(player_row, player_column, false, c.level, summon_any, 1);
            for (const alloc_entry& e : allocation_entries) {
                // The chance left in an entry after the draw tells whether its race was open to
                // it, so one run tests the whole table and not just the race that came.
                if (!e.chance) continue;
                at_bound += e.level == c.bound;
                above += e.level > c.bound;
            }
        }
        EXPECT_GT(at_bound, 0) << c.depth << "," << c.level;
        // With two races on the bound, 80 runs give at most 160 hits, and then fewer than 40 above
        // it may pass.
        EXPECT_LT(above, at_bound / 4) << c.depth << "," << c.level;  // only the boosted picks
    }
}

TEST_F(Summons, NoCountOrACentreOffTheInteriorSummonsNothing) {
    const struct {
        int row, column, count;
    } cases[] = {{player_row, player_column, 0}, {player_row, player_column, -3}, {0, 20, 2},
                 {65, 20, 2},                    {20, 0, 2},                       {20, 197, 2},
                 {-4, 20, 2},                    {20, 300, 2}};
    // The player's own grid is a good centre, so the first two rows fail on their count alone. The
    // others centre on the edge or beyond it; from row 0 a wide reach of six would touch inner
    // grids, yet the centre itself must be refused.
    for (const auto& c : cases) EXPECT_EQ(summon_near_grid(c.row, c.column, true, 5, summon_any, c.count), 0);
    EXPECT_EQ(monster_count, 0);
    EXPECT_EQ(race_restriction_hook, nullptr);
}

// A caster of the file's races casting each summon at the player, who stands in the open.
TEST_F(Summons, CastersSummonTheirKindWithTheirWords) {
    monster_race_table[4].flags1 &= ~mon1_FRIENDS;  // one jackal an arrival
    const struct {
        int caster, spell;
        bool blind;
        const char* said;   // before, "" for none
        // A kind of -1 skips the kind check, as 223 brings a mixed company. The arrivals leave out
        // the caster.
        int kind, arrivals;
        const char* after;  // "" for none
    } rows[] = {
        {28, 192, false, "The Apprentice magically summons its kin.", summon_kin, 3, ""},
        {2, 192, false, "Queen of the hill magically summons its minions.", summon_kin, 3, ""},
        {28, 192, true, "It mumbles.", summon_kin, 3, "You hear many things appear nearby."},
        {28, 195, false, "The Apprentice magically summons help!", summon_any, 1, ""},
        {28, 195, true, "It mumbles.", summon_any, 1, "You hear something appear nearby."},
        {28, 196, false, "The Apprentice magically summons monsters!", summon_any, 4, ""},
        {28, 200, false, "The Apprentice magically summons ants.", summon_ant, 6, ""},
        {28, 201, false, "The Apprentice magically summons spiders.", summon_spider, 6, ""},
        {28, 202, false, "The Apprentice magically summons hounds.", summon_hound, 6, ""},
        {28, 203, false, "The Apprentice magically summons natural creatures.", summon_animal, 6, ""},
        {28, 206, false, "The Apprentice whistles up a den of thieves!", summon_thief, 4, ""},
        {28, 206, true, "It whistles.", summon_thief, 4, "You hear many sneaky things appear nearby."},
        {28, 207, false, "", summon_troll_band, 2, "The Apprentice calls up his friends!"},
        {28, 207, true, "", summon_troll_band, 2, "You hear heavy footsteps approaching."},
        {28, 212, false, "The Apprentice magically summons a dragon!", summon_dragon, 1, ""},
        {28, 213, true, "It mumbles.", summon_high_dragon, 4, "You hear many powerful things appear nearby."},
        {28, 216, false, "The Apprentice magically summons a hellish adversary!", summon_demon, 1, ""},
        {28, 217, true, "It mumbles.", summon_high_demon, 6, "You hear many evil things appear nearby."},
        {28, 220, false, "The Apprentice magically summons an undead adversary!", summon_undead, 1, ""},
        {28, 221, true, "It mumbles.", summon_high_undead, 4, "You hear many creepy things appear nearby."},
        // One unique wraith, then five greater undead; three uniques, then three.
        {28, 222, true, "It mumbles.", summon_high_undead, 6, "You hear many creepy things appear nearby."},
        {28, 223, false, "The Apprentice magically summons special opponents!", -1, 6, ""},
    };
    const auto admits = [](int kind, int race) {
        summon_kind = kind;
        const bool fits = is_summon_kind_match(race);
        summon_kind = summon_any;
        return fits;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.spell) + (r.blind ? " blind" : ""));
        clear_monster_list();
        // Each troll band row takes two of three uniques, limited to one each. If the counts were
        // kept, the second such row could find only one left.
        for (int i = 1; i < file_race_count; i++) monster_race_table[i].cur_num = 0;
        monster_race& race = monster_race_table[r.caster];
        race.mana = 255;
        race.spell_power = 20;
        // Eight columns off, the caster stays clear of the grids the summon fills, and arrivals
        // beside it instead of the player would fail the distance check.
        const int slot = place(r.caster, player_row, player_column + 8);
        ASSERT_GT(slot, 0);
        monster_list[slot].current_mana = 255;
        monster_list[slot].visible = !r.blind;
        player->timer_blindness = static_cast<int16_t>(r.blind ? 9 : 0);
        forget_messages();
        perform_monster_spell(slot, r.spell);
        player->timer_blindness = 0;
        std::vector<std::string> want;
        if (*r.said) want.push_back(r.said);
        if (*r.after) want.push_back(r.after);
        EXPECT_EQ(messages(), want);
        EXPECT_EQ(monster_count - 1, r.arrivals);
        for (int i = 1; i < monster_list_end; i++) {
            const monster& m = monster_list[i];
            if (!m.race || i == slot) continue;
            EXPECT_LE(grid_distance(m.row, m.column, player_row, player_column), 2);
            // Kin is checked by the caster's own display character and not by admits, which would
            // depend on whatever symbol the cast left in the global.
            if (r.kind == summon_kin) {
                EXPECT_EQ(race_record(m.race)->default_char, race.default_char);
            } else if (r.kind >= 0) {
                EXPECT_TRUE(admits(r.kind, m.race)) << race_name(m.race);
            }
        }
    }
    // Nothing comes: no heard text, no boast.
    monster_alloc_count = 0;
    for (const int spell : {195, 207, 222}) {
        clear_monster_list();
        const int slot = place(28, player_row, player_column + 8);
        monster_list[slot].current_mana = 255;
        player->timer_blindness = 9;
        monster_list[slot].visible = 0;
        forget_messages();
        perform_monster_spell(slot, spell);
        player->timer_blindness = 0;
        EXPECT_EQ(monster_count, 1);
        // The mumble does not depend on arrivals, so 195 and 222 keep it. The only line of 207
        // does, so that spell stays silent.
        EXPECT_EQ(messages(), spell == 207 ? std::vector<std::string>{} : std::vector<std::string>{"It mumbles."});
    }
}

TEST_F(Summons, SixUniqueWraithsLeaveNoRoomForGreaterUndead) {
    // Six more unique 'W's than the file holds, out of the ants and their queen.
    for (const int r : {1, 2, 3, 4, 5}) {
        // Races 1 to 5 become unique 'W's; with the one the file already has, that makes six, and
        // a max_num of 1 keeps each to a single arrival.
        monster_race_table[r].default_char = 'W';
        monster_race_table[r].flags1 |= mon1_UNIQUE;
        monster_race_table[r].max_num = 1;
    }
    monster_race& race = monster_race_table[28];
    race.mana = 255;
    const int slot = place(28, player_row, player_column + 8);
    monster_list[slot].current_mana = 255;
    perform_monster_spell(slot, 222);
    int wraiths = 0, others = 0;
    for (int i = 1; i < monster_list_end; i++) {
        if (!monster_list[i].race || i == slot) continue;
        const monster_race* r = race_record(monster_list[i].race);
        (r->default_char == 'W' && (r->flags1 & mon1_UNIQUE) ? wraiths : others)++;
    }
    // Spell 222 brings six in all: with one wraith in the file, five places went to greater
    // undead, and here six wraiths leave none.
    EXPECT_EQ(wraiths, 6);
    EXPECT_EQ(others, 0);
}

}  // namespace

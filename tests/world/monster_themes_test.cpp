// The race test of monster themes over a table of races made here, and which races count as
// elemental.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "data/record_cache.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"
#include "world/dungeon_fixture.h"
#include "world/monster_themes.h"
#include "world/pits.h"

namespace {

// Checks how a monster theme is chosen, how it then admits or refuses a race, and which races pass
// as elemental, against a small race table instead of the game's own. The fixture swaps its table
// and name text into the globals before a test and puts the saved ones back afterwards. Most tests
// feed a fixed list of random rolls, make the call those rolls steer, then read
// monster_theme_state and race_restriction_hook, the two globals that carry a theme from the
// choice to the check. The rolls are used in order, so a list must match the draws of the path it
// is meant to follow.
constexpr uint32_t breath_acid = 1u << 8, breath_cold = 1u << 11, breath_poison = 1u << 12;
constexpr uint32_t breath_confusion = 1u << 16, shriek = 1u << 0;

// These numbers are positions in races, and other lists lean on their order: the expected answers
// of the elemental test and the levels of the pit sort are both written in it. Counting from 1
// leaves slot 0 zeroed, and race_total comes out as 15, the size of the array. A race added in the
// middle shifts the later entries of those lists.
enum race_number : int {
    r_orc = 1,        // 'o', green
    r_ghost,          // 'G', undead and invisible
    r_zombie,         // 'z', undead
    r_red_dragon,     // 'd', red, fire alone
    r_loud_dragon,    // 'd', red, fire and a shriek
    r_many_dragon,    // 'D', the five basic breaths, light green
    r_arcane_dragon,  // 'D', confusion, light green
    r_orc_chief,      // 'o', unique
    r_imp,            // 'u'
    r_demon,          // 'U'
    r_fire_vortex,    // 'v', "Fire vortex"
    r_cold_hound,     // 'Z', breathes cold
    r_wolf,           // 'C', animal
    r_poison_hound,   // 'Z', breathes poison
    race_total
};

class MonsterThemes : public DungeonTest {
protected:
    // set leaves level and rarity alone, so both stay 0 until a test that needs them fills them
    // in. GoogleTest builds a new fixture object for each test, so such changes do not reach the
    // next one.
    monster_race races[race_total]{};
    // Starts with one zero byte, so offset 0 is an empty name and the first real name begins at
    // offset 1.
    std::string names = std::string(1, '\0');
    monster_race* saved_table = nullptr;
    data_file_header saved_header{};

    // The globals are saved before they are replaced, and the name pointer is published after the
    // last set, when the text has its final size.
    void SetUp() override {
        DungeonTest::SetUp();
        saved_table = monster_race_table;
        saved_header = data_file_headers[data_monster];
        // Appending past the capacity would move the buffer and leave the published pointer stale.
        // The fixture's names take 166 bytes, so there is ample room for a test to add more.
        names.reserve(1024);
        set(r_orc, "Cave orc", 'o', 2, 0, 0, mon3_ORC, 0);
        set(r_ghost, "Moaning spirit", 'G', 1, 0, mon2_INVISIBLE, mon3_UNDEAD, 0);
        set(r_zombie, "Rotting corpse", 'z', 7, 0, 0, mon3_UNDEAD, 0);
        set(r_red_dragon, "Baby red dragon", 'd', 4, 0, 0, mon3_DRAGON, mspell1_BRTH_FIRE);
        set(r_loud_dragon, "Young red dragon", 'd', 4, 0, 0, mon3_DRAGON, mspell1_BRTH_FIRE | shriek);
        set(r_many_dragon, "Great hued wyrm", 'D', 10, 0, 0, mon3_DRAGON, five_basic_breaths);
        set(r_arcane_dragon, "Great wyrm of whim", 'D', 10, 0, 0, mon3_DRAGON, breath_confusion);
        set(r_orc_chief, "Gorbag", 'o', 2, mon1_UNIQUE, 0, mon3_ORC, 0);
        set(r_imp, "Imp", 'u', 4, 0, 0, mon3_DEMON, 0);
        set(r_demon, "Pit lord", 'U', 1, 0, 0, mon3_DEMON, 0);
        set(r_fire_vortex, "Fire vortex", 'v', 4, 0, 0, 0, 0);
        set(r_cold_hound, "Rime hound", 'Z', 9, 0, 0, mon3_ANIMAL, breath_cold);
        set(r_wolf, "Wolf", 'C', 6, 0, 0, mon3_ANIMAL, 0);
        set(r_poison_hound, "Bog hound", 'Z', 5, 0, 0, mon3_ANIMAL, breath_poison);
        // The globals now point into this fixture object, so they must not outlive it; TearDown
        // puts the old table and header back.
        monster_race_table = races;
        sizes.record.monster_race_count = race_total;
        data_file_headers[data_monster].names = names.data();
        data_file_headers[data_monster].name_size = static_cast<uint32_t>(names.size());
    }
    // Runs before the fixture object is destroyed, which is the last moment the borrowed pointers
    // are valid. The theme, the themed level and any rolls still being fed are cleared too, since
    // they are globals the next test would inherit. The base class goes last, mirroring SetUp.
    void TearDown() override {
        monster_race_table = saved_table;
        data_file_headers[data_monster] = saved_header;
        monster_theme_state = {};
        player->themed_level_now = 0;
        stop_feeding_random();
        DungeonTest::TearDown();
    }
    // The name's offset is the text's length before the append. The first name gets offset 1, and
    // its eight letters and closing zero bring the length to 10, which becomes the offset of the
    // second. Calling this again for a race adds a new name at the end and leaves the old text
    // unused.
    void set(int r, const char* name, char symbol, int colour, uint32_t f1, uint32_t f2, uint32_t f3, uint32_t s1) {
        monster_race& race = races[r];
        race.name = static_cast<uint32_t>(names.size());
        names.append(name).push_back('\0');
        race.default_char = static_cast<uint8_t>(symbol);
        race.default_attr = static_cast<uint8_t>(colour);
        race.flags1 = f1;
        race.flags2 = f2;
        race.flags3 = f3;
        race.spells1 = s1;
    }
};

// A theme to set: the fields of monster_theme_state.
struct theme {
    // Each limit has a value that switches it off: an empty string here, 0 for a mask, an empty
    // list for the colours.
    const char* symbols;
    uint32_t flag_mask, breath_mask;
    std::vector<uint8_t> colours;
    bool uniques;
};

// Writes the theme straight into monster_theme_state and asks theme_monster_ok, so a failure here
// points at the check and not at the choice of a theme.
TEST_F(MonsterThemes, RacesPassAThemeByEachOfItsLimits) {
    // One question to the check: the theme, the depth and kind of themed level it is asked on, the
    // race, the rolls it may use and the answer expected.
    struct race_case {
        theme limits;
        int depth, themed_type, race;
        std::vector<int64_t> rolls;
        bool passes;
    };
    const theme none{"", 0, 0, {}, false}, orcs{"o", 0, 0, {}, false}, undead{"", mon3_UNDEAD, 0, {}, false};
    // The second theme lists colours 1 and 4, so it takes the ghost, whose colour is 1, as readily
    // as the red dragons with colour 4.
    const theme fire{"dD", 0, mspell1_BRTH_FIRE, {}, false}, red{"", 0, 0, {1, 4}, false};
    // Both lists begin with 10, the colour the two 'D' races share. Only the full run 10, 14, 13
    // shuts out the one with five breaths; with 10 alone it passes.
    const theme arcane{"dD", 0, 0, {10, 14, 13}, false}, green{"", 0, 0, {10}, false};
    const theme orc_bosses{"o", 0, 0, {}, true}, animals{"", mon3_ANIMAL | mon3_DEMON, 0, {}, false};
    // Rows come in near pairs that differ in one value, so each limit is seen from both sides. For
    // example, the ghost is refused by the undead theme at depth 39 and accepted at 40, with
    // nothing else changed.
    const race_case cases[] = {
        {none, 10, 0, r_orc, {}, true},
        {none, 10, 0, r_orc_chief, {}, false},
        {orcs, 10, 0, r_orc, {}, true},
        {orcs, 10, 0, r_zombie, {}, false},
        // Flags: a shared bit; invisible undead only from depth 40.
        {undead, 30, 0, r_zombie, {}, true},
        {undead, 39, 0, r_ghost, {}, false},
        {undead, 40, 0, r_ghost, {}, true},
        {undead, 30, 0, r_orc, {}, false},
        {animals, 30, 0, r_imp, {}, true},
        {animals, 30, 0, r_wolf, {}, true},
        {animals, 30, 0, r_orc, {}, false},
        // Breaths must be exactly the theme's.
        {fire, 30, 0, r_red_dragon, {}, true},
        {fire, 30, 0, r_loud_dragon, {}, false},
        {fire, 30, 0, r_many_dragon, {}, false},
        // Colours: any nonzero one; the arcane dragons leave out the five-breath wyrms.
        {red, 30, 0, r_red_dragon, {}, true},
        {red, 30, 0, r_ghost, {}, true},
        {red, 30, 0, r_orc, {}, false},
        {arcane, 30, 0, r_arcane_dragon, {}, true},
        {arcane, 30, 0, r_many_dragon, {}, false},
        {arcane, 30, 0, r_red_dragon, {}, false},
        {green, 30, 0, r_many_dragon, {}, true},  // no dragon pattern, no refusal
        // Uniques one time in five, and only when allowed.
        {orc_bosses, 30, 0, r_orc_chief, {0}, true},
        {orc_bosses, 30, 0, r_orc_chief, {1}, false},
        {orc_bosses, 30, 0, r_orc_chief, {4}, false},
        {orcs, 30, 0, r_orc_chief, {}, false},
        {orc_bosses, 30, 0, r_orc, {}, true},
        // The first themed level takes elemental races whatever the theme.
        {orcs, 50, 1, r_orc, {}, false},
        {orcs, 50, 1, r_imp, {}, true},
        {undead, 50, 1, r_fire_vortex, {}, true},
        {none, 50, 1, r_cold_hound, {}, true},
        {none, 50, 1, r_wolf, {}, false},
        {orcs, 50, 2, r_orc, {}, true},
    };
    for (const race_case& c : cases) {
        // Clears what the previous row set; without this, a longer colour list would leave its
        // tail behind a shorter one.
        monster_theme_state = {};
        std::strcpy(monster_theme_state.symbols, c.limits.symbols);
        monster_theme_state.flag_mask = c.limits.flag_mask;
        monster_theme_state.breath_mask = c.limits.breath_mask;
        // The second bound keeps a long list inside the array. Places not written stay 0, which
        // marks them as unused.
        for (size_t i = 0; i < c.limits.colours.size() && i < theme_colour_count; i++)
            monster_theme_state.colours[i] = c.limits.colours[i];
        monster_theme_state.uniques_allowed = c.limits.uniques;
        player->current_depth = static_cast<int16_t>(c.depth);
        player->themed_level_now = static_cast<uint8_t>(c.themed_type);
        // Feeding begins after the state is set and just before the check, so the single roll in a
        // unique's row goes to the one-in-five test.
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        EXPECT_EQ(theme_monster_ok(c.race), c.passes) << race_name(c.race) << " at " << c.depth << " theme "
                                                      << c.limits.symbols << " " << c.limits.flag_mask;
        // A refused unique must have used its roll. If the roll were left over, the refusal would
        // have come from some other limit and the row would prove nothing about the odds.
        EXPECT_EQ(fed_random_values_left(), 0) << race_name(c.race);
        stop_feeding_random();
    }
}

// Takes the three grounds for being elemental one at a time: first the whole table, then names on
// a race with nothing else to recommend it, then breaths on the wolf.
TEST_F(MonsterThemes, ElementalRacesByTheirSymbolNameOrBreath) {
    // Listed by race number, with slot 0 as filler. The true entries are 4 to 6 (fire among the
    // breaths), 9 and 10 ('u' and 'U'), 11 (the vortex) and 12 (cold breath). Confusion at 7 and
    // poison at 14 do not count.
    const bool elemental[race_total] = {false, false, false, false, true,  true,  true, false,
                                        false, true,  true,  true,  true,  false, false};
    for (int r = 1; r < race_total; r++) EXPECT_EQ(is_elemental_race(r), elemental[r]) << race_name(r);
    struct name_case {
        const char* name;
        bool elemental;
    };
    // Each name is given to an 'o' with no flags and no spells, so the name alone decides. The
    // lower-case "fire ant" must be refused although it begins with the name of an element.
    const name_case names_cases[] = {{"Hellblade", true}, {"Frost giant", true}, {"Cold wind", true},
                                     {"Acid mold", true}, {"Water troll", true}, {"Energy hound", true},
                                     {"fire ant", false}, {"Stone troll", false}};
    for (const name_case& c : names_cases) {
        set(r_orc, c.name, 'o', 2, 0, 0, 0, 0);
        // set has just lengthened the text, so pointer and size are published again; with the old
        // size the new name would lie beyond the stated end.
        data_file_headers[data_monster].names = names.data();
        data_file_headers[data_monster].name_size = static_cast<uint32_t>(names.size());
        EXPECT_EQ(is_elemental_race(r_orc), c.elemental) << c.name;
    }
    // The wolf was not elemental in the table above, so each of these single breaths must be
    // enough by itself.
    for (uint32_t breath : {breath_acid, 1u << 9, mspell1_BRTH_FIRE, breath_cold}) {
        races[r_wolf].spells1 = breath;
        EXPECT_TRUE(is_elemental_race(r_wolf)) << breath;
    }
    // One past the last race: the number has to be refused by the race count, as there is no entry
    // to read.
    EXPECT_FALSE(is_elemental_race(0 + race_total));
}

// Follows a theme into the allocation table: installing it must zero the chance of races it
// refuses, and dropping it must bring those chances back.
TEST_F(MonsterThemes, ALetterThemeIsItsSymbolInstalledOverTheTable) {
    // The entries differ in race alone, so any difference in hooked_chance afterwards comes from
    // the theme.
    alloc_entry entries[3] = {{r_orc, 5, 100, 0, 0}, {r_imp, 5, 100, 0, 0}, {r_orc_chief, 5, 100, 0, 0}};
    alloc_entry* saved = monster_alloc_table;
    const int32_t saved_count = monster_alloc_count;
    // entries is a local array, so the global must be pointed back before the test returns. The
    // checks in between are EXPECT, which carries on after a failure; an ASSERT would leave the
    // function with the pointer still set.
    monster_alloc_table = entries;
    monster_alloc_count = 3;
    feed_random_values({0});  // the chief passes this time
    set_symbol_theme('o');
    stop_feeding_random();
    EXPECT_EQ(race_restriction_hook, theme_monster_ok);
    EXPECT_STREQ(monster_theme_state.symbols, "o");
    EXPECT_TRUE(monster_theme_state.uniques_allowed);
    EXPECT_EQ(entries[0].hooked_chance, 100);
    // The imp's symbol is 'u', so the 'o' theme refuses it and its chance falls to 0.
    EXPECT_EQ(entries[1].hooked_chance, 0);
    EXPECT_EQ(entries[2].hooked_chance, 100);
    drop_monster_theme();
    EXPECT_EQ(race_restriction_hook, nullptr);
    // The entry refused a moment ago is the one to look at, since the other two stood at 100
    // already.
    EXPECT_EQ(entries[1].hooked_chance, 100);
    monster_alloc_table = saved;
    monster_alloc_count = saved_count;
}

// Runs each code through choose_monster_theme and compares the whole theme record, the hook and
// the order flag with the row.
TEST_F(MonsterThemes, EachCodeSetsItsNameLimitsAndOrder) {
    struct code_case {
        char code;
        // level is passed to the call and depth is put in the player record. They are separate
        // because codes differ in which they heed: 'P' changes between depths 29 and 30 at one
        // level, while 'u' changes at levels 40 and 56 at one depth.
        int level, depth;
        // The exact draws of the row's path. For 'D' at level 10, {0} gives the mixed theme after
        // one draw, while {1, 8} takes a second draw and lands on fire.
        std::vector<int64_t> rolls;
        const char* name;
        const char* symbols;
        uint32_t flag_mask, breath_mask;
        std::vector<uint8_t> colours;
        int ordered;  // -1: left as it was
        bool uniques;
    };
    // The ethereal dragons' two breaths, held in one mask.
    const uint32_t light_dark = (1u << 14) | (1u << 15);
    // Where a roll picks a race, it is the race number less one, because draws start at 0:
    // r_cold_hound - 1 is 11 and picks race 12. The 'N' row with {0, r_ghost - 1} works likewise:
    // a first roll of 0 leads to a drawn race, and the theme becomes that race's symbol, "G".
    const code_case cases[] = {
        {'!', 10, 10, {}, "mimic", "!?=~|.", 0, 0, {}, 0, false},
        {'|', 10, 10, {}, "mimic", "!?=~|.", 0, 0, {}, 0, false},
        {'.', 10, 10, {}, "mimic", "!?=~|.", 0, 0, {}, 0, false},
        {'#', 10, 10, {}, "creatures of earth", "X#", 0, 0, {}, 0, false},
        {'X', 10, 10, {}, "creatures of earth", "X#", 0, 0, {}, 0, false},
        {'$', 10, 10, {1}, "treasure", "$!?=~|.", 0, 0, {}, 0, false},
        {'$', 10, 10, {0}, "treasure", "$", 0, 0, {}, 0, false},
        {'%', 10, 10, {}, "murkdeep", "oOPT", 0, 0, {}, 0, false},
        {'0', 10, 10, {}, "dungeon monsters", "ykoOT", 0, 0, {}, 0, false},
        {'1', 10, 10, {}, "insect", "aclFIK", 0, 0, {}, 0, false},
        {'2', 10, 10, {}, "reptile", "nJR", 0, 0, {}, 0, false},
        {'3', 10, 10, {}, "jelly", "ijm,", 0, 0, {}, 0, false},
        {'6', 10, 10, {}, "misc", "vEZ", 0, 0, {2}, -1, true},
        {'7', 10, 10, {0}, "misc", "vE", 0, 0, {9, 1}, -1, true},
        {'7', 10, 10, {1}, "misc", "vE", 0, 0, {4}, -1, true},
        {'A', 10, 10, {}, "animal", "", mon3_ANIMAL, 0, {}, 0, false},
        {'D', 10, 10, {0}, "dragon - mixed", "dD", 0, 0, {}, 0, false},
        {'d', 10, 10, {1, 0}, "dragon - acid", "dD", 0, breath_acid, {}, 1, false},
        {'d', 10, 10, {1, 7}, "dragon - electricity", "dD", 0, 1u << 9, {}, 1, false},
        {'D', 10, 10, {1, 8}, "dragon - fire", "dD", 0, mspell1_BRTH_FIRE, {}, 1, false},
        {'D', 10, 10, {1, 15}, "dragon - cold", "dD", 0, breath_cold, {}, 1, false},
        {'D', 10, 10, {1, 16}, "dragon - poison", "dD", 0, breath_poison, {}, 1, false},
        {'D', 10, 10, {1, 23}, "dragon - multihued", "dD", 0, five_basic_breaths, {}, 1, false},
        {'D', 30, 30, {1, 24}, "dragon - confusion", "dD", 0, breath_confusion, {}, 1, false},
        {'D', 30, 30, {1, 27}, "dragon - sound", "dD", 0, 1u << 17, {}, 1, false},
        {'D', 40, 40, {1, 29}, "dragon - ethereal", "dD", 0, light_dark, {}, 1, false},
        {'D', 71, 71, {1, 34}, "dragon - arcane", "dD", 0, 0, {10, 14, 13}, 1, false},
        {'E', 10, 10, {1}, "elemental", "E", 0, 0, {}, 0, false},
        {'E', 10, 10, {0, 0}, "fire", "vE", 0, 0, {4}, 0, false},
        {'v', 10, 10, {0, 1}, "frost", "vE", 0, 0, {9, 1}, 0, false},
        {'v', 10, 10, {0, 2}, "air", "vE", 0, 0, {14, 6}, 0, false},
        {'E', 10, 10, {0, 3}, "earth & water", "vE", 0, 0, {5, 15, 7, 2}, 0, false},
        {'v', 10, 10, {2}, "vortex", "v", 0, 0, {}, 0, false},
        {'N', 40, 40, {}, "undead", "", mon3_UNDEAD, 0, {}, 0, false},
        {'N', 41, 40, {1}, "undead", "", mon3_UNDEAD, 0, {}, 0, false},
        {'N', 41, 40, {0, r_ghost - 1}, "misc", "G", 0, 0, {}, 1, false},
        {'P', 10, 29, {0}, "giant", "O", 0, 0, {}, 1, false},
        {'P', 10, 29, {1}, "giant", "P", 0, 0, {}, 1, false},
        {'P', 10, 30, {}, "giant", "P", 0, 0, {}, 1, false},
        {'T', 10, 10, {}, "troll", "T", 0, 0, {}, 1, false},
        {'u', 39, 10, {}, "demon", "u", 0, 0, {}, 1, false},
        {'U', 40, 10, {}, "demon", "uU", 0, 0, {}, 1, false},
        {'u', 55, 10, {}, "demon", "uU", 0, 0, {}, 1, false},
        {'U', 56, 10, {}, "demon", "U", 0, 0, {}, 1, false},
        {'h', 10, 10, {1}, "humanoid", "h", 0, 0, {}, 0, false},
        {'p', 10, 10, {2}, "human", "p", 0, 0, {}, 0, false},
        {'p', 10, 10, {0, 0}, "humans and humanoids", "ph", 0, 0, {}, 0, false},
        {'h', 10, 10, {0, 1, 0}, "school of sorcery", "ph", 0, 0, {4, 12, 10}, 0, false},
        {'h', 10, 10, {0, 2, 1}, "temple of piety", "ph", 0, 0, {5, 13, 1, 9}, 0, false},
        {'p', 10, 10, {0, 3, 2}, "gathering of nature", "ph", 0, 0, {3, 11}, 0, false},
        {'p', 10, 10, {0, 1, 3}, "den of thieves", "ph", 0, 0, {6, 14, 2, 8}, 0, false},
        {'h', 10, 10, {0, 1, 4}, "fighter's hall", "ph", 0, 0, {7, 15}, 0, false},
        {'o', 10, 10, {}, "orc", "o", 0, 0, {}, 1, false},
        {'k', 10, 10, {}, "kobold", "k", 0, 0, {}, 1, false},
        {'Z', 10, 10, {}, "zephyr hound", "Z", 0, 0, {}, 0, false},
        {',', 10, 10, {}, "mushroom patch", ",", 0, 0, {}, 0, false},
        {'x', 10, 10, {}, "misc", "x", 0, 0, {}, 0, false},
        {'\x7f', 10, 10, {}, "misc", "\x7f", 0, 0, {}, 0, false},
        // "*": a race of the level near the depth, then its symbol's theme.
        {'*', 5, 5, {r_orc - 1}, "orc", "o", 0, 0, {}, 1, false},
        {'*', 5, 5, {r_cold_hound - 1}, "zephyr hound", "Z", 0, 0, {}, 0, false},
    };
    // Level 50 keeps the other races out of the "*" rows, which search at level 5. The orc and the
    // cold hound are brought down to 5 for them, and the ghost to 40 for the 'N' row that draws
    // it.
    for (int r = 1; r < race_total; r++) races[r].rarity = 1, races[r].level = 50;
    races[r_orc].level = 5;
    races[r_cold_hound].level = 5;
    races[r_ghost].level = 40;
    for (const code_case& c : cases) {
        // Both starting values are tried, because one alone could not tell a flag that was set
        // from a flag left as it was.
        for (bool before : {false, true}) {
            player->current_depth = static_cast<int16_t>(c.depth);
            feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
            bool ordered = before;
            const char* name = choose_monster_theme(c.code, c.level, &ordered, false);
            // Leftover rolls mean the call took a shorter path than the row describes, even if the
            // theme happens to agree.
            EXPECT_EQ(fed_random_values_left(), 0) << c.code << " " << c.name;
            stop_feeding_random();
            // The call can return null when no theme is found, and the text comparisons after this
            // need a real string.
            ASSERT_NE(name, nullptr) << c.code;
            EXPECT_STREQ(name, c.name) << c.code;
            // Compares addresses, not text: the result must be the very name held in the theme
            // record.
            EXPECT_EQ(name, monster_theme_state.name);
            EXPECT_STREQ(monster_theme_state.symbols, c.symbols) << c.code << " " << c.name;
            EXPECT_EQ(monster_theme_state.flag_mask, c.flag_mask) << c.code << " " << c.name;
            EXPECT_EQ(monster_theme_state.breath_mask, c.breath_mask) << c.code << " " << c.name;
            // The record is not reset between rows, so checking the unused places for 0 also shows
            // that a new theme wipes the colours of the one before.
            for (int i = 0; i < theme_colour_count; i++)
                EXPECT_EQ(monster_theme_state.colours[i], i < static_cast<int>(c.colours.size()) ? c.colours[i] : 0)
                    << c.code << " " << c.name;
            EXPECT_EQ(ordered, c.ordered < 0 ? before : c.ordered == 1) << c.code << " " << c.name;
            EXPECT_EQ(monster_theme_state.uniques_allowed != 0, c.uniques) << c.code << " " << c.name;
            EXPECT_EQ(race_restriction_hook, theme_monster_ok) << c.code;
        }
    }
    // Code 0 takes any theme away.
    bool ordered = true;
    // The order flag goes in as true and must come out true: taking a theme away does not touch
    // it.
    EXPECT_STREQ(choose_monster_theme(0, 10, &ordered, true), "misc");
    EXPECT_EQ(race_restriction_hook, nullptr);
    EXPECT_TRUE(ordered);
}

// Uses seeded random numbers instead of fed ones, because the search may draw any number of times
// before it finds a race or gives up.
TEST_F(MonsterThemes, ASearchForAnyRaceKeepsToTheLevelAndMayFindNone) {
    // At level 1 the imp is the one ordinary race shallow enough; the rest wait at level 3.
    // Whatever the seed, the theme must therefore be the imp's: "demon" with symbol "u".
    for (int r = 1; r < race_total; r++) races[r].rarity = 1, races[r].level = static_cast<uint8_t>(r == r_imp ? 1 : 3);
    races[r_orc_chief].level = 1;  // a unique never gives the theme
    player->current_depth = 1;
    for (uint32_t s = 1; s <= 20; s++) {
        seed(s);
        bool ordered = false;
        EXPECT_STREQ(choose_monster_theme('*', 1, &ordered, true), "demon") << s;
        EXPECT_STREQ(monster_theme_state.symbols, "u");
    }
    // Now the chief is the only race at level 1, and it is unique, so the search has nothing to
    // offer.
    races[r_imp].level = 2;
    // A theme is installed first, so that the failed search can be seen to remove it, hook and
    // symbols both, and not merely to leave things empty.
    set_symbol_theme('o');
    bool ordered = false;
    EXPECT_EQ(choose_monster_theme('*', 1, &ordered, true), nullptr);
    EXPECT_EQ(race_restriction_hook, nullptr);
    EXPECT_EQ(monster_theme_state.symbols[0], 0);
}

// Joins the two halves: a dragon theme is made by its code and then put to the races, in place of
// one written by hand.
TEST_F(MonsterThemes, DragonThemesAdmitTheirBreathsOnly) {
    player->current_depth = 40;
    bool ordered = false;
    feed_random_values({1, 9});
    choose_monster_theme('d', 40, &ordered, false);
    EXPECT_TRUE(theme_monster_ok(r_red_dragon));
    // It breathes fire too, but its shriek makes the spell word differ from the theme's mask, and
    // the two must be equal.
    EXPECT_FALSE(theme_monster_ok(r_loud_dragon));
    EXPECT_FALSE(theme_monster_ok(r_many_dragon));
    feed_random_values({1, 31});
    EXPECT_STREQ(choose_monster_theme('D', 46, &ordered, false), "dragon - arcane");
    // This wyrm has the symbol and the first colour of the arcane theme, so its five breaths are
    // what must shut it out.
    EXPECT_FALSE(theme_monster_ok(r_many_dragon));
    EXPECT_TRUE(theme_monster_ok(r_arcane_dragon));
    EXPECT_FALSE(theme_monster_ok(r_red_dragon));
    // The breath roll widens with the level.
    const int ranges[][2] = {{10, 24}, {24, 28}, {33, 30}, {46, 32}, {71, 35}};
    // Each pair is a level and the size of the second draw. At level 10 the size is 24, so 23, the
    // multihued dragons, is the highest roll; confusion at 24 needs a deeper level. At level 71
    // the size of 35 lets in roll 34.
    for (const auto& range : ranges) {
        feed_random_values({1, 0});
        choose_monster_theme('D', range[0], &ordered, false);
        int count = 0;
        const int64_t* asked = fed_random_ranges(&count);
        // Also guards the next line, which reads the second range.
        ASSERT_EQ(count, 2);
        EXPECT_EQ(asked[1], range[1]) << range[0];
    }
}

TEST_F(MonsterThemes, PitRacesSortByLevelKeepingEqualOnesInOrder) {
    // By race number. Level 3 is given to four races and level 2 to two, to make ties.
    const int levels[race_total] = {0, 5, 3, 9, 3, 1, 7, 3, 2, 8, 4, 6, 3, 2, 10};
    for (int r = 1; r < race_total; r++) races[r].level = static_cast<uint8_t>(levels[r]);
    // The ghost and the wolf are drawn twice, as a pit may draw a race more than once.
    int drawn[16] = {r_orc,  r_ghost, r_zombie,      r_red_dragon, r_loud_dragon, r_many_dragon, r_arcane_dragon, r_orc_chief,
                     r_imp,  r_demon, r_fire_vortex, r_cold_hound, r_wolf,        r_poison_hound, r_ghost,        r_wolf};
    sort_pit_races(drawn);
    // Level 3 shows the rule for ties: ghost, red dragon, arcane dragon, cold hound and ghost
    // again stand in the order they were drawn. A sort that swaps equals would fail here.
    const int sorted[16] = {r_loud_dragon, r_orc_chief,  r_wolf,   r_wolf,   r_ghost,       r_red_dragon,
                            r_arcane_dragon, r_cold_hound, r_ghost,  r_demon,  r_orc,         r_fire_vortex,
                            r_many_dragon, r_imp,        r_zombie, r_poison_hound};
    for (int i = 0; i < 16; i++) EXPECT_EQ(drawn[i], sorted[i]) << i;
}

// Reads a constant table, so it needs no fixture.
TEST(PitThemes, TwelveBandsOfThirteenCodes) {
    EXPECT_STREQ(pit_theme_symbols[0], "AA333ky**1a2S");
    EXPECT_STREQ(pit_theme_symbols[6], "A3TPNudpHE1*2");
    EXPECT_STREQ(pit_theme_symbols[11], "NNUUDD*phv*DZ");
    // A code lost or added in any band shows up here, including the bands not spelled out above.
    for (const auto& band : pit_theme_symbols) EXPECT_EQ(std::strlen(band), 13u);
}

}  // namespace

// The character sheet's first page and the compact sheet of creation: each field at its place
// in its colour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "birth_fixture.h"
#include "data/records.h"
#include "foundation/colour.h"
#include "data/object_records.h"
#include "data/player_records.h"
#include "game/game_state.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "screens/character_sheet.h"
#include "interface/options.h"

namespace {

// Holds one fixed character at full strength in the shared globals, so that a test need change no
// more than the fields it is about. SetUp() makes the current values equal to their peaks, equip()
// and arm() put gear into the inventory, and sheet() draws a page and returns the captured screen.
// Expected text goes with a string of colour letters, one for each character: w for labels, B for
// plain values, G for values at their peak, y and r for shortfalls.
class CharacterSheet : public BirthTest {
protected:
    // The inventory and the turn count are globals that outlive a test, so the gear from equip()
    // and the turn 12345 from arm() are cleared here before the base class takes down the rest.
    void TearDown() override {
        std::fill(inventory, inventory + inventory_size, object{});
        game_turn = 0;
        BirthTest::TearDown();
    }
    void SetUp() override {
        BirthTest::SetUp();
        std::fill(inventory, inventory + inventory_size, object{});
        // Hero, a male Delver Votary of level 7.
        choose(1, 5, 2);
        std::strcpy(options->character_name, "Hero");
        player->age_years = 61;
        player->height_inches = 50;
        player->weight_pounds = 154;
        player->social_rank = 33;
        // Current and peak values of level, experience, hit points and mana start out equal, which
        // keeps these fields green. A test makes a shortfall by lowering the current half alone.
        player->character_level = player->highest_level = 7;
        player->experience_points = player->peak_experience = 310;
        player->gold_pieces = 1234;
        player->hit_points_max = player->hit_points_now = 80;
        player->mana_max = player->mana_now = 12;
        // A stat above 18 is stored as 18 plus its percentage: 118 prints as 18/100 and 68 as
        // 18/50, while 15 stays 15. The order is that of the sheet's rows: STR, INT, WIS, DEX,
        // CON, CHR.
        const int16_t stats[stat_count] = {15, 118, 68, 9, 17, 12};
        for (int s = 0; s < stat_count; s++) {
            player->stat_peak[s] = player->stat_now[s] = stats[s];
            player->stat_in_use[s] = player->stat_top[s] = stats[s];
        }
        std::strcpy(player->history_lines[0], "You are the second child of a miner.");
        std::strcpy(player->history_lines[1], "You have dark eyes.");
    }
    // Rows count from 0, so a screen of 24 ends at row 23. A test that looks at the second
    // background line, on row 24, has to ask for more rows, such as 30.
    std::string sheet(int rows = 24, int page = 0) {
        term_rows = rows;
        return run("", [page] { show_character_sheet(page); }, true);
    }
    // An object of a kind whose flag words are these, in the slot; known unless told.
    static object& equip(int slot, int kind, uint32_t f1, uint32_t f2, uint32_t f3, int pval, bool known = true) {
        // The flags go into the shared kind entry and not into the object. Two slots given the
        // same kind would both carry the flags written last, so each slot in use needs a kind
        // number of its own.
        object_kind_table[kind].flags1 = f1;
        object_kind_table[kind].flags2 = f2;
        object_kind_table[kind].flags3 = f3;
        object& obj = inventory[slot];
        // Wiping the slot first leaves to_h and to_d at 0 whatever an earlier call put there.
        // Callers set them afterwards through the returned reference.
        obj = object{};
        obj.kind = static_cast<int16_t>(kind);
        obj.number = 1;
        obj.pval = static_cast<int16_t>(pval);
        obj.ident = known ? ident_known : 0;
        return obj;
    }
    // Fighting and shooting numbers with a known weapon and launcher.
    static void arm() {
        player->blows_per_turn = 3;
        // Shots are held in tenths, so 15 prints as 1.5, while the blows above are whole numbers.
        player->shots_per_turn = 15;
        player->shown_to_hit = 10;
        player->shown_to_dam = 8;
        player->shown_base_armour = 30;
        player->shown_armour_bonus = 5;
        player->deepest_depth = 12;
        player->melee_skill = 50;
        player->missile_skill = 30;
        player->real_to_hit = 5;
        player->stealth_rating = 1;
        player->disarm_skill = 40;
        player->search_frequency = 48;
        player->device_skill = 160;
        player->saving_throw = 77;
        player->search_skill = 84;
        // One unit is 10 feet, or 3 meters with metric units on: 3 prints as 30 feet or 9 meters.
        player->infravision_range = 3;
        game_turn = 12345;
        object& weapon = equip(slot_weapon, 1, 0, 0, 0, 0);
        weapon.to_h = 4;
        weapon.to_d = 6;
        object& bow = equip(slot_bow, 2, 0, 0, 0, 0);
        bow.to_h = 2;
        bow.to_d = 200;
    }
};

// Exp to Adv. is the total that the next level asks for, not the part still lacking: it reads 210
// although the character already has 310. INT carries a ! at 118, which the lower stats do not.
TEST_F(CharacterSheet, PageZeroPlacesEachFieldInItsColour) {
    const std::string dump = sheet(30);
    expect_fields(dump, {
        {1, 1, "Name    : Hero", "wwwwwwwwwwBBBB"},
        {2, 1, "Sex     : Male", "wwwwwwwwwwBBBB"},
        {3, 1, "Race    : Delver", "wwwwwwwwwwBBBBBB"},
        {4, 1, "Class   : Votary", "wwwwwwwwwwBBBBBB"},
        {1, 27, "Age                    61", "wwwwwwwwwwwwwwwBBBBBBBBBB"},
        {2, 27, "Height                 50", "wwwwwwwwwwwwwwwBBBBBBBBBB"},
        {3, 27, "Weight                154", "wwwwwwwwwwwwwwwBBBBBBBBBB"},
        {4, 27, "Social Class           33", "wwwwwwwwwwwwwwwBBBBBBBBBB"},
        {1, 53, "STR         15", "wwwwwwwwGGGGGG"},
        {2, 53, "INT!    18/100", "wwwwwwwwGGGGGG"},
        {3, 53, "WIS      18/50", "wwwwwwwwGGGGGG"},
        {6, 53, "CHR         12", "wwwwwwwwGGGGGG"},
        {8, 1, "Max Hit Points       80", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {9, 1, "Cur Hit Points       80", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {8, 27, "Level                 7", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {9, 27, "Experience          310", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {10, 27, "Max Exp             310", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {11, 27, "Exp to Adv.         210", "wwwwwwwwwwwwwwGGGGGGGGG"},  // what level 8 needs
        {12, 27, "Gold               1234", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {8, 53, "Max SP (Mana)        12", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {9, 53, "Cur SP (Mana)        12", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {22, 28, "(Character Background)", "wwwwwwwwwwwwwwwwwwwwww"},
        {23, 10, "You are the second child of a miner.", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
        {24, 10, "You have dark eyes.", "wwwwwwwwwwwwwwwwwww"},
    });
    // Lines 25 on stay off the screen, and line 0 is empty.
    EXPECT_EQ(dump_row(dump, 0, true), "");
    EXPECT_EQ(dump_row(dump, 25, true), "");
}

TEST_F(CharacterSheet, ShortfallsShowInYellowAndRed) {
    // The warning counts tenths of the maximum, and the limit itself is already red. For 80 hit
    // points it lies at 80 * 3 / 10 = 24, so 50 shows yellow and 24 red. For 12 mana it lies at
    // 3.6, so 3 is red.
    options->hitpoint_warning = 3;
    // The current and in-use values drop to 12 while the peak and top stay at 15. The row then
    // changes its label from STR to Str and prints 12 in yellow, followed by 15 in green.
    player->stat_now[0] = 12;  // STR drained from 15
    player->stat_in_use[0] = 12;
    player->character_level = 6;
    player->experience_points = 250;
    player->hit_points_now = 50;
    player->mana_now = 3;
    std::string dump = sheet();
    EXPECT_EQ(text_at(dump, 1, 53, 23), "Str         12       15");
    EXPECT_EQ(colours_at(dump, 1, 53, 23), "wwwwwwwwyyyyyywwwGGGGGG");
    EXPECT_EQ(colours_at(dump, 8, 44, 6), "yyyyyy");  // below the highest level
    EXPECT_EQ(colours_at(dump, 9, 41, 9), "yyyyyyyyy");  // below the peak
    EXPECT_EQ(colours_at(dump, 9, 18, 6), "yyyyyy");
    EXPECT_EQ(colours_at(dump, 9, 70, 6), "rrrrrr");  // at or below three tenths
    player->hit_points_now = 24;
    dump = sheet();
    EXPECT_EQ(colours_at(dump, 9, 18, 6), "rrrrrr");
    // Nothing of a gauge of nothing is missing.
    player->mana_max = player->mana_now = 0;
    // Zero is also at or below three tenths of zero, so a colour choice that asked about the
    // warning before asking whether the gauge is full would paint this field red.
    EXPECT_EQ(colours_at(sheet(), 9, 70, 6), "GGGGGG");
}

TEST_F(CharacterSheet, MetricBodiesAndTheTopLevel) {
    // 50 inches * 2.54 = 127 centimetres, and 154 pounds / 2.2 = 70 kilograms.
    options->option_values[opt_use_metric] = 1;
    // Level 50 has no next level to pay for, so stars take the place of the amount and keep its
    // green.
    player->character_level = 50;
    std::string dump = sheet();
    EXPECT_EQ(text_at(dump, 2, 27, 25), "Height                127");
    EXPECT_EQ(text_at(dump, 3, 27, 25), "Weight                 70");
    EXPECT_EQ(text_at(dump, 11, 27, 26), "Exp to Adv.          *****");
    EXPECT_EQ(colours_at(dump, 11, 41, 12), "GGGGGGGGGGGG");
    // Before the first level is set (a character window drawn early) it reads as level 1.
    player->character_level = 0;
    EXPECT_EQ(text_at(sheet(), 11, 27, 23), "Exp to Adv.          10");
}

// The word follows from the value divided by the step, with the remainder dropped: 79 / 10 = 7 is
// Very Good, 80 / 10 = 8 is Excellent, 109 gives 10 and stays Excellent, 110 gives 11 and is
// Superb. The cases sit close to the band edges, so that a shifted edge fails. A negative value
// has to be caught before the division, because -1 / 10 is 0 in C++ and would read as Very Bad. A
// negative step is treated like a step of 0.
TEST_F(CharacterSheet, SkillWordsByBand) {
    const struct {
        int value, step;
        const char* word;
        uint8_t colour;
    } cases[] = {
        {-1, 10, "Awful", colour_light_dark}, {-30, 0, "Awful", colour_light_dark},
        {0, 10, "Very Bad", colour_red},      {9, 10, "Very Bad", colour_red},
        {10, 10, "Bad", colour_light_red},    {19, 10, "Bad", colour_light_red},
        {20, 10, "Poor", colour_orange},      {30, 10, "Mediocre", colour_orange},
        {40, 10, "Fair", colour_yellow},      {50, 10, "Good", colour_yellow},
        {60, 10, "Very Good", colour_yellow}, {79, 10, "Very Good", colour_yellow},
        {80, 10, "Excellent", colour_light_green}, {109, 10, "Excellent", colour_light_green},
        {110, 10, "Superb", colour_light_green},   {139, 10, "Superb", colour_light_green},
        {140, 10, "Heroic", colour_blue},          {179, 10, "Heroic", colour_blue},
        {180, 10, "Legendary", colour_blue},       {5000, 10, "Legendary", colour_blue},
        {5, 0, "Good", colour_yellow},  // a step of 0 counts as 1
        {5, -3, "Good", colour_yellow},
    };
    for (const auto& c : cases) {
        const skill_rating r = rate_skill(c.value, c.step);
        EXPECT_STREQ(r.word, c.word) << c.value << "/" << c.step;
        EXPECT_EQ(r.colour, c.colour) << c.value << "/" << c.step;
    }
    // Levels up to 19 are red, 20 is yellow, 21 to 23 are white and 24 is green. The percentages
    // on page 1 follow the same limits: fire at 19 is red there and cold at 24 is green.
    const std::pair<int, uint8_t> levels[] = {{10, colour_red},   {19, colour_red},   {20, colour_yellow},
                                              {21, colour_white}, {23, colour_white}, {24, colour_light_green}};
    for (const auto& [level, colour] : levels) EXPECT_EQ(pick_value_colour(level), colour) << level;
}

TEST_F(CharacterSheet, FightingShootingAndAbilityLines) {
    // Known gear adds to the character's own numbers on this page: to-hit is 10 + 4 = 14 for the
    // weapon and 10 + 2 = 12 for the bow, and the weapon's deadliness comes from 8 + 6 = 14, which
    // reads as 51 percent.
    arm();
    player->game_won = 1;
    const std::string dump = sheet(30);
    expect_fields(dump, {
        {5, 0, "***WINNER***", "vvvvvvvvvvvv"},
        {11, 8, "(Fighting)", "wwwwwwwwww"},
        {11, 60, "(Shooting)", "wwwwwwwwww"},
        {12, 1, "Blows/Round           3", "wwwwwwwwwwwwwwwwwBBBBBB"},
        {12, 53, "Shots/Round         1.5", "wwwwwwwwwwwwwwwBBBBBBBB"},
        {13, 1, "+ to Skill           14", "wwwwwwwwwwwwwwwwwBBBBBB"},
        {13, 27, "Max Depth            12", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {13, 53, "+ to Skill           12", "wwwwwwwwwwwwwwwwwBBBBBB"},
        {14, 1, "Deadliness (%)       51", "wwwwwwwwwwwwwwwwwBBBBBB"},  // to-dam 8 + 6
        {14, 27, "Base AC/+ To AC  30/  5", "wwwwwwwwwwwwwwwwBBBwBBB"},
        {14, 53, "Deadliness (%)      255", "wwwwwwwwwwwwwwwwwBBBBBB"},  // 208 counts as 150
        {15, 27, "Game Turn         12345", "wwwwwwwwwwwBBBBBBBBBBBB"},
        {17, 28, "(Character Abilities)", "wwwwwwwwwwwwwwwwwwwww"},
        {18, 1, "Fighting    : Good", "wwwwwwwwwwwwwwyyyy"},
        {18, 27, "Stealth     : Bad", "wwwwwwwwwwwwwwRRR"},
        {18, 53, "Disarming   : Good", "wwwwwwwwwwwwwwyyyy"},
        {19, 1, "Bows/Throw  : Mediocre", "wwwwwwwwwwwwwwoooooooo"},
        {19, 27, "Perception  : Excellent", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {19, 53, "Magic Device: Legendary", "wwwwwwwwwwwwwwbbbbbbbbb"},
        {20, 1, "Saving Throw: Superb", "wwwwwwwwwwwwwwGGGGGG"},
        {20, 27, "Searching   : Heroic", "wwwwwwwwwwwwwwbbbbbb"},
        {20, 53, "Infravision : 30 feet", "wwwwwwwwwwwwwwwwwwwww"},
    });
    options->option_values[opt_use_metric] = 1;
    EXPECT_EQ(text_at(sheet(), 20, 53, 22), "Infravision : 9 meters");
}

TEST_F(CharacterSheet, DeadlinessAndTheUnarmedAverage) {
    arm();
    // The sheet's numbers follow the bonus and the weapon only while the weapon is known.
    const struct {
        // The sum of both numbers picks the percentage, and it stops growing at 150 in either
        // direction: 0 + 200 reads the same 255 as 0 + 150, and -100 - 100 reads -255. In the last
        // case the weapon is unknown, so its 200 is left out and 7 alone gives 30.
        int shown, weapon;
        bool known;
        const char* text;
    } cases[] = {
        {0, 200, true, "Deadliness (%)      255"},  {0, 150, true, "Deadliness (%)      255"},
        {-100, -100, true, "Deadliness (%)     -255"}, {-5, 0, true, "Deadliness (%)      -22"},
        {0, 0, true, "Deadliness (%)        0"},   {7, 200, false, "Deadliness (%)       30"},
    };
    // The checks after this loop depend on what its last pass leaves behind: a weapon still in the
    // slot, now unknown, with the to_h of 4 from arm(). A new case added at the end must keep it
    // unknown.
    for (const auto& c : cases) {
        player->shown_to_dam = static_cast<int16_t>(c.shown);
        inventory[slot_weapon].to_d = static_cast<int16_t>(c.weapon);
        inventory[slot_weapon].ident = c.known ? ident_known : 0;
        EXPECT_EQ(text_at(sheet(), 14, 1, 23), c.text) << c.shown << " " << c.weapon;
    }
    // An unknown weapon's to-hit still counts in the skill word, not in the number.
    EXPECT_EQ(text_at(sheet(), 13, 1, 23), "+ to Skill           10");
    EXPECT_EQ(text_at(sheet(), 18, 1, 18), "Fighting    : Good");
    // Without a weapon: the average of the last twelve unarmed blows.
    inventory[slot_weapon] = object{};
    // The exact average is 6.5 and the field drops the half, so rounding up would fail here. The
    // sum of 78 holds as long as unarmed_blow_memory is 12.
    for (int i = 0; i < unarmed_blow_memory; i++) player->unarmed_blow_history[i] = static_cast<uint16_t>(i + 1);
    EXPECT_EQ(text_at(sheet(), 14, 1, 23), "Av. Damage/Blow       6");  // 78 / 12
}

// A grid row is a label, twelve slot cells and the character's own cell. Among the resistances, +
// is blue for a full one and slate for a minor one, * is an immunity and - a weakness. Among the
// stats, a digit is the size of the modifier: G for a bonus, r for a penalty, g where the stat is
// also sustained. An s stands for a sustain without a modifier.
TEST_F(CharacterSheet, PageOneGridsAndTheStatBreakdown) {
    // Slot a: known acid resistance, fire immunity, +3 STR and DEX, sustained STR. Slot b:
    // the minor resistances, feather fall, +12 INT. Slot c is not known: cold resistance and
    // -2 WIS. Slot d: CON at 0.
    equip(slot_weapon, 1, obj1_STR | obj1_DEX, obj2_RES_ACID | obj2_IM_FIRE | obj2_SUST_STR, 0, 3);
    // A modifier of 12 does not fit into one cell, so INT shows * in the bonus colour.
    equip(slot_bow, 2, obj1_INT, obj2_RES_BASE_MINOR, obj3_FEATHER, 12);
    // Being unknown hides the cold resistance, which leaves a plain dot, but not the modifier: WIS
    // still shows a red 2 for this slot.
    equip(slot_left_ring, 3, obj1_WIS, obj2_RES_COLD, 0, -2, false);
    // A stat flag with a modifier of 0 also draws *, here in slate because it is neither a bonus
    // nor a penalty.
    equip(slot_right_ring, 4, obj1_CON, 0, 0, 0);
    // Slot e: +10 WIS and a known DEX sustain without the stat.
    equip(slot_amulet, 5, obj1_WIS, obj2_SUST_DEX, 0, 10);
    // The race resists poison, sustains CHR and is Treeish (fire and feather fall weaknesses);
    // Clarity is learned.
    p_race& race = p_race_table[player->race_index];
    race.flags2 = obj2_RES_POIS | obj2_SUST_CHR;
    // This word begins at number 128, so number 150 sits at bit 22.
    race.specials = 1u << (150 - 128);
    player->learned_specialties[0] = 61;
    player->specialties_in_use = 1;
    // Level 20 is the neutral 0%. Below it the percentage turns negative, 19 being -30%, and above
    // it 21 gives 25%, 23 gives 60%, 24 gives 70% and 35 gives 100%.
    player->known_resist_levels[element_acid] = 23;
    player->known_resist_levels[element_lightning] = 20;
    player->known_resist_levels[element_fire] = 19;
    player->known_resist_levels[element_cold] = 24;
    player->known_resist_levels[element_poison] = 35;
    player->known_resist_levels[element_disenchantment] = 21;
    // 60 lies below the top value of 68, so the WIS row prints 18/50 as the actual value and 18/42
    // in yellow as the current one.
    player->stat_in_use[stat_wis] = 60;
    player->stat_bonus[stat_str] = -2;
    const std::string dump = sheet(30, 1);
    // Dark dots read as blanks.
    // Slot e is occupied, f..l empty.
    std::string empty_cells(8, ' '), dark(8, 'd'), slate(8, 's');
    empty_cells[0] = '.';
    dark[0] = slate[0] = 'W';
    // The feather fall row draws empty slots in slate, so their dots stay visible, unlike those of
    // the resistance rows.
    const std::string slate_dots(8, '.');
    // Label, the twelve slots, the character's cell, and a percentage.
    const struct {
        int row, column;
        std::string text, colours;
    } rows[] = {
        {0, 6, "abcdefghijkl@            abcdefghijkl@", std::string(38, 'w')},
        {1, 0, " Acid:++.." + empty_cells + ".  60%", "wwwwwwBsWW" + dark + "Wwwwww"},
        {2, 0, " Elec:.+.." + empty_cells + ".   0%", "wwwwwwWsWW" + dark + "Wyyyyy"},
        {3, 0, " Fire:*+.." + empty_cells + "- -30%", "wwwwwwwsWW" + dark + "rrrrrr"},
        {4, 0, " Cold:.+.." + empty_cells + ".  70%", "wwwwwwWsWW" + dark + "WGGGGG"},
        {5, 0, " Pois:...." + empty_cells + "+ 100%", "wwwwwwWWWW" + dark + "BGGGGG"},
        {6, 0, " Fear:...." + empty_cells + ".", "wwwwwwWWWW" + dark + "W"},
        {1, 25, "Blind:...." + empty_cells + ".", "wwwwwwWWWW" + dark + "W"},
        {8, 25, "Disen:...." + empty_cells + ".  25%", "wwwwwwWWWW" + dark + "Wwwwww"},
        {10, 0, "Feath:.+.." + slate_dots + "-", "wwwwwwWwWW" + slate + "r"},
        {17, 0, "Stat Intrnl Rce Cls Oth Actual Currnt     abcdefghijkl@",
         "wwwwwbbbbbbwBBBBBBBBBBBwGGGGGGwyyyyyy" + std::string(18, 'w')},
        {18, 0, "Str:     15", "wwwwwbbbbbb"},
        {18, 20, " -2     15", "BBBwGGGGGG"},
        {18, 42, "3............", "gssssssssssss"},
        {19, 42, ".*..........2", "sGssssssssssG"},
        {20, 24, " 18/50  18/42", "GGGGGGwyyyyyy"},
        {20, 42, "..2.*.......2", "ssrsGsssssssG"},
        {21, 42, "3...s........", "Gsssgssssssss"},
        {22, 42, "...*.........", "sssssssssssss"},
        {23, 42, "............s", "ssssssssssssg"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(text_at(dump, r.row, r.column, r.text.size()), r.text) << r.row << "," << r.column;
        EXPECT_EQ(colours_at(dump, r.row, r.column, r.colours.size()), r.colours) << r.row << "," << r.column;
    }
}

TEST_F(CharacterSheet, TheCompactSheetOfCreation) {
    // The gear is worn, yet the compact sheet prints the character's numbers without it: to-hit
    // stays 10 instead of 14 or 12, and deadliness is 33, from 8 alone, for fighting and shooting
    // alike.
    arm();
    // Kinds 1 and 2 already belong to the weapon and bow of arm(). The amulet is slot e, so its
    // sustained +2 CON is the g-coloured 2 in the fifth cell of row 8.
    equip(slot_amulet, 3, obj1_CON, obj2_SUST_CON, 0, 2);
    p_race_table[player->race_index].flags2 = obj2_SUST_STR;
    small_screen_flag = 1;
    std::string dump = run("", show_birth_sheet, true);
    expect_fields(dump, {
        {3, 25, "abcdefghijkl@", "wwwwwwwwwwwww"},
        {4, 25, "............s", "ssssssssssssg"},
        {8, 25, "....2........", "ssssgssssssss"},
        {14, 1, "       (Fighting)", "wwwwwwwwwwwwwwwww"},
        {14, 26, "       (Shooting)", "wwwwwwwwwwwwwwwww"},
        {15, 1, "Blows/Round           3", "wwwwwwwwwwwwwwwwwBBBBBB"},
        {16, 1, "+ to Skill           10", "wwwwwwwwwwwwwwwwwBBBBBB"},
        {17, 1, "Deadliness (%)       33", "wwwwwwwwwwwwwwwwwBBBBBB"},
        {15, 26, "Shots/Round        1.5", "wwwwwwwwwwwwwwBBBBBBBB"},
        {16, 26, "+ to Skill          10", "wwwwwwwwwwwwwwwwBBBBBB"},
        {17, 26, "Deadliness (%)      33", "wwwwwwwwwwwwwwwwBBBBBB"},
        {21, 26, "AC/+ To AC", "wwwwwwwwww"},
        {21, 41, " 30/  5", "BBBwBBB"},
        {1, 1, "Name    : Hero", "wwwwwwwwwwBBBB"},
        {2, 1, "Sex     : Male", "wwwwwwwwwwBBBB"},
        {1, 27, "Race    : Delver", "wwwwwwwwwwBBBBBB"},
        {2, 27, "Class   : Votary", "wwwwwwwwwwBBBBBB"},
        {4, 0, "STR:        15", "wwwwwwwwGGGGGG"},
        {5, 0, "INT!    18/100", "wwwwwwwwGGGGGG"},
        {11, 1, "Max Hit Points       80", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {12, 1, "Cur Hit Points       80", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {11, 26, "Max SP (Mana)       12", "wwwwwwwwwwwwwwwwGGGGGG"},
        {12, 26, "Cur SP (Mana)       12", "wwwwwwwwwwwwwwwwGGGGGG"},
        {19, 1, "Level                 7", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {20, 1, "Experience          310", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {21, 1, "Max Exp             310", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {19, 26, "Exp to Adv.        210", "wwwwwwwwwwwwwGGGGGGGGG"},
        {20, 26, "Gold              1234", "wwwwwwwwwwwwwGGGGGGGGG"},
    });
}

TEST_F(CharacterSheet, TheCharacterWindowShowsTheFirstPage) {
    // The whole capture is compared, colours included, so the window cannot drift from page 0 in a
    // single field.
    EXPECT_EQ(run("", draw_character_subwindow, true), sheet());
}

}  // namespace

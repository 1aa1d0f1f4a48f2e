// Themed levels from the game's own library and from themed files written here: when a type
// may be built, what the level holds, and what a missing, broken or misshapen file gives.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/themed_levels.h"
#include "foundation/random.h"
#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/kind_allocation.h"
#include "monsters/race_allocation.h"
#include "interface/options.h"
#include "world/generate.h"
#include "world/generation_state.h"
#include "world/level_catalog.h"
#include "world/level_layers.h"
#include "world/library_fixture.h"
#include "world/monster_themes.h"
#include "world/themed_level.h"

namespace {

// Each test may overwrite the themed file in the library, so its text is read before the test and
// written back after it. The helpers start a level at a depth, write a small themed file, and read
// back messages and features.
class ThemedLevels : public LibraryTest {
protected:
    std::string original;

    void SetUp() override {
        original = library->read("edit/themed.txt");
        start(1, 30);
    }
    void TearDown() override {
        // The forced type and any fed random values are global and would steer the next test if
        // they were left set.
        forced_themed_type = 0;
        stop_feeding_random();
        library->write("edit/themed.txt", original);
        // Lowered before the log is released, the reverse of the order in start(), so the flag is
        // up only while there is a log.
        character_ready = 0;
        release_message_log();
        start_catalog_level(1, 1);
    }
    // The catalog's state with a fresh message log.
    static void start(uint32_t seed, int depth) {
        start_catalog_level(seed, depth);
        // Both levels are set to the depth here because some tests call generate_themed_level()
        // directly after this.
        monster_generation_level = generation_level = static_cast<int16_t>(depth);
        allocate_message_log();
        character_ready = 1;
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> texts;
        // Age 0 is the newest message, so counting down gives them oldest first, and front() is
        // the first one shown.
        for (int age = count_logged_messages() - 1; age >= 0; age--) texts.push_back(get_logged_message_text(age));
        return texts;
    }
    // A themed file whose record 6 is the rows.
    void write_record_6(const std::vector<std::string>& rows) {
        // The file holds this one record, so of the themed types only type 6 can be built from it.
        std::string text = "N:6:Test level\n";
        for (const std::string& row : rows) text += "D:" + row + "\n";
        library->write("edit/themed.txt", text);
    }
    static std::vector<std::string> level_rows(char fill, char edge) {
        std::vector<std::string> rows(level_height, std::string(level_width, fill));
        // Only the first and last columns get the edge; the top and bottom rows keep the fill.
        for (std::string& row : rows) row[0] = row[level_width - 1] = edge;
        return rows;
    }
    static int feature(int row, int column) { return cave_feature[layer_index(row, column)]; }
};

// Type t is marked as seen by bit t - 1. For type 6 that is 1u << 5, which stops it, while 1u << 4
// marks type 5 and does not.
TEST_F(ThemedLevels, OnlyFromDepth20OffQuestDepthsAndEachTypeOnce) {
    struct when_case {
        int type, depth;
        uint32_t seen;
        bool built;
    };
    const when_case cases[] = {{6, 19, 0, false}, {6, 20, 0, true},   {6, 99, 0, false},  // a quest depth
                               {6, 30, 1u << 5, false}, {6, 30, 1u << 4, true}, {4, 59, 0, false},
                               {4, 60, 0, true},  {5, 46, 0, false}, {1, 35, 0, true}};
    for (const when_case& c : cases) {
        start(2, c.depth);
        player->themed_levels_seen = c.seen;
        // Forcing a type only replaces the draw. The checks on depth and on types already seen
        // still apply, as the refused cases show.
        forced_themed_type = c.type;
        EXPECT_EQ(generate_themed_level(), c.built) << c.type << " at " << c.depth;
        EXPECT_EQ(player->themed_level_now, c.built ? c.type : 0);
        EXPECT_EQ(player->themed_levels_seen, c.seen | (c.built ? 1u << (c.type - 1) : 0));
    }
    // Forty draws of types the depth does not suit give nothing.
    forced_themed_type = 0;
    start(2, 20);
    // A roll of 0 is type 1, which depth 20 refuses every time. That no fed value is left
    // afterwards shows that all forty draws were made.
    std::vector<int64_t> rolls(40, 0);  // type 1, from depth 35
    feed_random_values(rolls.data(), 40);
    EXPECT_FALSE(generate_themed_level());
    EXPECT_EQ(fed_random_values_left(), 0);
    // Succeeding here shows that the fortieth draw still counts, after thirty-nine refused ones.
    rolls[39] = 5;  // the last draw is type 6
    feed_random_values(rolls.data(), 40);
    EXPECT_TRUE(generate_themed_level());
    EXPECT_EQ(player->themed_level_now, 6);
}

TEST_F(ThemedLevels, ARefusedTryGivesItsTypeBack) {
    // An empty themed level is dull: auto_scum refuses it a hundred times, then takes it.
    std::vector<std::string> rows = level_rows('%', '%');
    // Carves a pocket of 3 by 3 grids out of solid rock, with a column of up staircases in its
    // middle, and nothing else.
    for (int row = 20; row <= 24; row++) rows[row].replace(50, 5, row == 20 || row == 24 ? "%%%%%" : "%.<.%");
    write_record_6(rows);
    start(1, 80);
    options->option_values[opt_auto_scum] = 1;
    forced_themed_type = 6;
    // A type marked as seen cannot be built again. If a refused try kept its mark, the second try
    // could not be type 6 and the level accepted in the end would be an ordinary one.
    generate_new_level();
    EXPECT_EQ(level_generation.refused_tries, 100);
    EXPECT_EQ(level_generation.boring, 100);
    EXPECT_EQ(player->themed_level_now, 6);
    EXPECT_EQ(player->themed_levels_seen, 1u << 5);
}

TEST_F(ThemedLevels, EachTypeIsItsTemplateAloneWithItsTheme) {
    // One depth for each type, in order, deep enough for that type to be allowed.
    const int depths[themed_type_count] = {40, 50, 40, 70, 30, 50};
    for (int type = 1; type <= themed_type_count; type++) {
        start(static_cast<uint32_t>(type), depths[type - 1]);
        forced_themed_type = type;
        generate_new_level();
        ASSERT_EQ(player->themed_level_now, type);
        EXPECT_EQ(level_generation.room_count, 0) << type;
        EXPECT_EQ(messages().front(), "Please wait.  This may take a little while.") << type;
        // The template is loaded again after generation to have something to compare the level
        // with, grid by grid.
        ASSERT_EQ(load_themed_level_text(type), 0);
        const vault* record = static_cast<const vault*>(get_data_record(themed_level_header, type));
        // The record holds an offset into the header's texts. The string copies the characters, so
        // they outlast the free on the next line.
        const std::string text = themed_level_header->texts + record->text;
        free_themed_level_text();
        // The template is one run of characters without line breaks, so this size is what makes
        // the index row * level_width + column valid below.
        ASSERT_EQ(text.size(), static_cast<size_t>(level_grid_count));
        bool first_up = true;
        int themed = 0, fitting = 0;
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                const char symbol = text[row * level_width + column];
                const int f = feature(row, column);
                const std::string where = std::to_string(type) + " at " + std::to_string(row) + "," + std::to_string(column);
                // The outermost grids are permanent rock whatever the template has there, so their
                // symbols are not compared.
                if (!grid_fully_inside(row, column)) {
                    EXPECT_EQ(f, feat_solid_permanent) << where;
                    continue;
                }
                switch (symbol) {
                    case '%': EXPECT_EQ(f, feat_solid_permanent) << where; break;
                    case '#': EXPECT_EQ(f, feat_inner_granite) << where; break;
                    case ' ': EXPECT_EQ(f, feat_granite) << where; break;
                    case 'X': EXPECT_EQ(f, feat_inner_permanent) << where; break;
                    case ':': EXPECT_EQ(f, feat_rubble) << where; break;
                    case '<':
                        EXPECT_EQ(f, feat_up_staircase) << where;
                        // The player starts on the first '<' in reading order; later ones are only
                        // checked as staircases.
                        if (first_up) {
                            EXPECT_EQ(player->grid_row, row);
                            EXPECT_EQ(player->grid_column, column);
                        }
                        first_up = false;
                        break;
                    default: break;
                }
                EXPECT_FALSE(cave_flags[pack_grid(row, column)] & (grid_vault | grid_glowing)) << where;
                if (f == feat_magma || f == feat_quartz) ADD_FAILURE() << "a vein at " << where;
                const int16_t m = cave_monster_index[layer_index(row, column)];
                // Grids without a monster, or with the player, are passed over. So are letters in
                // the template, so those monsters do not count towards the theme.
                if (m <= 0 || std::isalpha(static_cast<unsigned char>(symbol))) continue;
                const monster_race& race = monster_race_table[monster_list[m].race];
                themed++;
                bool fits = true;
                switch (type) {
                    case 1: fits = is_elemental_race(monster_list[m].race); break;
                    case 2: fits = std::strchr("dD", race.default_char); break;
                    case 3: fits = race.flags3 & mon3_ANIMAL; break;
                    case 4: fits = race.flags3 & mon3_DEMON; break;
                    case 5: fits = std::strchr("oOPT", race.default_char); break;
                    // Type 6 has no test of its own here, so all its monsters count as fitting.
                    default: break;
                }
                fitting += fits;
            }
        }
        EXPECT_FALSE(first_up) << type;
        EXPECT_GT(themed, 10) << type;
        // Escorts follow their leader's symbol, not the theme: nearly all fit.
        EXPECT_GT(fitting * 10, themed * (type == 2 || type == 5 ? 10 : 9) - 1) << type;
        // The restriction on races must be lifted after the level is made, or it would also limit
        // monsters created later.
        EXPECT_EQ(race_restriction_hook, nullptr);
    }
}

// A themed file that cannot be used must not stop generation: the level comes out ordinary, no
// type is marked as seen, and a file that is present but unusable is reported in four messages.
TEST_F(ThemedLevels, AMissingOrBrokenFileGivesAnOrdinaryLevel) {
    struct file_case {
        const char* what;
        bool write;
        std::string text;
        size_t messages;  // besides any others
    };
    const file_case cases[] = {{"missing", false, "", 0},
                               {"broken", true, "V:1.1.0\n", 4},
                               {"without the record", true, "N:2:Other\nD:%%\n", 4}};
    for (const file_case& c : cases) {
        start(3, 30);
        if (c.write) {
            library->write("edit/themed.txt", c.text);
        } else {
            std::remove(library->path("edit/themed.txt").c_str());
        }
        // Type 6 is allowed at depth 30, so only the state of the file can keep it from being
        // built.
        forced_themed_type = 6;
        generate_new_level();
        EXPECT_TRUE(level_ready) << c.what;
        EXPECT_EQ(player->themed_level_now, 0) << c.what;
        EXPECT_EQ(player->themed_levels_seen, 0u) << c.what;
        EXPECT_GT(level_generation.room_count + monster_list_end, 1) << c.what;
        const std::vector<std::string> shown = messages();
        int errors = 0;
        // Counts the messages that begin with one of the error prefixes; rfind with position 0
        // matches only at the start. Other messages of the level are left out.
        for (const std::string& text : shown)
            errors += text.rfind("Non-critical error", 0) == 0 || text.rfind("Error ", 0) == 0 ||
                      text.rfind("Record ", 0) == 0 || text.rfind("Parsing ", 0) == 0;
        EXPECT_EQ(static_cast<size_t>(errors), c.messages) << c.what;
        // The next case must start from the library's own file.
        library->write("edit/themed.txt", original);
    }
}

TEST_F(ThemedLevels, TemplatesOfTheWrongSizeAreRefusedAndOthersAreClosedAndCleared) {
    // One row short, or one column: an ordinary level.
    for (int cut : {0, 1}) {
        std::vector<std::string> rows = level_rows('.', '%');
        // The first pass takes one character off row 10, the second drops the last row. Both leave
        // the template too small.
        if (cut) {
            rows.pop_back();
        } else {
            rows[10].pop_back();
        }
        write_record_6(rows);
        start(4, 30);
        forced_themed_type = 6;
        EXPECT_FALSE(generate_themed_level()) << cut;
        EXPECT_EQ(player->themed_level_now, 0);
    }
    // Spaces keep granite, not what the last try left; an open rim is closed by the border;
    // without '<' the player starts on floor.
    std::vector<std::string> rows(level_height, std::string(level_width, ' '));
    for (std::string& row : rows) row[0] = row[level_width - 1] = '.';
    rows[0] = rows[level_height - 1] = std::string(level_width, '.');
    for (int row = 20; row <= 24; row++) rows[row].replace(50, 5, row == 20 || row == 24 ? "%%%%%" : "%...%");
    write_record_6(rows);
    start(4, 30);
    // Set after start(), so the themed builder itself has to clear these two columns back to
    // granite.
    for (int row = 1; row < level_height - 1; row++) {
        set_grid_feature(row, 100, feat_down_staircase);
        set_grid_feature(row, 101, feat_closed_door);
    }
    forced_themed_type = 6;
    ASSERT_TRUE(generate_themed_level());
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            const int f = feature(row, column);
            if (!grid_fully_inside(row, column)) {
                EXPECT_EQ(f, feat_solid_permanent) << row << "," << column;
            } else if (row >= 20 && row <= 24 && column >= 50 && column <= 54) {
                // The template's 5 by 5 block keeps its permanent walls around 3 by 3 grids of
                // floor.
                EXPECT_EQ(f, row == 20 || row == 24 || column == 50 || column == 54 ? feat_solid_permanent : feat_floor);
            } else {
                EXPECT_EQ(f, feat_granite) << row << "," << column;
            }
        }
    }
    // Those nine grids are the only floor inside the border, so the player has to be on one of
    // them.
    EXPECT_TRUE(player->grid_row >= 21 && player->grid_row <= 23 && player->grid_column >= 51 &&
                player->grid_column <= 53);
}

}  // namespace

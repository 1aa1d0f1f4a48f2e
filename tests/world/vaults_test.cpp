// Templates drawn on a granite level of the game's own library: terrain, contents and lettered
// monsters symbol by symbol, the themed levels' monster themes, and the rooms of types 7-9
// chosen from a small table of templates made here.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/race_allocation.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/chambers.h"
#include "world/generate.h"
#include "world/generation_state.h"
#include "world/level_catalog.h"
#include "world/library_fixture.h"
#include "world/level_layers.h"
#include "world/monster_themes.h"
#include "world/room_space.h"
#include "world/rooms.h"
#include "world/vaults.h"

namespace {

// A template of the fixture's own table.
struct fixture_template {
    // Plain ints so that the tables can be written in braces; use_templates narrows each to a
    // byte, so values must lie between 0 and 255.
    int type, rating, min_level, max_level;
    // At least one row, each as long as the first: the width is taken from rows[0] alone, and the
    // rows are later joined without separators.
    std::vector<std::string> rows;
};

// Tests of drawing and choosing room templates. Each test works on global game state, so it begins
// with a restart to a given seed and depth, and TearDown puts back what a test may have replaced:
// the library's template table, the fed random values and the options. The static helpers only
// read or draw on the current level.
class Vaults : public LibraryTest {
protected:
    // Null as long as the library's own table is in place, so it also tells TearDown whether there
    // is anything to put back.
    vault* saved_table = nullptr;
    uint16_t saved_count = 0;
    char* saved_texts = nullptr;
    uint32_t saved_text_size = 0;
    // Storage behind vault_table and the text header once use_templates has run. The globals point
    // straight into these two members, so they must not be resized outside it.
    std::vector<vault> table;
    std::string texts;

    void SetUp() override { restart(1, 30); }
    void TearDown() override {
        finish_level_build();
        stop_feeding_random();
        // The globals go back to the library's table here, before the members are destroyed, so
        // that no pointer into freed storage outlives the test.
        if (saved_table) {
            vault_table = saved_table;
            limits->vault_count = saved_count;
            data_file_headers[data_vault].texts = saved_texts;
            data_file_headers[data_vault].text_size = saved_text_size;
        }
        reset_option_record();
        start_catalog_level(1, 1);
    }

    // Puts the templates in place of the library's.
    void use_templates(const std::vector<fixture_template>& templates) {
        // Saved on the first call only. A second call in the same test would otherwise save the
        // fixture's own table as if it were the library's.
        if (!saved_table) {
            saved_table = vault_table;
            saved_count = limits->vault_count;
            saved_texts = data_file_headers[data_vault].texts;
            saved_text_size = data_file_headers[data_vault].text_size;
        }
        // Record 0 stays blank and the templates start at 1, so the count set below includes the
        // blank one: six templates make a table of seven.
        table.assign(templates.size() + 1, vault{});
        // Offset 0 holds an empty string for the blank record. The first template's text therefore
        // starts at offset 1; if it is 3 by 7, its 21 symbols and terminator put the next one at
        // 23.
        texts.assign(1, '\0');
        for (size_t i = 0; i < templates.size(); i++) {
            const fixture_template& t = templates[i];
            vault& v = table[i + 1];
            v.type = static_cast<uint8_t>(t.type);
            v.rating = static_cast<uint8_t>(t.rating);
            v.min_level = static_cast<uint8_t>(t.min_level);
            v.max_level = static_cast<uint8_t>(t.max_level);
            v.height = static_cast<uint8_t>(t.rows.size());
            v.width = static_cast<uint8_t>(t.rows[0].size());
            v.text = static_cast<uint32_t>(texts.size());
            for (const std::string& row : t.rows) texts += row;
            texts.push_back('\0');
        }
        // The addresses are taken only after the last append, since growing texts may move its
        // buffer.
        vault_table = table.data();
        limits->vault_count = static_cast<uint16_t>(table.size());
        data_file_headers[data_vault].texts = texts.data();
        data_file_headers[data_vault].text_size = static_cast<uint32_t>(texts.size());
    }

    static std::string joined(const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& row : rows) text += row;
        return text;
    }
    // Draws the rows centred on (cy, cx) outside a themed level.
    static bool draw(int cy, int cx, const std::vector<std::string>& rows, bool lit, bool vault, int type) {
        // The rows run on without a break, so the builder can cut the text into rows only by the
        // height and width passed with it.
        const std::string text = joined(rows);
        return build_from_vault_text(cy, cx, static_cast<int>(rows.size()), static_cast<int>(rows[0].size()),
                                     text.c_str(), lit, vault, type);
    }

    static int feature(int row, int column) { return cave_feature[layer_index(row, column)]; }
    // Flags are indexed with pack_grid, while features, objects and monsters use layer_index; the
    // two indexes are not interchangeable.
    static uint8_t flags(int row, int column) { return cave_flags[pack_grid(row, column)]; }
    static const object* object_on(int row, int column) {
        const int16_t index = cave_object_index[layer_index(row, column)];
        // Zero and negative indexes both give null, so only a real list entry is handed out.
        return index > 0 ? &object_list[index] : nullptr;
    }
    static const monster* monster_on(int row, int column) {
        const int16_t index = cave_monster_index[layer_index(row, column)];
        return index > 0 ? &monster_list[index] : nullptr;
    }
    static int live_monsters() {
        int count = 0;
        // Counting starts at 1 and passes over records whose race is 0, which hold no monster.
        for (int m = 1; m < monster_list_end; m++) count += monster_list[m].race != 0;
        return count;
    }
    // Features followed by flags, so one comparison catches a change in either. Objects and
    // monsters are not part of it.
    static std::vector<uint8_t> level_bytes() {
        std::vector<uint8_t> bytes(cave_feature, cave_feature + level_grid_count);
        bytes.insert(bytes.end(), cave_flags, cave_flags + flag_grid_count);
        return bytes;
    }
};

TEST_F(Vaults, TerrainSymbolsMakeTheirFeaturesAndSpacesKeepTheGranite) {
    // '{' and a byte past ASCII are no symbols of the tables: floor.
    const std::vector<std::string> rows = {"%#&^*+:", ";<>@Xx.", "%.{ ~\xe9%"};
    // The last two fields are what '%' and '>' turn into, the two symbols whose feature differs
    // between the cases.
    struct terrain_case {
        int themed, depth;
        bool lit, vault;
        int wall, down;
    };
    const terrain_case cases[] = {
        {0, 10, true, false, feat_outer_granite, feat_down_staircase},
        {0, 99, false, true, feat_outer_granite, feat_floor},  // a quest depth
        {0, 127, false, true, feat_outer_granite, feat_floor},
        {6, 30, false, false, feat_solid_permanent, feat_down_staircase},
    };
    for (const terrain_case& c : cases) {
        restart(7, c.depth);
        player->themed_level_now = static_cast<uint8_t>(c.themed);
        // The corner of the drawn template. A 3 by 7 template centred on (21, 53) starts at (20,
        // 50), because 3 / 2 is 1 and 7 / 2 is 3; both ways of placing it thus cover the same
        // grids.
        const int top = 20, left = 50;
        // Centred outside a themed level, from the corner on one.
        const int row = c.themed ? top : top + 1, column = c.themed ? left : left + 3;
        ASSERT_TRUE(draw(row, column, rows, c.lit, c.vault, c.themed ? 0 : room_lesser_vault)) << c.depth;
        // Laid out like the template, one entry a symbol. The negative entries mark symbols that
        // can turn out in more than one way: -1 for '&' and -2 for '*', which may be either kind
        // of vein with treasure.
        const int expected[3][7] = {
            {c.wall, feat_inner_granite, -1, feat_hidden_trap, -2, feat_secret_door, feat_rubble},
            {feat_tree, feat_up_staircase, c.down, feat_lava, feat_inner_permanent, feat_water, feat_floor},
            {c.wall, feat_floor, feat_floor, feat_granite, feat_floor, feat_floor, c.wall},
        };
        for (int y = 0; y < 3; y++) {
            for (int x = 0; x < 7; x++) {
                const int r = top + y, col = left + x, f = feature(r, col);
                const std::string where = std::to_string(c.depth) + " " + rows[y][x];
                if (expected[y][x] == -1) {
                    // An object one time in two, else a hidden trap.
                    EXPECT_TRUE((f == feat_floor && object_on(r, col)) || f == feat_hidden_trap) << where;
                } else if (expected[y][x] == -2) {
                    EXPECT_TRUE(f == feat_magma_treasure || f == feat_quartz_treasure) << where;
                } else {
                    EXPECT_EQ(f, expected[y][x]) << where;
                }
                // A space leaves its grid out of the room: no room, vault or light flag, whatever
                // the case asks for.
                const bool space = rows[y][x] == ' ';
                EXPECT_EQ((flags(r, col) & grid_room) != 0, !space) << where;
                EXPECT_EQ((flags(r, col) & grid_vault) != 0, !space && c.vault) << where;
                EXPECT_EQ((flags(r, col) & grid_glowing) != 0, !space && c.lit) << where;
                // Only a room among the random levels keeps random monsters out, spaces too.
                EXPECT_EQ((flags(r, col) & grid_temporary) != 0, !c.themed) << where;
            }
        }
        // The grid just above the corner must carry neither mark, so the marking stops at the
        // template's edge.
        EXPECT_FALSE(flags(top - 1, left) & (grid_room | grid_temporary));
        if (c.themed) {
            // The '<' is the second symbol of the second row, which makes (21, 51) the player's
            // starting grid.
            EXPECT_EQ(player->grid_row, top + 1);
            EXPECT_EQ(player->grid_column, left + 1);
        } else {
            EXPECT_EQ(cave_monster_index[layer_index(top + 1, left + 1)], 0);
        }
    }
    // A themed template without an up staircase starts the player on its floor.
    restart(8, 30);
    player->themed_level_now = 6;
    ASSERT_TRUE(draw(30, 90, {"%%%%%", "%...%", "%%%%%"}, false, false, 0));
    // Here (30, 90) is the corner, so the three floor grids lie in row 31 at columns 91 to 93. Any
    // of them will do.
    EXPECT_EQ(player->grid_row, 31);
    EXPECT_TRUE(player->grid_column >= 91 && player->grid_column <= 93);
}

TEST_F(Vaults, TemplatesThatCannotBeDrawnDrawNothing) {
    // Twelve symbols, just right for 3 rows of 4; the cases below vary the size or the place
    // around it.
    const std::string text = "%%%%....%%%%";
    struct bad_case {
        int row, column, height, width;
        const char* text;
    };
    // The cases at the far edges follow from the centring: a width of 4 about column 197 covers
    // 195 to 198, and a height of 3 about row 65 covers 64 to 66, each reaching one past the
    // level.
    const bad_case cases[] = {
        {30, 90, 4, 4, "%%%%....%%%"},  // one short of its size
        {30, 90, 0, 4, text.c_str()},   {30, 90, 3, 0, text.c_str()},
        {0, 90, 3, 4, text.c_str()},   // the top row would be -1
        {30, 197, 3, 4, text.c_str()}, {65, 90, 3, 4, text.c_str()}, {30, 90, 3, 4, nullptr},
    };
    for (const bad_case& c : cases) {
        restart(3, 30);
        const std::vector<uint8_t> before = level_bytes();
        // A refused template must not use up a single roll either, or the rest of the level would
        // come out differently for the same seed. The whole state is compared byte by byte.
        const random_state_record rolls = random_state;
        EXPECT_FALSE(build_from_vault_text(c.row, c.column, c.height, c.width, c.text, true, true, room_greater_vault))
            << c.row << "," << c.column << " " << c.height << "x" << c.width;
        EXPECT_EQ(level_bytes(), before);
        EXPECT_EQ(std::memcmp(&rolls, &random_state, sizeof rolls), 0);
    }
    // A row at the very edge of the level still fits.
    restart(3, 30);
    // Three rows centred on row 1 put the top row at 0, the first row of the level.
    EXPECT_TRUE(build_from_vault_text(1, 90, 3, 4, text.c_str(), false, false, room_interesting));
}

TEST_F(Vaults, AFullObjectListLeavesTheTemplateWithoutItsObjects) {
    // Marks each slot as used and moves the end of the list to its limit, so that no object can be
    // made.
    for (int i = 1; i < limits->level_object_max; i++) object_list[i].kind = 1;
    object_max = static_cast<int16_t>(limits->level_object_max);
    // Running out of objects is no failure: the terrain is drawn and the call still succeeds.
    // Eight symbols centred on column 90 cover columns 86 to 93, and row 30 is the middle one.
    EXPECT_TRUE(draw(30, 90, {"%%%%%%%%", "%!!33$$%", "%%%%%%%%"}, false, true, room_lesser_vault));
    for (int column = 86; column <= 93; column++) EXPECT_EQ(object_on(30, column), nullptr) << column;
    EXPECT_EQ(feature(30, 87), feat_floor);
    // The made-up entries lie on no grid, so they are dropped before the shared list is used
    // again.
    reset_object_list();
}

TEST_F(Vaults, ContentSymbolsRollTheirClassLevelAndQuality) {
    // For one symbol, the random values it is to be given, in the order it draws them, and the
    // contents it must then plan, also in order.
    struct plan_case {
        char symbol;
        std::vector<int64_t> rolls;
        std::vector<vault_content> contents;
    };
    // A tval of 0 stands for an object of no particular class, as the numbered symbols ask for.
    auto object = [](int tval, int level, bool good, bool great = false) {
        return vault_content{content_object, static_cast<uint8_t>(tval), static_cast<int8_t>(level), good, great};
    };
    auto monster = [](int level) { return vault_content{content_monster, 0, static_cast<int8_t>(level), false, false}; };
    const vault_content gold{content_gold, 0, 0, false, false}, trap{content_trap, 0, 0, false, false};
    // Where a symbol draws two rolls, the first usually picks the class and the second the
    // quality: '-' with 1 then 0 is a good rod. For '1' the first roll picks monster, object or
    // trap, and only the object draws again. For '4' the rolls are independent, 0 on the first
    // giving a monster and 0 on the second an object, so 1 and 1 leave the grid empty.
    const plan_case cases[] = {
        {'!', {0}, {object(tval_potion, 3, true)}},
        {'!', {3}, {object(tval_potion, 3, false)}},
        {'"', {1}, {object(tval_amulet, 3, false)}},
        {'$', {}, {gold}},
        {',', {}, {object(tval_food, 3, false)}},
        {'-', {0, 1}, {object(tval_wand, 3, false)}},
        {'-', {1, 0}, {object(tval_rod, 3, true)}},
        {'0', {}, {monster(30), object(0, 15, true, true)}},
        {'1', {0}, {monster(0)}},
        {'1', {1}, {monster(0)}},
        {'1', {2, 0}, {object(0, 0, true)}},
        {'1', {2, 7}, {object(0, 0, false)}},
        {'1', {3}, {trap}},
        {'2', {}, {monster(3)}},
        {'3', {}, {object(0, 3, false)}},
        {'4', {0, 0}, {monster(4), object(0, 4, false)}},
        {'4', {1, 0}, {object(0, 4, false)}},
        {'4', {0, 1}, {monster(4)}},
        {'4', {1, 1}, {}},
        {'5', {}, {object(0, 7, false)}},
        {'6', {}, {monster(7)}},
        {'7', {}, {object(0, 15, false)}},
        {'8', {}, {monster(20)}},
        {'9', {}, {monster(15), object(0, 5, true)}},
        {'=', {0}, {object(tval_ring, 3, true)}},
        {'?', {2}, {object(tval_scroll, 3, false)}},
        {']', {0, 8}, {object(tval_dragon_armour, 3, true)}},  // one time in three of nine kinds
        {']', {1, 0}, {object(tval_boots, 3, true)}},         // else of eight
        {']', {2, 7}, {object(tval_hard_armour, 3, true)}},
        {']', {0, 4}, {object(tval_shield, 3, true)}},
        {'_', {0}, {object(tval_staff, 3, true)}},
        {'|', {0}, {object(tval_sword, 3, true)}},
        {'|', {1}, {object(tval_polearm, 3, true)}},
        {'|', {2}, {object(tval_hafted, 3, true)}},
        {'~', {}, {object(tval_chest, 5, false)}},
        {'.', {}, {}}, {'#', {}, {}}, {'x', {}, {}}, {'X', {}, {}}, {'o', {}, {}}, {'{', {}, {}},
    };
    for (const plan_case& c : cases) {
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        vault_content out[vault_content_max]{};
        const int n = plan_vault_contents(c.symbol, out);
        // No value may be left over: the symbol has to draw as many rolls as listed, not merely
        // reach the right result.
        EXPECT_EQ(fed_random_values_left(), 0) << c.symbol;
        stop_feeding_random();
        // Fatal on a mismatch, because the loop below indexes the expected contents up to n.
        ASSERT_EQ(n, static_cast<int>(c.contents.size())) << c.symbol;
        for (int i = 0; i < n; i++) {
            const vault_content& want = c.contents[i];
            EXPECT_EQ(out[i].kind, want.kind) << c.symbol << " " << i;
            EXPECT_EQ(out[i].tval, want.tval) << c.symbol << " " << i;
            EXPECT_EQ(out[i].level, want.level) << c.symbol << " " << i;
            EXPECT_EQ(out[i].good, want.good) << c.symbol << " " << i;
            EXPECT_EQ(out[i].great, want.great) << c.symbol << " " << i;
        }
    }
}

TEST_F(Vaults, ObjectsOfAClassAreMadeOfItAndTheLevelsComeBack) {
    // The symbols and the class pairs below stand in the same order. A pair is the lowest and
    // highest tval allowed, and a second value of 0 means that only the first will do.
    const std::string symbols = "!\"=?_-,~]|$";
    const uint8_t classes[][2] = {{tval_potion, 0}, {tval_amulet, 0}, {tval_ring, 0},  {tval_scroll, 0},
                                  {tval_staff, 0},  {tval_wand, tval_rod}, {tval_food, 0}, {tval_chest, 0},
                                  {tval_boots, tval_dragon_armour}, {tval_hafted, tval_sword}, {tval_gold, 0}};
    int made = 0;
    for (uint32_t seed = 1; seed <= 6; seed++) {
        restart(seed, 40);
        ASSERT_TRUE(draw(30, 90, {symbols}, false, true, room_greater_vault));
        for (size_t i = 0; i < symbols.size(); i++) {
            const object* obj = object_on(30, static_cast<int>(90 - symbols.size() / 2 + i));
            // An object may fail to appear on its grid. That is tolerated here and limited by the
            // total at the end.
            if (!obj) continue;
            made++;
            const uint8_t low = classes[i][0], high = classes[i][1] ? classes[i][1] : low;
            EXPECT_TRUE(obj->tval >= low && obj->tval <= high) << symbols[i] << " made " << int(obj->tval);
        }
        // These are shared globals. If the last symbol's level, class or race restriction stayed
        // in them, whatever is generated next on the level would inherit it.
        EXPECT_EQ(generation_level, 40);
        EXPECT_EQ(monster_generation_level, 40);
        EXPECT_EQ(required_tval, 0);
        EXPECT_EQ(race_restriction_hook, nullptr);
    }
    // Six seeds of eleven symbols give 66 chances, so a few failures are allowed but not a class
    // that keeps failing.
    EXPECT_GT(made, 50);
}

TEST_F(Vaults, LettersPlaceRacesOfTheirSymbolAwakeAndAlone) {
    // Seventeen symbols, so the row starts 8 columns left of its centre. The closing 'x' and 'X'
    // are letters too, but stand for terrain and must not be taken for monsters.
    const std::string row = "oooo.AAAA.pppp.xX";
    int placed = 0;
    for (uint32_t seed = 1; seed <= 5; seed++) {
        restart(seed, 40);
        ASSERT_TRUE(draw(30, 90, {row}, false, true, room_lesser_vault));
        const int left = 90 - static_cast<int>(row.size()) / 2;
        int here = 0;
        for (size_t i = 0; i < row.size(); i++) {
            const monster* mon = monster_on(30, left + static_cast<int>(i));
            if (!mon) continue;
            here++;
            EXPECT_EQ(monster_race_table[mon->race].default_char, row[i]) << seed << " at " << i;
            EXPECT_EQ(mon->sleep_counter, 0) << seed << " at " << i;
        }
        // 'A' names no race; nothing else came along.
        EXPECT_EQ(live_monsters(), here) << seed;
        EXPECT_EQ(feature(30, left + 15), feat_water);
        EXPECT_EQ(feature(30, left + 16), feat_inner_permanent);
        EXPECT_EQ(race_restriction_hook, nullptr);
        placed += here;
    }
    // Five seeds with four 'o' and four 'p' each allow 40 monsters at most.
    EXPECT_GT(placed, 30);
    // Only the first 29 letters are kept: the thirtieth, an orc, places nothing.
    const std::string many = "BCDEFGHIJKLMOPQRSTUVWYZabcdefo";
    ASSERT_EQ(many.size(), 30u);
    int first = 0;
    for (uint32_t seed = 1; seed <= 3; seed++) {
        restart(seed, 60);
        ASSERT_TRUE(draw(30, 90, {many}, false, true, room_greater_vault));
        const int left = 90 - static_cast<int>(many.size()) / 2;
        for (int i = 0; i < 29; i++) first += monster_on(30, left + i) != nullptr;
        EXPECT_EQ(monster_on(30, left + 29), nullptr) << seed;
    }
    // Out of 87 grids over the three seeds. The bound is loose because a letter may find no race
    // to place.
    EXPECT_GT(first, 40);
}

TEST_F(Vaults, ThemedLevelsThemeTheirTemplatesMonsters) {
    // What a themed level of the given type must leave in the theme state: whether a race
    // restriction is hooked, which display symbols it allows and which flags it demands.
    struct theme_case {
        int type;
        bool hooked;
        const char* symbols;
        uint32_t flag_mask;
    };
    const theme_case cases[] = {{1, true, "", 0},
                                {2, true, "dD", 0},
                                {3, true, "", mon3_ANIMAL},
                                {4, true, "", mon3_DEMON},
                                {5, true, "oOPT", 0},
                                {6, false, "", 0}};
    for (const theme_case& c : cases) {
        restart(2, 50);
        player->themed_level_now = static_cast<uint8_t>(c.type);
        // Called on its own so that the theme can be read before the template is drawn; by the end
        // of the drawing the hook is clear again, as the last check shows.
        prepare_vault_monsters();
        EXPECT_EQ(race_restriction_hook != nullptr, c.hooked) << c.type;
        EXPECT_STREQ(monster_theme_state.symbols, c.symbols) << c.type;
        EXPECT_EQ(monster_theme_state.flag_mask, c.flag_mask) << c.type;
        EXPECT_EQ(monster_theme_state.breath_mask, 0u) << c.type;
        EXPECT_EQ(monster_theme_state.colours[0], 0) << c.type;
        EXPECT_TRUE(monster_theme_state.uniques_allowed) << c.type;
        // The numbered monsters of the template keep to the theme; walled in, they come alone.
        ASSERT_TRUE(draw(20, 20, {"%%%%%%%%%%%%%", "%2%2%2%8%8%8%", "%%%%%%%%%%%%%", "%6%6%6%6%6%6%", "%%%%%%%%%%%%%"},
                         false, false, 0));
        // The template has twelve numbered grids, six in each of its two open rows, and more than
        // half of them must be filled.
        EXPECT_GT(live_monsters(), 6) << c.type;
        for (int m = 1; m < monster_list_end; m++) {
            const int race = monster_list[m].race;
            if (!race) continue;
            const monster_race& r = monster_race_table[race];
            // Type 1 has neither symbols nor flags to test against, so its races are put to the
            // predicate itself. Type 6 is unrestricted and gets no check.
            if (c.type == 1) {
                EXPECT_TRUE(is_elemental_race(race)) << race_name(race);
            }
            if (c.symbols[0]) {
                EXPECT_TRUE(std::strchr(c.symbols, r.default_char)) << race_name(race);
            }
            if (c.flag_mask) {
                EXPECT_TRUE(r.flags3 & c.flag_mask) << race_name(race);
            }
        }
        EXPECT_EQ(race_restriction_hook, nullptr);
    }
}

TEST_F(Vaults, EachTypeTakesATemplateOfItsOwnForTheDepth) {
    const std::vector<std::string> small = {"%%%%%%%", "%.....%", "%%%%%%%"};
    const std::vector<std::string> wide = {"%%%%%%%%%", "%.......%", "%.......%", "%%%%%%%%%"};
    const std::vector<std::string> big = {"%%%%%%%%%%%", "%.........%", "%.........%", "%.........%", "%%%%%%%%%%%"};
    const std::vector<std::string> tall = {"%%%", "%.%", "%.%", "%.%", "%.%", "%.%", "%%%"};
    // Each record gives type, rating, lowest and highest depth. The two lesser vaults cover 5 to
    // 10 and 20 to 30, which leaves depths 15 and 31 without one, and their different sizes show
    // which was taken.
    use_templates({{room_interesting, 2, 0, vault_level_unbounded, tall},
                   {room_lesser_vault, 5, 5, 10, small},
                   {room_lesser_vault, 6, 20, 30, wide},
                   {room_greater_vault, 20, 10, vault_level_unbounded, big},
                   {4, 1, 0, vault_level_unbounded, wide},  // a record of no room type
                   {room_greater_vault, 9, 3, 4, std::vector<std::string>(67, "%.%")}});  // taller than the level
    struct choice_case {
        int type, depth, height, width;  // 0 high: none fits
    };
    const choice_case cases[] = {{room_lesser_vault, 7, 3, 7},   {room_lesser_vault, 25, 4, 9},
                                 {room_lesser_vault, 15, 0, 0},  {room_lesser_vault, 31, 0, 0},
                                 {room_greater_vault, 9, 0, 0},  {room_greater_vault, 80, 5, 11},
                                 {room_greater_vault, 3, 0, 0},
                                 {room_interesting, 1, 7, 3},    {room_interesting, 127, 7, 3}};
    for (const choice_case& c : cases) {
        for (uint32_t seed = 1; seed <= 4; seed++) {
            restart(seed, c.depth);
            const random_state_record rolls = random_state;
            const bool built = build_room_of_type(c.type);
            ASSERT_EQ(built, c.height != 0) << c.type << " at " << c.depth;
            if (!built) {
                // No template suits: nothing drawn. The tall one fails its reservation.
                if (c.depth != 3) {
                    EXPECT_EQ(std::memcmp(&rolls, &random_state, sizeof rolls), 0) << "drew from no templates";
                }
                // A failed room must be missing from both the level's record and the builder's own
                // count.
                EXPECT_EQ(level_generation.room_count, 0);
                EXPECT_EQ(level_build_state->room_count, 0);
                continue;
            }
            ASSERT_EQ(level_generation.room_count, 1);
            const built_room& room = level_generation.rooms[0];
            EXPECT_EQ(room.type, c.type);
            // The stored bounds include the walls on both sides, hence the added 1.
            EXPECT_EQ(room.bottom - room.top + 1, c.height);
            EXPECT_EQ(room.right - room.left + 1, c.width);
            // The two lesser vaults are told apart by depth alone: 7 takes the one rated 5, and 25
            // the one rated 6.
            const int rating = c.type == room_interesting ? 2 : c.type == room_greater_vault ? 20 : c.depth < 15 ? 5 : 6;
            EXPECT_EQ(level_rating, rating);
            for (int row = room.top; row <= room.bottom; row++)
                for (int column = room.left; column <= room.right; column++)
                    EXPECT_EQ((flags(row, column) & grid_vault) != 0, c.type != room_interesting);
        }
    }
}

TEST_F(Vaults, VaultsAreDarkAndMakeTheLevelSpecialInterestingRoomsAreLitNearTheTop) {
    const std::vector<std::string> box = {"%%%%%", "%...%", "%%%%%"};
    use_templates({{room_interesting, 1, 0, vault_level_unbounded, box},
                   {room_lesser_vault, 1, 0, vault_level_unbounded, box},
                   {room_greater_vault, 1, 0, vault_level_unbounded, box}});
    // The bounds are inclusive counts over 40 seeds, wide where a roll decides and exact where
    // nothing is left to chance. For 399 in 3601 the expected count is about 4.4, so 1 to 15
    // allows for luck yet still rules out none and all.
    struct light_case {
        int type, depth;
        int lit_low, lit_high, special_low, special_high;  // of 40 rooms
    };
    const light_case cases[] = {
        {room_interesting, 1, 34, 40, 0, 0},    // lit unless the roll is 0 or 1
        {room_interesting, 20, 10, 30, 0, 0},   // lit for rolls of 21-36
        {room_interesting, 36, 0, 0, 0, 0},
        {room_lesser_vault, 50, 0, 0, 40, 40},  // always special this shallow
        {room_lesser_vault, 100, 0, 0, 1, 15},  // 399 in 3601
        {room_greater_vault, 100, 0, 0, 40, 40},
    };
    for (const light_case& c : cases) {
        int lit = 0, special = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            restart(seed, c.depth);
            ASSERT_TRUE(build_room_of_type(c.type)) << c.type;
            const built_room& room = level_generation.rooms[0];
            // One floor grid just inside the wall speaks for the whole room.
            lit += (flags(room.top + 1, room.left + 1) & grid_glowing) != 0;
            special += level_is_special;
        }
        EXPECT_TRUE(lit >= c.lit_low && lit <= c.lit_high) << c.type << " at " << c.depth << ": " << lit;
        EXPECT_TRUE(special >= c.special_low && special <= c.special_high)
            << c.type << " at " << c.depth << ": " << special;
    }
    // With cheat_room the vaults say what they are; interesting rooms say nothing.
    allocate_message_log();
    // Global, like the message log, so both are undone once the loop is over.
    character_ready = 1;
    for (int type : {room_interesting, room_lesser_vault, room_greater_vault}) {
        restart(5, 60);
        options->option_values[opt_auto_more] = 1;
        options->option_values[opt_cheat_room] = 1;
        // Counted after the restart, so that messages from setting up the level do not matter.
        const int before = count_logged_messages();
        ASSERT_TRUE(build_room_of_type(type));
        const char* said = type == room_lesser_vault ? "Lesser Vault" : type == room_greater_vault ? "Greater Vault" : "";
        if (*said) {
            ASSERT_EQ(count_logged_messages(), before + 1) << type;
            // Index 0 is the newest message.
            EXPECT_STREQ(get_logged_message_text(0), said);
        } else {
            EXPECT_EQ(count_logged_messages(), before) << type;
        }
    }
    character_ready = 0;
    release_message_log();
}

TEST_F(Vaults, TheLargestRoomsInCornerAndEdgeBlocksLeaveTheBorderWhole) {
    // The largest template of each type, at a depth its window holds.
    int largest[3] = {0, 0, 0};
    // Index 0 doubles as "none found yet", so the first template of a type is taken whatever its
    // size. Using the type as an offset relies on the three room types having consecutive values.
    for (int i = 0; i < limits->vault_count; i++) {
        const vault& v = vault_table[i];
        if (v.type < room_interesting || v.type > room_greater_vault) continue;
        int& best = largest[v.type - room_interesting];
        if (!best || v.height * v.width > vault_table[best].height * vault_table[best].width) best = i;
    }
    struct free_region {
        // Measured in blocks, not grids: the first row and column, then how many of each.
        int row, column, rows, columns;
    };
    // Each try leaves one corner or edge free; everything else is taken.
    const free_region regions[] = {{0, 0, 4, 9}, {2, 9, 4, 9}, {0, 9, 4, 9}, {2, 0, 4, 9}, {0, 4, 4, 9}, {2, 5, 4, 9}};
    // One counter each for interesting rooms, lesser vaults, greater vaults and chambers.
    int built[4] = {};
    for (uint32_t s = 1; s <= 120; s++) {
        // The region changes with each seed and the kind after every six, so 24 seeds in a row
        // meet all 24 pairs. The 120 seeds try each pair five times and each kind 30 times.
        const free_region& free = regions[s % 6];
        const int kind = static_cast<int>(s / 6 % 4);  // the three template types, then chambers
        // Chambers use no template; the index is only held at 2 to stay within the array.
        const vault& v = vault_table[largest[std::min(kind, 2)]];
        // Depth 60 where the template's window allows it, otherwise the nearer end of the window.
        restart(s, kind < 3 ? std::min<int>(v.max_level, std::max<int>(v.min_level, 60)) : 127);
        // A nonzero block counts as taken, so the 30 written outside the free region leaves the
        // reservation nowhere else to go.
        for (int r = 0; r < block_row_count; r++)
            for (int c = 0; c < block_column_count; c++)
                level_build_state->block_map[r][c] =
                    r >= free.row && r < free.row + free.rows && c >= free.column && c < free.column + free.columns ? 0 : 30;
        bool ok;
        if (kind < 3) {
            int cy, cx;
            // The reservation must come first: it sets cy and cx, and when it fails the short
            // circuit keeps the drawing from reading them unset.
            ok = reserve_room_space(cy, cx, v.height, v.width) &&
                 build_from_vault_text(cy, cx, v.height, v.width, get_record_text(data_vault, v.text), false, kind > 0,
                                       kind + room_interesting);
        } else {
            // Unlit, four blocks high and six wide.
            feed_random_values({44, 0, 2});
            ok = build_chamber_room();
        }
        // A room that finds no place is no error for this seed; the counts at the end make sure
        // that enough were built.
        if (!ok) continue;
        built[kind]++;
        // Drawn after the room. Objects and monsters are checked along with the terrain, since
        // contents could be left on a border grid even where the wall has replaced the room's
        // floor.
        draw_level_border();
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                if (grid_fully_inside(row, column)) continue;
                EXPECT_EQ(feature(row, column), feat_solid_permanent) << s;
                EXPECT_EQ(cave_object_index[layer_index(row, column)], 0) << s;
                EXPECT_EQ(cave_monster_index[layer_index(row, column)], 0) << s;
            }
        }
    }
    // More than 5 of the 30 tries of each kind must have built a room, or the border checks would
    // have had little to look at.
    for (int k = 0; k < 4; k++) EXPECT_GT(built[k], 5) << k;
}

}  // namespace

/*
 * Pins which character and colour a map grid shows for terrain under different light, for objects
 * and piles, for monsters, for the player and under hallucination. A test stages a grid by setting
 * its feature, flags, options and occupants, then compares glyph_at with the expected cell, often
 * beside terrain_glyph_at, which leaves out objects and monsters, and plain_glyph_at, which works
 * from the default looks. The terrain tables run through check_shading, which sets up its inputs
 * afresh for each case. Elsewhere the steps build on one another within a test, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "foundation/colour.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "interface/options.h"
#include "world/grid_appearance.h"
#include "world/map_fixture.h"

namespace {

using Glyphs = MapTest;

// S without R is a grid in view that is not remembered: floor shows in that state, but granite
// stays unknown.
constexpr uint8_t R = grid_remembered, S = grid_seen, G = grid_glowing;

// Options of a case, by letter: s special, b bright, y yellow, g granite lights.
void set_light_options(const char* on) {
    // strchr gives a pointer that turns into true when the letter is present and false when it is
    // not. The four options are thus written on each call, and nothing carries over from the case
    // before: "sb" also switches yellow and granite lights off.
    MapTest::set_option(opt_view_special_lite, std::strchr(on, 's'));
    MapTest::set_option(opt_view_bright_lite, std::strchr(on, 'b'));
    MapTest::set_option(opt_view_yellow_lite, std::strchr(on, 'y'));
    MapTest::set_option(opt_view_granite_lite, std::strchr(on, 'g'));
}

// The specialty stays in slot 0 either way; the count of slots in use, 1 or 0, is what switches it
// on or off. The light radius moves with it, so UNLIGHT goes with carrying no light and its
// absence with a radius of 1.
void give_unlight(bool on) {
    player->learned_specialties[0] = specialty_unlight;
    player->specialties_in_use = on;
    player->light_radius = on ? 0 : 1;
}

// One row of a shading table. The options string uses the letters of set_light_options, and the
// flags are a combination of R, S and G.
struct shading_case {
    const char* what;
    int feature;
    uint8_t flags;
    const char* options;
    bool blind, unlight;
    cell_glyph shown;
};

// Nothing but terrain is on the grid, so glyph_at and terrain_glyph_at must agree. A failure
// prints the case's description and the loop goes on to the next one.
void check_shading(const shading_case* cases, size_t count) {
    for (size_t i = 0; i < count; i++) {
        const shading_case& c = cases[i];
        // The feature goes straight into the layer because set_grid_feature would also change the
        // wall bit among the grid's flags.
        cave_feature[layer_index(10, 10)] = static_cast<uint8_t>(c.feature);
        MapTest::mark(10, 10, c.flags);
        set_light_options(c.options);
        player->timer_blindness = c.blind;
        give_unlight(c.unlight);
        EXPECT_EQ(MapTest::glyph_at(10, 10), c.shown) << c.what;
        EXPECT_EQ(MapTest::terrain_glyph_at(10, 10), c.shown) << c.what;
    }
}

// Open ground follows the special light option: out of sight and dark it turns light dark, glowing
// it stays white, or slate with bright light, and lit by the torch alone it turns yellow if that
// option is on. Blindness and UNLIGHT bring back light dark. Walls follow the granite option
// instead, and out of sight they turn slate only when bright light is on as well. Doors, lava and
// shop entrances keep their own colours.
TEST_F(Glyphs, TerrainTakesItsLightShadesInText) {
    const cell_glyph unknown{colour_white, ' '}, floor{colour_white, '.'}, wall{colour_white, '#'};
    // The rows come in pairs that differ in one input where possible, so a failing row points at
    // the rule it tests. For example, the glowing floor goes from white to slate by adding 'b',
    // and from slate to light dark by adding blindness.
    const shading_case cases[] = {
        {"unknown floor", feat_floor, 0, "sbyg", false, false, unknown},
        {"remembered floor", feat_floor, R, "", false, false, floor},
        {"floor out of sight, dark", feat_floor, R, "s", false, false, {colour_light_dark, '.'}},
        {"floor out of sight, glowing", feat_floor, R | G, "s", false, false, floor},
        {"glowing floor, bright", feat_floor, R | G, "sb", false, false, {colour_slate, '.'}},
        {"glowing floor, blind", feat_floor, R | G, "sb", true, false, {colour_light_dark, '.'}},
        {"torch-lit floor", feat_floor, S, "sy", false, false, {colour_yellow, '.'}},
        {"torch-lit floor, UNLIGHT", feat_floor, S, "sy", false, true, {colour_light_dark, '.'}},
        {"seen glowing floor", feat_floor, S | G, "sy", false, false, floor},
        {"yellow light needs special light", feat_floor, S, "y", false, false, floor},
        {"hidden trap looks like floor", feat_hidden_trap, R, "s", false, false, {colour_light_dark, '.'}},
        {"remembered nothing is floor", feat_nothing, R, "", false, false, floor},
        {"unknown lava", feat_lava, 0, "s", false, false, unknown},
        {"lava by its own look", feat_lava, R, "", false, false, {colour_red, '#'}},
        {"water out of sight", feat_water, R, "s", false, false, {colour_light_dark, '~'}},
        {"glowing water, bright", feat_water, R | G, "sb", false, false, {colour_slate, '~'}},
        {"torch-lit green tree", feat_tree, S, "sy", false, false, {colour_green, '%'}},
        {"seen but never remembered wall", feat_granite, S, "g", false, false, unknown},
        {"remembered wall", feat_granite, R, "", false, false, wall},
        {"wall out of sight keeps its colour", feat_granite, R, "g", false, false, wall},
        {"wall out of sight, bright", feat_granite, R, "gb", false, false, {colour_slate, '#'}},
        {"wall out of sight, blind", feat_granite, R, "g", true, false, {colour_light_dark, '#'}},
        {"seen wall", feat_granite, R | S, "gb", false, false, wall},
        {"bright light needs granite light", feat_granite, R, "b", false, false, wall},
        {"secret door looks like granite", feat_secret_door, R, "gb", false, false, {colour_slate, '#'}},
        {"doors take no shade", feat_closed_door, R, "gb", false, false, {colour_umber, '+'}},
        {"locked door through its mimic", feat_locked_door_first + 2, R, "", false, false, {colour_umber, '+'}},
        {"hidden treasure looks like magma", feat_magma_hidden_treasure, R, "", false, false, {colour_slate, '%'}},
        {"shop entrance", feat_shop_first + 4, R, "gb", false, false, {colour_white, '5'}},
    };
    check_shading(cases, std::size(cases));
}

TEST_F(Glyphs, OnlyWhiteOpenGroundTakesTheTorchColour) {
    // The usual colours are changed round, a slate floor and a white tree, to show that shading
    // depends on the colour a feature is drawn in and not on which feature it is.
    terrain_of(feat_floor).display_attr = colour_slate;
    terrain_of(feat_tree).display_attr = colour_white;
    const shading_case cases[] = {
        {"slate floor out of sight", feat_floor, R, "sb", false, false, {colour_slate, '.'}},
        {"slate floor torch-lit", feat_floor, S, "sy", false, false, {colour_slate, '.'}},
        {"white tree torch-lit", feat_tree, S, "sy", false, false, {colour_yellow, '%'}},
        {"white tree, UNLIGHT", feat_tree, S, "sy", false, true, {colour_light_dark, '%'}},
    };
    check_shading(cases, std::size(cases));
}

// With tiles, shading picks a neighbouring tile and leaves the attribute byte alone. The dark tile
// is one character up, 0x90 to 0x91, and the torch-lit one is two up, 0x92. Walls out of sight go
// dark even without bright light, unlike in text, and water has a dark tile but no torch-lit one.
TEST_F(Glyphs, AShadedTileSetMovesToTheDarkAndTorchLitTiles) {
    graphics_active_flag = 1;
    graphics_mode = 2;
    tile_set_keyword = "new";
    terrain_of(feat_floor).display_attr = 0x81, terrain_of(feat_floor).display_char = 0x90;
    terrain_of(feat_granite).display_attr = 0x82, terrain_of(feat_granite).display_char = 0xA0;
    terrain_of(feat_water).display_attr = 0x83, terrain_of(feat_water).display_char = 0xB0;
    const cell_glyph floor{0x81, 0x90}, dark_floor{0x81, 0x91}, dark_wall{0x82, 0xA1};
    const shading_case cases[] = {
        {"floor out of sight", feat_floor, R, "s", false, false, dark_floor},
        {"glowing floor, bright", feat_floor, R | G, "sb", false, false, dark_floor},
        {"glowing floor", feat_floor, R | G, "s", false, false, floor},
        {"torch-lit floor", feat_floor, S, "sy", false, false, {0x81, 0x92}},
        {"torch-lit floor, UNLIGHT", feat_floor, S, "sy", false, true, floor},
        {"wall out of sight", feat_granite, R, "g", false, false, dark_wall},
        {"wall out of sight, bright", feat_granite, R, "gb", false, false, dark_wall},
        {"wall out of sight, blind", feat_granite, R, "gb", true, false, dark_wall},
        {"water out of sight", feat_water, R, "s", false, false, {0x83, 0xB1}},
        {"a water tile is never white", feat_water, S, "sy", false, false, {0x83, 0xB0}},
    };
    check_shading(cases, std::size(cases));

    // In this set the torch-lit tile lies one below the base, 0x90 to 0x8F, while the dark tile is
    // still one above.
    graphics_mode = 3;
    tile_set_keyword = "tessellis";
    const shading_case big_set[] = {
        {"32x32 torch-lit floor", feat_floor, S, "sy", false, false, {0x81, 0x8F}},
        {"32x32 dark floor", feat_floor, R, "s", false, false, dark_floor},
    };
    check_shading(big_set, std::size(big_set));

    // The old set has no shaded tiles, and a tile colour is not white.
    tile_set_keyword = "old";
    // graphics_mode is still 3 here, so the changed keyword alone accounts for the missing shades.
    const shading_case old_set[] = {
        {"old set floor out of sight", feat_floor, R, "sb", false, false, floor},
        {"old set wall out of sight", feat_granite, R, "g", false, false, {0x82, 0xA0}},
    };
    check_shading(old_set, std::size(old_set));
}

// The steps add to one pile, with each new object landing on top. The first sword is unmarked and
// must not count, either as the object shown or towards the two that make a pile.
TEST_F(Glyphs, ThePileShowsItsTopMarkedObject) {
    mark(10, 10, R);
    const cell_glyph floor{colour_white, '.'}, sword{colour_white, '|'}, pile{colour_white, '&'};
    add_object(10, 10, kind_sword, false);
    EXPECT_EQ(glyph_at(10, 10), floor) << "unmarked";
    add_object(10, 10, kind_sword);
    EXPECT_EQ(glyph_at(10, 10), sword);
    // The terrain glyph ignores objects, so it stays the floor whatever lies there.
    EXPECT_EQ(terrain_glyph_at(10, 10), floor);
    set_option(opt_show_piles, true);
    EXPECT_EQ(glyph_at(10, 10), sword) << "the second object is not marked";
    // This is the second marked object, which turns the grid into a pile once piles are shown.
    add_object(10, 10, kind_potion);
    EXPECT_EQ(glyph_at(10, 10), pile);
    set_option(opt_show_piles, false);
    EXPECT_EQ(glyph_at(10, 10), (cell_glyph{colour_light_blue, '!'})) << "the potion's flavour";

    // A squelched top object is skipped while squelched objects are hidden, so the sword
    // shows; not in the plain rule.
    object_kind_table[kind_potion].squelch = 1;
    object_kind_table[kind_potion].aware = 1;
    EXPECT_EQ(glyph_at(10, 10), (cell_glyph{colour_light_blue, '!'})) << "shown while not hidden";
    set_option(opt_hide_squelchable, true);
    EXPECT_EQ(glyph_at(10, 10), sword);
    // The hidden potion does not count towards a pile either: the marked sword is the one object
    // left, so it shows as itself. The plain rule ignores squelching, counts both and shows the
    // pile.
    set_option(opt_show_piles, true);
    EXPECT_EQ(glyph_at(10, 10), sword);
    EXPECT_EQ(plain_glyph_at(10, 10), pile);
    set_option(opt_show_piles, false);
    EXPECT_EQ(plain_glyph_at(10, 10), (cell_glyph{colour_light_blue, '!'}));
}

// A scroll's own look needs both awareness and a graphics mode, so the table walks through the
// four combinations and just the last one changes. Both looks use '?', and the colour tells them
// apart.
TEST_F(Glyphs, AnAwareScrollShowsItsOwnTileInGraphics) {
    mark(10, 10, R);
    add_object(10, 10, kind_scroll);
    const cell_glyph flavour{colour_yellow, '?'}, own{colour_white, '?'};
    const struct {
        bool aware;
        uint8_t mode;
        cell_glyph shown;
    } cases[] = {{false, 0, flavour}, {true, 0, flavour}, {false, 2, flavour}, {true, 2, own}};
    // The object stays where it is while its kind and the mode change, which shows that the glyph
    // is worked out anew on each call.
    for (const auto& c : cases) {
        object_kind_table[kind_scroll].aware = c.aware;
        graphics_mode = c.mode;
        EXPECT_EQ(glyph_at(10, 10), c.shown) << c.aware << " " << int(c.mode);
    }
}

TEST_F(Glyphs, ThePlainRuleUsesDefaultsAndHidesObjectsInTreesAndRubble) {
    // Display glyphs as a preference file would change them.
    terrain_of(feat_floor).display_attr = colour_green, terrain_of(feat_floor).display_char = ',';
    object_kind_table[kind_sword].display_char = '\\';
    monster_race_table[race_self].display_char = '&';
    monster_race_table[race_orc].display_char = 'O';
    mark(10, 10, R);
    // Special light dims the default white floor to light dark in the plain rule. The display
    // floor is green by now, and since only white ground takes a shade, glyph_at leaves it as it
    // is.
    set_option(opt_view_special_lite, true);
    EXPECT_EQ(plain_glyph_at(10, 10), (cell_glyph{colour_light_dark, '.'}));
    EXPECT_EQ(glyph_at(10, 10), (cell_glyph{colour_green, ','}));
    put_monster(10, 10, race_orc);
    EXPECT_EQ(plain_glyph_at(10, 10), (cell_glyph{colour_orange, 'o'}));
    place_player(11, 11);
    mark(11, 11, R);
    EXPECT_EQ(plain_glyph_at(11, 11), (cell_glyph{colour_white, '@'}));

    // The object shown keeps its display glyph; trees and rubble hide it.
    for (int feature : {feat_floor, feat_tree, feat_rubble, feat_granite}) {
        cave_feature[layer_index(12, 12)] = static_cast<uint8_t>(feature);
        mark(12, 12, R);
        // The previous pass's sword is detached from the grid, so each feature is tested with a
        // single object on it.
        cave_object_index[layer_index(12, 12)] = 0;
        add_object(12, 12, kind_sword);
        // Granite does not hide the object, although it is a wall; the plain rule hides it under
        // trees and rubble alone.
        const bool hidden = feature == feat_tree || feature == feat_rubble;
        EXPECT_EQ(plain_glyph_at(12, 12).ch, hidden ? terrain_of(feature).default_char : '\\') << feature;
        EXPECT_EQ(glyph_at(12, 12).ch, '\\') << feature;
    }
}

// The colour goes by the percentage of hit points left: red below 30, light red from 30, orange
// from 50, yellow from 70 and white from 90. The cases sit on both sides of each step, such as 29
// and 30, and go beyond the ends with -50 and 120. A maximum of zero or less gives no percentage,
// so the race's colour stays.
TEST_F(Glyphs, ThePlayersColourFollowsHisHitPoints) {
    monster_race_table[race_self].display_attr = colour_light_umber;
    monster_race_table[race_self].default_attr = colour_light_umber;
    place_player(10, 10);
    mark(10, 10, R | S);
    set_option(opt_hp_changes_color, true);
    const struct {
        int now, max;
        uint8_t colour;
    } cases[] = {
        {25, 100, colour_red},          {0, 100, colour_red},         {29, 100, colour_red},
        {-50, 100, colour_red},         {30, 100, colour_light_red},  {49, 100, colour_light_red},
        {50, 100, colour_orange},       {69, 100, colour_orange},     {70, 100, colour_yellow},
        {89, 100, colour_yellow},       {90, 100, colour_white},      {100, 100, colour_white},
        {120, 100, colour_white},       {5, 0, colour_light_umber},   {5, -3, colour_light_umber},
    };
    for (const auto& c : cases) {
        player->hit_points_now = static_cast<int16_t>(c.now);
        player->hit_points_max = static_cast<int16_t>(c.max);
        EXPECT_EQ(glyph_at(10, 10), (cell_glyph{c.colour, '@'})) << c.now << "/" << c.max;
        EXPECT_EQ(plain_glyph_at(10, 10), (cell_glyph{c.colour, '@'})) << c.now << "/" << c.max;
    }
    player->hit_points_now = player->hit_points_max = 100;
    // Full hit points give white, and white is the colour UNLIGHT dims on an unlit grid.
    give_unlight(true);
    EXPECT_EQ(glyph_at(10, 10).attr, colour_light_dark) << "white in the dark with UNLIGHT";
    give_unlight(false);
    graphics_mode = 2;
    // 10 of 100 would be red in text, so the race colour expected next can only come from the tile
    // mode.
    player->hit_points_now = 10;
    EXPECT_EQ(glyph_at(10, 10).attr, colour_light_umber) << "tiles keep the race colour";
    EXPECT_EQ(plain_glyph_at(10, 10).attr, colour_red) << "the plain rule colours whatever the mode";
    set_option(opt_hp_changes_color, false);
    graphics_mode = 0;
    EXPECT_EQ(glyph_at(10, 10).attr, colour_light_umber);

    // A running player may be hidden.
    set_option(opt_hidden_player, true);
    EXPECT_EQ(glyph_at(10, 10).ch, '@');
    // Hiding needs both the option and a run in progress; then the floor beneath shows. The
    // counter stays at 3 for the last check, so switching the option off is what brings the player
    // back.
    player->run_counter = 3;
    EXPECT_EQ(glyph_at(10, 10), (cell_glyph{colour_white, '.'}));
    set_option(opt_hidden_player, false);
    EXPECT_EQ(glyph_at(10, 10).ch, '@');
}

// A race can be clear in its character, its colour or both. The cloak keeps its blue and borrows
// '.', the shade keeps its 'S' and borrows white, and the ghost borrows both, so it looks just
// like the floor or sword beneath it.
TEST_F(Glyphs, ClearRacesShowWhatIsBeneathThem) {
    const cell_glyph floor{colour_white, '.'};
    const struct {
        const char* what;
        int race;
        bool visible, sword_beneath;
        cell_glyph shown;
    } cases[] = {
        {"an orc", race_orc, true, false, {colour_orange, 'o'}},
        {"an unseen orc", race_orc, false, false, floor},
        {"an unseen orc on a sword", race_orc, false, true, {colour_white, '|'}},
        {"a ghost is the floor", race_ghost, true, false, floor},
        {"a ghost on a sword", race_ghost, true, true, {colour_white, '|'}},
        {"a clear character", race_cloak, true, false, {colour_blue, '.'}},
        {"a clear colour", race_shade, true, false, {colour_white, 'S'}},
    };
    // Each case gets a column of its own, so monsters and swords from earlier cases cannot show
    // through.
    int column = 10;
    for (const auto& c : cases) {
        mark(10, column, R | S);
        if (c.sword_beneath) add_object(10, column, kind_sword);
        put_monster(10, column, c.race, c.visible);
        EXPECT_EQ(glyph_at(10, column), c.shown) << c.what;
        EXPECT_EQ(terrain_glyph_at(10, column), floor) << c.what;
        column++;
    }
    // Other monsters' looks stay their own with avoid_other, or over a tile beneath.
    mark(11, 10, R | S);
    put_monster(11, 10, race_ghost);
    set_option(opt_avoid_other, true);
    EXPECT_EQ(glyph_at(11, 10), (cell_glyph{colour_violet, 'G'}));
    set_option(opt_avoid_other, false);
    // The option is off again by this point, so it is the floor's tile that makes the ghost keep
    // its own violet 'G'.
    terrain_of(feat_floor).display_attr = 0x81, terrain_of(feat_floor).display_char = 0x90;
    EXPECT_EQ(glyph_at(11, 10), (cell_glyph{colour_violet, 'G'}));
}

// Fire is this drake's breath, so its colour varies between red and light red while its character
// stays 'd'. With 200 looks, missing one of the two by chance is very unlikely.
TEST_F(Glyphs, AManyColouredBreatherFlickersBetweenItsBreathsColours) {
    mark(10, 10, R | S);
    put_monster(10, 10, race_fire_drake);
    std::set<int> colours;
    for (int i = 0; i < 200; i++) {
        cell_glyph g = glyph_at(10, 10);
        EXPECT_EQ(g.ch, 'd');
        colours.insert(g.attr);
    }
    EXPECT_EQ(colours, (std::set<int>{colour_red, colour_light_red}));
    // A tile glyph stays as it is.
    monster_race_table[race_fire_drake].display_attr = 0x85;
    monster_race_table[race_fire_drake].display_char = 0x95;
    EXPECT_EQ(glyph_at(10, 10), (cell_glyph{0x85, 0x95}));
}

// A single breath offers its first and second colours, fire giving 4 and 12. Two to five breaths
// offer the first colour of each, and breaths that share a colour add it once. Chaos, six breaths,
// no breath or a spell frequency of zero open up the whole range from 1 to 15.
TEST(BreathColours, TheCandidatesAreTheFirstColoursAndASingleBreathsSecond) {
    monster_race races[1]{};
    // The table pointer is aimed at a local array, so it must be put back before the function
    // returns. The checks are EXPECTs, which do not leave the test early, so a failure still
    // reaches the line that restores it.
    monster_race* saved = monster_race_table;
    monster_race_table = races;
    std::set<int> any;
    for (int c = 1; c <= 15; c++) any.insert(c);
    auto bit = [](int b) { return 1u << b; };
    const struct {
        const char* what;
        uint8_t freq;
        uint32_t spells;
        std::set<int> colours;
    } cases[] = {
        {"no spells at all", 0, bit(10), any},
        {"spells but no breath", 10, bit(5), any},
        {"fire alone", 10, bit(10), {4, 12}},
        {"acid and lightning", 10, bit(8) | bit(9), {2, 6}},
        {"inertia and gravity share a colour", 10, bit(19) | bit(20), {9}},
        {"disenchantment alone", 10, bit(25), {10}},
        {"chaos", 10, bit(10) | bit(24), any},
        {"five breaths", 10, bit(8) | bit(9) | bit(10) | bit(11) | bit(12), {2, 6, 4, 1, 5}},
        {"six breaths", 10, bit(8) | bit(9) | bit(10) | bit(11) | bit(12) | bit(13), any},
    };
    random_quick_mode = 0;
    seed_random(99);
    for (const auto& c : cases) {
        races[0].spell_freq = c.freq;
        races[0].spells1 = c.spells;
        std::set<int> seen;
        // The sets must match exactly, so each possible colour has to turn up. If 15 colours are
        // equally likely, 600 draws miss a given one with a chance of about one in 10^18.
        for (int i = 0; i < 600; i++) seen.insert(pick_breath_colour(0));
        EXPECT_EQ(seen, c.colours) << c.what;
    }
    monster_race_table = saved;
}

// Terrain turns to nonsense now and then, while a monster or object does so at each look: monsters
// become letters and objects become symbols.
TEST_F(Glyphs, HallucinationReplacesSomeTerrainAndEveryMonsterAndObject) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string symbols = "?/|\\\"!$()_-=[]{},~";
    player->timer_hallucination = 10;
    mark(10, 10, R);
    // At one look in 256, 10240 looks give 40 nonsense glyphs on average, and the bounds of 25 and
    // 65 leave room for chance around that.
    const int draws = 256 * 40;
    int nonsense = 0;
    for (int i = 0; i < draws; i++) {
        cell_glyph g = glyph_at(10, 10);
        // '.' is in neither list, so a nonsense glyph cannot be mistaken for the plain floor and
        // go uncounted.
        if (g == cell_glyph{colour_white, '.'}) continue;
        nonsense++;
        EXPECT_TRUE(g.attr >= 1 && g.attr <= 15);
        EXPECT_NE((letters + symbols).find(static_cast<char>(g.ch)), std::string::npos);
    }
    EXPECT_GE(nonsense, 25);
    EXPECT_LE(nonsense, 65);

    // The level border is never nonsense, and it leaves the countdown alone.
    cave_feature[layer_index(0, 0)] = feat_solid_permanent;
    mark(0, 0, R);
    int32_t countdown = hallucination_countdown;
    for (int i = 0; i < 600; i++) EXPECT_EQ(glyph_at(0, 0), (cell_glyph{colour_white, '#'}));
    EXPECT_EQ(hallucination_countdown, countdown);

    // The sword lies on the border grid, whose own '#' is not among the symbols, so a single look
    // at bare terrain would fail the check below.
    add_object(0, 0, kind_sword);
    put_monster(0, 1, race_orc);
    mark(0, 1, R | S);
    std::set<int> object_chars, monster_chars;
    for (int i = 0; i < 300; i++) {
        object_chars.insert(glyph_at(0, 0).ch);
        monster_chars.insert(glyph_at(0, 1).ch);
    }
    for (int ch : object_chars) EXPECT_NE(symbols.find(static_cast<char>(ch)), std::string::npos) << ch;
    for (int ch : monster_chars) EXPECT_NE(letters.find(static_cast<char>(ch)), std::string::npos) << ch;
    // 300 looks are ample to meet all 18 symbols. There are 52 letters, where a few may be missed,
    // so more than 40 is enough.
    EXPECT_EQ(object_chars.size(), symbols.size());
    EXPECT_GT(monster_chars.size(), 40u);

    int monster_glyphs = 0;
    for (int i = 0; i < 4000; i++)
        monster_glyphs += letters.find(static_cast<char>(glyph_char(random_hallucination_glyph()))) != std::string::npos;
    // Three glyphs in four are monsters. The tolerance of 150 is over five standard deviations for
    // 4000 draws, about 27 each.
    EXPECT_NEAR(monster_glyphs, 3000, 150);
}

}  // namespace

/*
 * Swaps the game's global data tables for small static ones around each test, and offers helpers
 * that put things on the level and read back how they look. SetUp saves the global pointers once
 * the base class has run, fills the static tables, points the globals at them and opens a headless
 * term; TearDown puts the pointers back before the base class tears down. The object and monster
 * helpers write both the static lists and the level's index arrays. The glyph readers ask the map
 * code directly, while the cell readers look at what was drawn on the current term.
 */
#include "world/map_fixture.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "data/records.h"
#include "foundation/colour.h"
#include "foundation/random.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/grid_appearance.h"
#include "world/map_panel.h"

namespace {

constexpr int object_slots = 32;
constexpr int monster_slots = 16;

terrain terrains[terrain_records_needed];
object_kind kinds[fixture_kind_count];
flavor flavors[3];
monster_race races[fixture_race_count];
object objects[object_slots];
monster monsters[monster_slots];
// Next free slot in each list. Both start at 1 because index 0 on a grid stands for nothing there;
// a test takes a monster off the map by writing 0 to its grid.
int objects_used, monsters_used;

limits_record sizes;
limits_record* saved_limits;
terrain* saved_terrains;
object_kind* saved_kinds;
flavor* saved_flavors;
monster_race* saved_races;
object* saved_objects;
monster* saved_monsters;

template <typename record>
void look(record& r, uint8_t attr, char ch) {
    r.default_attr = r.display_attr = attr;
    r.default_char = r.display_char = static_cast<uint8_t>(ch);
}

void build_terrains() {
    // Each feature starts as its own mimic with a white '?', so a record that gets no look below
    // stands out on the map. Without this step a zeroed mimic would name feature 0.
    for (int f = 0; f < terrain_records_needed; f++) {
        terrains[f] = terrain{};
        terrains[f].mimic = static_cast<uint8_t>(f);
        look(terrains[f], colour_white, '?');
    }
    look(terrains[feat_nothing], colour_white, ' ');
    look(terrains[feat_floor], colour_white, '.');
    // Only the mimic changes here and the record's own look stays '?', so the grid shows as floor
    // '.' only if the map code follows the mimic.
    terrains[feat_hidden_trap].mimic = feat_floor;
    look(terrains[feat_warding_glyph], colour_yellow, ';');
    look(terrains[feat_open_door], colour_umber, '\'');
    look(terrains[feat_broken_door], colour_umber, '\'');
    look(terrains[feat_up_staircase], colour_white, '<');
    look(terrains[feat_down_staircase], colour_white, '>');
    look(terrains[feat_lava], colour_red, '#');
    terrains[feat_lava].mimic = feat_granite;  // never used for the three open features
    look(terrains[feat_water], colour_blue, '~');
    look(terrains[feat_tree], colour_green, '%');
    for (int f = feat_trap_first; f <= feat_trap_last; f++) look(terrains[f], colour_white, '^');
    look(terrains[feat_closed_door], colour_umber, '+');
    for (int f = feat_locked_door_first; f <= feat_jammed_door_last; f++) terrains[f].mimic = feat_closed_door;
    terrains[feat_secret_door].mimic = feat_granite;
    look(terrains[feat_rubble], colour_umber, ':');
    look(terrains[feat_magma], colour_slate, '%');
    look(terrains[feat_quartz], colour_white, '%');
    terrains[feat_magma_hidden_treasure].mimic = feat_magma;
    terrains[feat_quartz_hidden_treasure].mimic = feat_quartz;
    look(terrains[feat_magma_treasure], colour_orange, '*');
    look(terrains[feat_quartz_treasure], colour_orange, '*');
    for (int f = feat_granite; f <= feat_solid_permanent; f++) look(terrains[f], colour_white, '#');
    for (int s = 0; s <= feat_shop_last - feat_shop_first; s++)
        look(terrains[feat_shop_first + s], colour_white, static_cast<char>('1' + s));
}

void build_kinds() {
    for (object_kind& k : kinds) k = object_kind{};
    look(kinds[kind_pile], colour_white, '&');
    look(kinds[kind_sword], colour_white, '|');
    kinds[kind_sword].tval = 23;
    look(kinds[kind_potion], colour_white, '!');
    kinds[kind_potion].tval = 75;
    // Picks flavors[1], light blue where the kind itself is white, so the colour drawn tells which
    // record was used. Index 0 of that table stays blank, as the sword and the pile keep
    // flavor_index 0.
    kinds[kind_potion].flavor_index = 1;
    look(kinds[kind_scroll], colour_white, '?');
    kinds[kind_scroll].tval = 70;
    kinds[kind_scroll].flavor_index = 2;
    for (flavor& f : flavors) f = flavor{};
    look(flavors[1], colour_light_blue, '!');
    look(flavors[2], colour_yellow, '?');
}

void build_races() {
    for (monster_race& r : races) r = monster_race{};
    look(races[race_self], colour_white, '@');
    look(races[race_orc], colour_orange, 'o');
    look(races[race_ghost], colour_violet, 'G');
    races[race_ghost].flags1 = mon1_ATTR_CLEAR | mon1_CHAR_CLEAR;
    look(races[race_cloak], colour_blue, 'c');
    races[race_cloak].flags1 = mon1_CHAR_CLEAR;
    look(races[race_shade], colour_dark, 'S');
    races[race_shade].flags1 = mon1_ATTR_CLEAR;
    look(races[race_fire_drake], colour_red, 'd');
    races[race_fire_drake].flags1 = mon1_ATTR_MULTI;
    races[race_fire_drake].spell_freq = 10;
    races[race_fire_drake].spells1 = 1u << 10;  // fire
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const cell_glyph& g) {
    return out << "(" << int(g.attr) << ", " << int(g.ch) << " '" << char(g.ch) << "')";
}

void MapTest::SetUp() {
    LevelTest::SetUp();
    saved_terrains = terrain_table, saved_kinds = object_kind_table, saved_flavors = flavor_table;
    saved_races = monster_race_table, saved_objects = object_list, saved_monsters = monster_list;
    build_terrains();
    build_kinds();
    build_races();
    for (object& o : objects) o = object{};
    for (monster& m : monsters) m = monster{};
    objects_used = monsters_used = 1;
    terrain_table = terrains, object_kind_table = kinds, flavor_table = flavors;
    monster_race_table = races, object_list = objects, monster_list = monsters;
    saved_limits = limits;
    sizes = limits_record{};
    sizes.object_kind_count = fixture_kind_count;
    limits = &sizes;

    graphics_mode = graphics_active_flag = 0;
    big_tile_flag = double_tile_flag = triple_tile_flag = small_screen_flag = 0;
    tile_set_keyword = "old";
    for (int option : {opt_view_special_lite, opt_view_bright_lite, opt_view_yellow_lite,
                       opt_view_granite_lite, opt_show_piles, opt_hp_changes_color,
                       opt_hidden_player, opt_avoid_other, opt_bottom_status, opt_center_player,
                       opt_center_running, opt_disturb_panel, opt_hide_squelchable})
        set_option(option, false);
    options->panel_change_factor = 0;
    player->hit_points_max = player->hit_points_now = 100;
    player->light_radius = 1;
    // Below the town, which is depth 0 and has other panel limits.
    player->current_depth = 5;
    hallucination_countdown = 0;
    random_quick_mode = 0;
    seed_random(1234);
    // Comes last because it computes the panel size, which depends on the tile flags and the
    // bottom status option set above.
    open_term(80, 24);
}

void MapTest::TearDown() {
    headless_close(&screen);
    current_term = nullptr;
    terrain_table = saved_terrains, object_kind_table = saved_kinds, flavor_table = saved_flavors;
    monster_race_table = saved_races, object_list = saved_objects, monster_list = saved_monsters;
    limits = saved_limits;
    panel_first_row = panel_first_col = 0;
    LevelTest::TearDown();
}

void MapTest::open_term(int width, int height) {
    // A width of 0 means no term is open yet, as on the first call from SetUp; later calls close
    // the old term before its record is overwritten.
    if (screen.main.width) headless_close(&screen);
    screen = headless_term{};
    ASSERT_EQ(headless_open(&screen, width, height), 0);
    // The origin goes first, since the panel's last row and column are worked out from it.
    panel_first_row = panel_first_col = 0;
    compute_panel_size();
}

std::string MapTest::run_keys(const char* script, const std::function<void()>& code,
                              const headless_run_options& options) {
    std::string dump = run_keys_through_term(script, code, options);
    // The driver ran the code on its own term, perhaps of another size, so the table entry, the
    // current term and the panel size all go back to the fixture's screen.
    term_table[0] = &screen.main;
    current_term = &screen.main;
    compute_panel_size();
    return dump;
}

void MapTest::set_option(int number, bool on) { options->option_values[number] = on; }

void MapTest::mark(int row, int column, uint8_t flags) {
    uint8_t& f = cave_flags[pack_grid(row, column)];
    // Replaces the three bits rather than adding to them: a grid marked remembered and seen, then
    // only remembered, loses the seen bit.
    f = static_cast<uint8_t>((f & ~(grid_remembered | grid_seen | grid_glowing)) | flags);
}

int MapTest::add_object(int row, int column, int kind, bool marked) {
    EXPECT_LT(objects_used, object_slots) << "the fixture's object list is full";
    // Slot 0 is not handed out, so 31 objects fit. EXPECT lets the function go on when the list is
    // full, and the min then keeps the write inside the array by reusing the last slot.
    int slot = std::min(objects_used++, object_slots - 1);
    object& o = objects[slot];
    o.kind = static_cast<int16_t>(kind);
    o.tval = kinds[kind].tval;
    o.marked = marked;
    o.y = static_cast<uint8_t>(row);
    o.x = static_cast<uint8_t>(column);
    // Pushes onto the front of the grid's chain. In a fresh list a sword and then a potion on one
    // grid take slots 1 and 2; the grid then holds 2 and objects[2].next_object is 1.
    int16_t& top = cave_object_index[layer_index(row, column)];
    o.next_object = top;
    top = static_cast<int16_t>(slot);
    return slot;
}

int MapTest::put_monster(int row, int column, int race, bool visible) {
    EXPECT_LT(monsters_used, monster_slots) << "the fixture's monster list is full";
    int slot = std::min(monsters_used++, monster_slots - 1);
    monsters[slot].race = static_cast<int16_t>(race);
    monsters[slot].row = static_cast<uint8_t>(row);
    monsters[slot].column = static_cast<uint8_t>(column);
    monsters[slot].visible = visible;
    cave_monster_index[layer_index(row, column)] = static_cast<int16_t>(slot);
    return slot;
}

cell_glyph MapTest::glyph_at(int row, int column) {
    cell_glyph g, t;
    // One call fills two pairs: what stands on the grid, and the terrain behind it. This reader
    // keeps the first, terrain_glyph_at the second.
    get_grid_glyph(row, column, &g.attr, &g.ch, &t.attr, &t.ch);
    return g;
}

cell_glyph MapTest::terrain_glyph_at(int row, int column) {
    cell_glyph g, t;
    get_grid_glyph(row, column, &g.attr, &g.ch, &t.attr, &t.ch);
    return t;
}

cell_glyph MapTest::plain_glyph_at(int row, int column) {
    cell_glyph g;
    get_grid_glyph_plain(row, column, &g.attr, &g.ch);
    return g;
}

cell_glyph MapTest::cell(int column, int row) {
    const term_screen& s = current_term->target_screen;
    // Column comes first in the arguments but row first in the arrays. The target screen holds
    // what was drawn without waiting for a refresh.
    return {s.colours[row][column], s.chars[row][column]};
}

cell_glyph MapTest::tile_cell(int column, int row) {
    const term_screen& s = current_term->target_screen;
    return {s.tile_colours[row][column], s.tile_chars[row][column]};
}

/*
 * Builds a fresh, repeatable game state around each projection test and supplies the tools to draw
 * levels and place things on them. The game library is loaded once for the suite and its options
 * are copied then; SetUp and TearDown both put that copy back, so a test may change options
 * freely. SetUp resets the player record, message log, monster lore and random numbers before it
 * opens a level, because placing the player writes to that record. draw and open_level wipe the
 * level first, so monsters and objects have to be placed after them.
 */
#include "projection_fixture.h"

#include <cstring>

#include "data/startup.h"
#include "effects/projection.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/game_link.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/flavours.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "interface/options.h"
#include "support/interface_state.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/view.h"

std::unique_ptr<test_library> ProjectionTest::library;
std::map<int, monster_race> ProjectionTest::reshaped;

namespace {
option_record library_options;
}

void ProjectionTest::SetUpTestSuite() {
    library = start_suite_library(CW_SOURCE_LIB);
    build_view_tables();
    restore_default_visuals();
    library_options = *options;
}

void ProjectionTest::TearDownTestSuite() { library.reset(); }

void ProjectionTest::SetUp() {
    HeadlessTermTest::SetUp();
    screen.recording = false;
    reset_interface_globals();
    reset_pending_work();
    *options = library_options;
    options->option_values[opt_auto_more] = 1;
    options->base_delay_factor = 0;
    release_message_log();
    allocate_message_log();
    reset_object_list();
    player_record* p = player;
    *p = {};
    p->character_level = 1;
    p->hit_points_max = p->hit_points_now = 1000;
    p->saving_throw = 0;
    p->current_depth = 5;
    std::memset(p->learned_specialties, 255, sizeof p->learned_specialties);
    std::strcpy(p->cause_of_death, "(alive and well)");
    character_ready = 1;
    game_turn = 1;
    panel_first_row = panel_first_col = 0;
    compute_panel_size();
    projection_pass_seam = nullptr;
    random_quick_mode = 0;
    stop_feeding_random();
    release_monster_lore();  // nothing learnt of any race yet
    allocate_monster_lore();
    random_state.random_index = 0;  // seeding leaves the index where the last test left it
    seed_random(1);
    open_level(10, 10);
}

void ProjectionTest::TearDown() {
    for (const auto& [race, record] : reshaped) monster_race_table[race] = record;
    reshaped.clear();
    stop_feeding_random();
    projection_pass_seam = nullptr;
    level_ready = 0;
    clear_monster_list();
    reset_object_list();
    reset_pending_work();
    character_ready = 0;
    reset_interface_globals();
    *options = library_options;
    HeadlessTermTest::TearDown();
}

namespace {

uint8_t feature_of(char symbol) {
    switch (symbol) {
        case '#': return feat_granite;
        case 'T': return feat_tree;
        case ':': return feat_rubble;
        case '^': return feat_lava;
        case 'X': return feat_permanent;
        case '+': return feat_closed_door;
        case '.': case 'V': case '@': return feat_floor;
        // A space lands here too, so the gaps in a drawing become the same rock as the level
        // around it.
        default: return feat_solid_permanent;
    }
}

void clear_level() {
    level_ready = 0;
    reset_object_list();
    clear_monster_list();
    std::memset(cave_flags, 0, flag_grid_count);
    std::memset(cave_object_index, 0, level_grid_count * sizeof *cave_object_index);
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
}

void put_player(int row, int column) {
    player->grid_row = static_cast<int16_t>(row);
    player->grid_column = static_cast<int16_t>(column);
    // The index layer holds -1 for the player, a positive slot for a monster and 0 for neither; it
    // must agree with the position in the player record.
    cave_monster_index[layer_index(row, column)] = -1;
}

}  // namespace

// rows[r][c] lands on (top + r, left + c): with the defaults, the granite in "@...#" is at (1, 5).
// The drawing must fit inside the level. Without an '@' the player record keeps its earlier
// position, but no grid carries the player's mark.
void ProjectionTest::draw(const std::vector<std::string>& rows, int top, int left, bool in_view) {
    clear_level();
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) set_grid_feature(row, column, feat_solid_permanent);
    for (int r = 0; r < static_cast<int>(rows.size()); r++)
        for (int c = 0; c < static_cast<int>(rows[r].size()); c++) {
            const char symbol = rows[r][c];
            const int row = top + r, column = left + c;
            set_grid_feature(row, column, feature_of(symbol));
            if (symbol == ' ') continue;
            cave_flags[pack_grid(row, column)] |=
                grid_remembered | grid_glowing | (in_view ? grid_in_view : 0) | (symbol == 'V' ? grid_vault : 0);
            if (symbol == '@') put_player(row, column);
        }
    level_ready = 1;
}

// Unlike draw, this adds no view, light or memory flags itself, so a test that looks at pictures
// has to set them afterwards.
void ProjectionTest::open_level(int row, int column) {
    clear_level();
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++)
            set_grid_feature(y, x, grid_fully_inside(y, x) ? feat_floor : feat_solid_permanent);
    put_player(row, column);
    level_ready = 1;
}

object& ProjectionTest::put_object(int tval, int row, int column, int monster) {
    // The class must exist in the table, since only a match ends the search.
    int kind = 1;
    while (object_kind_table[kind].tval != tval) kind++;
    const int i = claim_object_slot();
    object& o = object_list[i];
    init_object_from_kind(&o, kind);
    // Both branches push onto the head of a chain: if slot 4 heads it and slot 5 is claimed, 5
    // points to 4 and becomes the head. For a carried object, row and column are ignored.
    if (monster) {
        o.held_monster = static_cast<int16_t>(monster);
        o.next_object = monster_list[monster].first_object;
        monster_list[monster].first_object = static_cast<int16_t>(i);
    } else {
        o.y = static_cast<uint8_t>(row);
        o.x = static_cast<uint8_t>(column);
        o.next_object = cave_object_index[layer_index(row, column)];
        cave_object_index[layer_index(row, column)] = static_cast<int16_t>(i);
    }
    return o;
}

// Gives 0 when the placement is refused, so check the result before using it as a slot.
int ProjectionTest::put_monster(int row, int column, int race) {
    if (!place_single_monster(row, column, race, false)) return 0;
    const int slot = cave_monster_index[layer_index(row, column)];
    monster_list[slot].visible = 1;
    return slot;
}

std::vector<std::string> ProjectionTest::take_messages() {
    std::vector<std::string> texts;
    for (int age = count_logged_messages() - 1; age >= 0; age--) texts.push_back(get_logged_message_text(age));
    release_message_log();
    allocate_message_log();
    return texts;
}

monster_race& ProjectionTest::reshape_race(int race) {
    monster_race& r = monster_race_table[race];
    // emplace ignores a race that is already in the map, so reshaping it twice still leaves the
    // first copy for TearDown to restore.
    reshaped.emplace(race, r);
    r.flags1 &= ~mon1_UNIQUE;
    r.max_num = 100;
    r.cur_num = 0;
    return r;
}

// Fills the first slot and sets the count to 1, so a second call replaces the earlier specialty.
void ProjectionTest::learn(int specialty) {
    player->learned_specialties[0] = static_cast<uint8_t>(specialty);
    player->specialties_in_use = 1;
}

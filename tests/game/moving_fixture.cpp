/*
 * Builds small levels from text drawings and plays key scripts on them through the level loop.
 * build_level places the drawing at (top, left) and records its size, which shown_map later uses
 * to cut the same area out of a screen dump, so a level must be built before its map is read.
 * play_level empties the turn log before each play, and turns_taken counts the tick entries that
 * play left there. Positions passed in or returned are those of the drawing and are converted at
 * the edge of each call.
 */
#include "moving_fixture.h"

#include "game/game_state.h"
#include "game/level_loop.h"
#include "game/world_tick.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"
#include "objects/object_core.h"
#include "objects/stores.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

namespace {

// Characters without a case of their own, '.' and '@' among them, become floor. Digits count up
// from the first shop, so '3' gives feat_shop_first + 2.
uint8_t feature_of(char c) {
    switch (c) {
        case '#': return feat_granite;
        case '%': return feat_magma;
        case '+': return feat_closed_door;
        case '\'': return feat_open_door;
        case '<': return feat_up_staircase;
        case '>': return feat_down_staircase;
        case 'S': return feat_secret_door;
        case ':': return feat_rubble;
        case ';': return feat_tree;
        case '~': return feat_water;
        case '=': return feat_lava;
        case 'T': return feat_hidden_trap;
        case '^': return feat_trap_first + 2;
        case ' ': return feat_solid_permanent;
        default:
            if (c >= '1' && c <= '8') return static_cast<uint8_t>(feat_shop_first + (c - '1'));
            return feat_floor;
    }
}

}  // namespace

void MovingTest::SetUp() {
    GameTest::SetUp();
    // The fixture character keeps what the test gives him.
    set_pending_work(pending_set::update, update_bonuses | update_hit_points | update_mana | update_specialties,
                     nullptr);
    player->energy_store = 100;
    player->auto_pickup_allowed = 1;
    player->current_depth = 1;
}

void MovingTest::TearDown() {
    store_leave_requested = false;  // a visit to a shop entrance ends with it set
    GameTest::TearDown();
}

void MovingTest::build_level(const std::vector<std::string>& rows, bool remembered, bool lit) {
    draw_level(rows, top, left, feature_of, remembered, lit);
    rows_built = static_cast<int>(rows.size());
    columns_built = 0;
    for (const std::string& line : rows)
        if (static_cast<int>(line.size()) > columns_built) columns_built = static_cast<int>(line.size());
}

// Each play starts with an empty log, the turn counter at 1 and a full 100 energy. A hook that
// waits for "tick 1" therefore fires in every play, and turns_taken covers the last play alone.
std::string MovingTest::play_level(const char* keys) {
    turn_log.clear();
    game_turn = 1;
    player->energy_store = 100;
    return play(keys, run_level);
}

std::vector<std::string> MovingTest::shown_map(const std::string& dump) const {
    const map_geometry g = current_map_geometry();
    std::vector<std::string> map;
    for (int r = 0; r < rows_built; r++) {
        std::string line = dump_row(dump, grid_screen_row(g, level_row(r)));
        map.push_back(line.substr(grid_screen_column(g, level_column(0)), columns_built));
        // Trailing blanks are trimmed. For a row of blanks the search returns npos, which wraps to
        // 0 when 1 is added, so the row becomes an empty string.
        map.back().erase(map.back().find_last_not_of(' ') + 1);
    }
    return map;
}

std::pair<int, int> MovingTest::player_at() const { return {player->grid_row - top, player->grid_column - left}; }

int MovingTest::put_monster(int drawing_row, int drawing_column, int race) {
    int row = level_row(drawing_row), column = level_column(drawing_column);
    place_single_monster(row, column, race, false);
    // The slot is read back from the level, so callers can test for a value above 0 to learn
    // whether the monster was placed. Only such a slot has its view refreshed.
    int slot = cave_monster_index[layer_index(row, column)];
    if (slot > 0) refresh_monster_view(slot, true);
    return slot;
}

void MovingTest::use_real_world_tick() {
    on_turn_entry = [](const std::string& entry) {
        if (entry.rfind("tick ", 0) == 0) run_world_tick_work();
    };
}

// Ten ticks make one turn at normal speed, and a started turn counts whole: 0 ticks give 0, 10
// give 1 and 11 give 2.
int MovingTest::turns_taken() const {
    int ticks = 0;
    for (const std::string& entry : turn_log) ticks += entry.rfind("tick ", 0) == 0;
    return (ticks + 9) / 10;
}

std::vector<std::string> MovingTest::play_messages() {
    std::vector<std::string> messages;
    for (std::string& m : take_messages())
        if (m.rfind("Looks like any other level.", 0) != 0) messages.push_back(std::move(m));
    return messages;
}

int MovingTest::put_object(int drawing_row, int drawing_column, int kind, int number) {
    return put_floor_object(level_row(drawing_row), level_column(drawing_column), kind, number);
}

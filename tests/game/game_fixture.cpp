/*
 * Puts a playable one-level game in place before each test and sets the shared globals back after
 * it. SetUp loads the library when needed, restores the tables, options and character, seeds the
 * random state and lays out the fixture room. A test then runs game code through play, which feeds
 * it keys and turns the end of the script into an ordinary return. The monster pass and turn marks
 * are defined here, and the world tick is swapped in by pointer; they append to turn_log, which
 * can also end the level through the player's leaving flag.
 */
#include "game/game_start.h"
#include "game_fixture.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/startup.h"
#include "foundation/random.h"
#include "game/game_entry.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/small_commands.h"
#include "game/world_tick.h"
#include "game/work_rows.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/game_link.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "monsters/monster_turn.h"
#include "objects/flavours.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/store_record.h"
#include "frontend/key_script.h"
#include "interface/options.h"
#include "support/interface_state.h"
#include "support/test_library.h"
#include "world/grid_appearance.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/view.h"

std::vector<std::string> turn_log;
std::string leave_after_entry;
std::function<void(const std::string& entry)> on_turn_entry;

namespace {

// Once the log holds more entries than this, each further entry sets the leaving flag, so a turn
// loop that keeps logging is told to stop.
constexpr size_t runaway_log = 200000;

std::unique_ptr<test_library> library;
// Taken right after loading and copied over the live options in both SetUp and TearDown, so an
// option changed by one test does not reach the next.
option_record library_options;
// The kinds as loaded: a game started by a test deals flavours and awareness to them.
std::vector<object_kind> library_kinds;
// The artifacts as loaded: a started game makes its random ones in the table's last slots.
std::vector<artifact> library_artifacts;

// The library stays loaded for the whole program and goes at its end.
class library_release : public ::testing::Environment {
    void TearDown() override { library.reset(); }
};
// The pointer exists so that registration runs during static initialisation; the test framework
// owns the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const release_at_end =
    ::testing::AddGlobalTestEnvironment(new library_release);

// Start-up tests release the game data and point the paths at folders of their own; the
// library is loaded again once it is no longer the one in place.
bool library_in_place() { return library && cave_feature && lib_dir && library->root == lib_dir; }

void load_shared_library() {
    if (library_in_place()) return;
    // Assigning the new library directly would build it before destroying the old one; the reset
    // makes the old one go first.
    library.reset();
    // Start-up draws its news and status lines, so loading needs a terminal of its own; no test's
    // screen is open yet.
    headless_term start_up{};
    headless_open(&start_up, 80, 24);
    library = std::make_unique<test_library>(CW_SOURCE_LIB);
    init_game_data();
    build_view_tables();
    restore_default_visuals();
    library_options = *options;
    library_kinds.assign(object_kind_table, object_kind_table + limits->object_kind_count);
    library_artifacts.assign(artifact_table, artifact_table + limits->artifact_count);
    headless_close(&start_up);
    // The terminal is a local variable, so no pointer to it may outlive this function.
    current_term = nullptr;
}

// Thrown from inside a key wait, however deep in the game code, to unwind straight back to play.
struct script_used_up {};
void stop_at_script_end(headless_term*) { throw script_used_up{}; }

// The entry is stored before the callback runs, so the callback finds it at the end of turn_log.
// The leaving check comes last, so a callback may still set leave_after_entry for the very entry
// it is handling.
void log_turn_entry(const std::string& entry) {
    turn_log.push_back(entry);
    if (on_turn_entry) on_turn_entry(entry);
    if (entry == leave_after_entry || turn_log.size() > runaway_log) player->leaving_level_flag = 1;
}

void record_world_tick() { log_turn_entry("tick " + std::to_string(game_turn)); }

}  // namespace

// The recording stand-ins of the game tests.
void run_monster_turns(uint8_t minimum_energy) {
    log_turn_entry("monsters " + std::to_string(minimum_energy) + " at " + std::to_string(player->energy_store));
}
void reset_monster_turn_marks() { log_turn_entry("marks"); }

// Clears the grid layers but not the object and monster records, unlike draw_level. Records
// claimed earlier in a test stay claimed, though no grid points to them any more.
void GameTest::build_fixture_level() {
    level_ready = 0;
    std::memset(cave_flags, 0, flag_grid_count);
    std::memset(cave_object_index, 0, level_grid_count * sizeof *cave_object_index);
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) {
            // The bounds are part of the room: rows 5 to 15 and columns 5 to 40 give 11 by 36
            // floor grids.
            bool inside = row >= room_top && row <= room_bottom && column >= room_left && column <= room_right;
            set_grid_feature(row, column, inside ? feat_floor : feat_solid_permanent);
            // Flags are indexed by pack_grid and the other layers by layer_index; the two indexes
            // must not be exchanged.
            if (inside) cave_flags[pack_grid(row, column)] |= grid_glowing | grid_room;
        }
    player->grid_row = start_row;
    player->grid_column = start_column;
    // The monster layer holds -1 where the player stands, so this must follow the clearing above
    // and agree with the player's row and column.
    cave_monster_index[layer_index(start_row, start_column)] = -1;
    level_ready = 1;
}

// The drawing must fit inside the level from (top, left); its rows may differ in length. With top
// 3 and left 4, an '@' in the second row's third character puts the player at row 4, column 6. A
// drawing without '@' leaves the player's old position and no -1 in the monster layer.
void GameTest::draw_level(const std::vector<std::string>& rows, int top, int left, uint8_t (*legend)(char),
                          bool remembered, bool lit) {
    level_ready = 0;
    reset_object_list();
    clear_monster_list();
    std::memset(cave_flags, 0, flag_grid_count);
    std::memset(cave_object_index, 0, level_grid_count * sizeof *cave_object_index);
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) set_grid_feature(row, column, feat_solid_permanent);
    for (int r = 0; r < static_cast<int>(rows.size()); r++) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); c++) {
            char symbol = rows[r][c];
            int row = top + r, column = left + c;
            // The legend is asked about every character, so it must also answer for ' ' and '@'.
            set_grid_feature(row, column, legend(symbol));
            if (symbol == ' ') continue;
            cave_flags[pack_grid(row, column)] |= (remembered ? grid_remembered : 0) | (lit ? grid_glowing : 0);
            if (symbol == '@') {
                player->grid_row = static_cast<int16_t>(row);
                player->grid_column = static_cast<int16_t>(column);
                cave_monster_index[layer_index(row, column)] = -1;
            }
        }
    }
    level_ready = 1;
}

void GameTest::SetUp() {
    // This comes before the base SetUp because a fresh load ends by clearing current_term.
    load_shared_library();
    HeadlessTermTest::SetUp();
    run_world_tick = record_world_tick;
    screen.recording = false;
    reset_interface_globals();
    *options = library_options;
    std::copy(library_kinds.begin(), library_kinds.end(), object_kind_table);
    std::copy(library_artifacts.begin(), library_artifacts.end(), artifact_table);
    release_message_log();
    allocate_message_log();
    install_pending_work_rows();
    reset_object_list();
    std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
    // The stores as the program starts them: a turnover draws by what they hold.
    std::fill(stores, stores + store_count, store{});
    repeat_buffer = {};
    savefile_path[0] = '\0';  // no savefile until a test names one

    player_record* p = player;
    p->character_level = p->highest_level = 1;
    p->hit_points_max = p->hit_points_now = 50;
    p->mana_max = p->mana_now = 10;
    p->speed_value = 110;
    p->nourishment = 5000;
    p->game_active = 1;
    std::strcpy(p->cause_of_death, "(alive and well)");
    std::memset(p->learned_specialties, 255, sizeof p->learned_specialties);
    p->free_specialty_slots = p->previous_free_specialty_slots = 1;  // told already
    point_player_records();
    build_fixture_level();
    panel_first_row = panel_first_col = 0;
    compute_panel_size();
    character_ready = 1;
    game_turn = 1;
    quiet_recalculation = 0;
    shimmer_monsters = repair_monster_marks = clear_monster_show_marks = 0;
    player_noise_peak = 0;
    hallucination_countdown = 0;  // a hallucinating test's map draws leave it counting
    action_noise = 0;
    debug_warning_pending = 1;
    random_quick_mode = 0;
    random_state.random_index = 0;
    // A fixed seed gives each test the same sequence of draws, whatever ran before it.
    seed_random(1);
    // Cleared at the end, so nothing logged during the set-up shows in the test's log.
    turn_log.clear();
    leave_after_entry.clear();
    on_turn_entry = nullptr;
}

void GameTest::TearDown() {
    stop_feeding_random();  // a roll a test fed but did not use would answer the next test's draw
    run_world_tick = run_world_tick_work;
    // A command stopped at the script's end, inside its item prompt, leaves its item filter.
    item_filter_tval = 0;
    item_filter_hook = nullptr;
    clear_player_view();
    reset_interface_globals();
    level_ready = 0;
    *options = library_options;
    HeadlessTermTest::TearDown();
}

// A script that does not parse fails the test and returns an empty dump without running the code.
// If the code returns, pending drawing is refreshed before the dump; if the script runs out first,
// the dump shows the screen as it stood at that wait.
std::string GameTest::play(const char* script, const std::function<void()>& code, bool with_colours) {
    char error[200];
    key_script keys;
    if (parse_key_script(script, std::strlen(script), &keys, error, sizeof error)) {
        ADD_FAILURE() << error;
        return {};
    }
    screen.script = keys;
    screen.script_next = 0;
    screen.script_end_hook = stop_at_script_end;
    waited_at_end = false;
    // Whatever the message line showed has been read.
    message_line_shown = 0;
    message_line_column = 0;
    try {
        code();
        term_refresh();
    } catch (const script_used_up&) {
        waited_at_end = true;
    }
    // Outside play nothing catches the exception, so the hook must not stay installed.
    screen.script_end_hook = nullptr;
    return headless_dump(&screen, with_colours);
}

std::vector<std::string> GameTest::take_messages() {
    std::vector<std::string> texts;
    // Age 0 is the newest message: with three logged, ages 2, 1 and 0 are read.
    for (int age = count_logged_messages() - 1; age >= 0; age--) texts.push_back(get_logged_message_text(age));
    release_message_log();
    allocate_message_log();
    return texts;
}

std::string GameTest::library_file(const std::string& relative) { return library->path(relative); }
std::string GameTest::home_file(const std::string& name) { return library->home + "/" + name; }

bool GameTest::town_is_built() {
    for (int i = 0; i < level_grid_count; i++)
        if (cave_feature[i] >= feat_shop_first && cave_feature[i] <= feat_shop_last) return true;
    return false;
}

uint8_t GameTest::feature_under_player() { return cave_feature[layer_index(player->grid_row, player->grid_column)]; }

// Index 0 means both no free slot and the end of a pile. If the grid's head is 4 and slot 7 is
// claimed, the new object links to 4 and the head becomes 7.
int GameTest::put_floor_object(int row, int column, int kind, int number) {
    int index = claim_object_slot();
    if (!index) return 0;
    object* obj = &object_list[index];
    init_object_from_kind(obj, kind);
    // Count and position are set after the kind's initialisation so that it cannot overwrite them;
    // each is stored in one byte, so values above 255 would wrap.
    obj->number = static_cast<uint8_t>(number);
    obj->y = static_cast<uint8_t>(row);
    obj->x = static_cast<uint8_t>(column);
    obj->marked = 1;
    int16_t& head = cave_object_index[layer_index(row, column)];
    obj->next_object = head;
    head = static_cast<int16_t>(index);
    return index;
}

std::string GameTest::top_line() { return dump_row(headless_dump(&screen, false), 0); }

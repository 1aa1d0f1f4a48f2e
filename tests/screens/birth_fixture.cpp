/*
 * Runs birth screen code against a scripted headless terminal and hands back what it drew. The
 * game data is loaded once per suite, and copies of the options and four tables are put back
 * before each test, so a test may change them freely. Two routes run code: run returns the final
 * screen, while run_recorded opens its own terminal, wraps the action hook and collects hook calls
 * and frames. In both, the code ends by returning, by a program stop thrown from the fatal hook,
 * or by running out of keys. The flags finished and stopped tell these apart, both staying false
 * in the last case.
 */
#include "birth_fixture.h"

#include <algorithm>
#include <cstring>

#include "data/chosen_records.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/errors.h"
#include "foundation/random.h"
#include "game/game_start.h"
#include "game/game_state.h"
#include "game/work_rows.h"
#include "interface/display_flags.h"
#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "platform/clock.h"
#include "frontend/headless_term.h"
#include "frontend/key_script.h"
#include "screens/birth.h"
#include "screens/birth_menus.h"
#include "screens/birth_stats.h"
#include "game/game_entry.h"
#include "screens/help_viewer.h"
#include "screens/random_names.h"
#include "support/interface_state.h"

namespace {

report_hook saved_fatal_hook = nullptr;

// A null text becomes an empty one, since a std::string must not be built from a null pointer.
[[noreturn]] void throw_stop(const char* text) { throw program_stopped{text ? text : ""}; }

// Thrown when the code asks for a key past the end of the script, which unwinds it out of its
// wait. Being a type apart from program_stopped, it leaves stopped false.
struct script_used_up {};
[[noreturn]] void stop_at_script_end(headless_term*) { throw script_used_up{}; }

// Keeps the screen at each finished refresh.
term_action_hook term_actions = nullptr;
// The action hook gets only a code and a value, so the screen to dump and the list to fill are
// reached through these globals. They are meaningful only during run_recorded.
headless_term* framed_screen = nullptr;
std::vector<std::string>* kept_frames = nullptr;
// The terminal's own hook acts first and its result is passed on unchanged. A frame equal to the
// one just before it is dropped, but a screen that comes back after a different one is kept again.
int keep_frame_then_act(int code, int value) {
    const int result = term_actions(code, value);
    if (code == term_action_refresh_done && kept_frames) {
        std::string frame = headless_dump(framed_screen, true);
        if (kept_frames->empty() || kept_frames->back() != frame) kept_frames->push_back(std::move(frame));
    }
    return result;
}

}  // namespace

// The row is padded with blanks to column + length, so a field past the end of a short row reads
// as spaces instead of making substr throw. Column 40 with length 5 pads to at least 45 cells.
std::string text_at(const std::string& dump, int row, int column, size_t length) {
    std::string line = dump_row(dump, row, true);
    line.resize(std::max(line.size(), column + length), ' ');
    return line.substr(static_cast<size_t>(column), length);
}

std::string colours_at(const std::string& dump, int row, int column, size_t length) {
    std::string line = dump_row_colours(dump, row);
    line.resize(std::max(line.size(), column + length), ' ');
    return line.substr(static_cast<size_t>(column), length);
}

void expect_fields(const std::string& dump, std::initializer_list<screen_field> fields) {
    for (const screen_field& f : fields) {
        EXPECT_EQ(text_at(dump, f.row, f.column, std::strlen(f.text)), f.text) << f.row << "," << f.column;
        EXPECT_EQ(colours_at(dump, f.row, f.column, std::strlen(f.colours)), f.colours) << f.text;
    }
}

void BirthTest::SetUpTestSuite() {
    headless_term start_up{};
    headless_open(&start_up, 80, 24);
    library = std::make_unique<test_library>(CW_SOURCE_LIB);
    init_game_data();
    // These copies are taken right after loading, before a test can alter the tables. SetUp writes
    // them back.
    library_options = *options;
    library_kinds.assign(object_kind_table, object_kind_table + limits->object_kind_count);
    library_races.assign(p_race_table, p_race_table + limits->p_race_count);
    library_histories.assign(p_hist_table, p_hist_table + limits->p_hist_count);
    library_classes.assign(p_class_table, p_class_table + limits->p_class_count);
    headless_close(&start_up);
    // The terminal is a local of this function, so the global must not go on pointing at it.
    current_term = nullptr;
}

void BirthTest::TearDownTestSuite() { library.reset(); }

void BirthTest::SetUp() {
    reset_interface_globals();
    *options = library_options;
    // Copied back in place, so the tables keep their addresses. The tables must still have room
    // for the counts seen when the suite was set up.
    std::copy(library_kinds.begin(), library_kinds.end(), object_kind_table);
    std::copy(library_races.begin(), library_races.end(), p_race_table);
    std::copy(library_histories.begin(), library_histories.end(), p_hist_table);
    std::copy(library_classes.begin(), library_classes.end(), p_class_table);
    allocate_message_log();
    install_pending_work_rows();
    install_random_name_hook();
    forget_player_records();
    character_ready = 1;  // the bell's texts are logged
    screen_cover_depth = 1;
    small_screen_flag = 0;
    help_viewer_depth = 0;
    roller_choice = roller_point_based;
    preservation_choice = 0;
    reuse_dead_character = 0;
    autoroller_roll_limit = autoroller_roll_cap;
    random_quick_mode = 0;
    // A fixed seed makes each test draw the same numbers whatever ran before it. Tests that need
    // another sequence call reseed themselves.
    reseed(7);
    saved_fatal_hook = fatal_error_hook;
    fatal_error_hook = throw_stop;
}

void BirthTest::TearDown() {
    fatal_error_hook = saved_fatal_hook;
    reset_interface_globals();
    forget_player_records();
    small_screen_flag = 0;
    *options = library_options;
}

// Program stops are caught inside the callback, so run_keys_through_term returns normally and the
// screen at the moment of the stop can still be examined.
std::string BirthTest::run(const char* keys, const std::function<void()>& code, bool with_colours) {
    finished = stopped = false;
    stop_text.clear();
    headless_run_options run_options;
    run_options.with_colours = with_colours;
    run_options.height = term_rows;
    if (small_screen_flag) run_options.width = 48;
    return run_keys_through_term(
        keys,
        [&] {
            try {
                code();
                finished = true;
            } catch (const program_stopped& stop) {
                stopped = true;
                stop_text = stop.text;
            }
        },
        run_options);
}

std::vector<headless_call> BirthTest::run_recorded(const char* keys, const std::function<void()>& code,
                                                   std::vector<std::string>* frames) {
    finished = stopped = false;
    headless_term screen{};
    char error[200];
    EXPECT_EQ(parse_key_script(keys, std::strlen(keys), &screen.script, error, sizeof error), 0) << error;
    platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
    EXPECT_EQ(headless_open(&screen, 80, 24), 0);
    screen.recording = true;
    screen.script_end_hook = stop_at_script_end;
    // The terminal's own hook must be saved before it is replaced below, because
    // keep_frame_then_act calls it through term_actions.
    term_actions = screen.main.action_hook;
    framed_screen = &screen;
    kept_frames = frames;
    screen.main.action_hook = keep_frame_then_act;
    try {
        code();
        finished = true;
    } catch (const script_used_up&) {
    } catch (const program_stopped&) {
        stopped = true;
    }
    std::vector<headless_call> calls = std::move(screen.calls);
    // Cleared before closing, so that no refresh during the close can add a frame to the caller's
    // list.
    kept_frames = nullptr;
    headless_close(&screen);
    platform_use_real_clock();
    return calls;
}

std::string BirthTest::create(const char* keys, bool with_colours) {
    return run(keys, create_character, with_colours);
}

void BirthTest::reseed(uint32_t seed) {
    random_state.random_index = 0;
    seed_random(seed);
}

// The assertion makes this a void function, and a failure returns from here only, not from the
// calling test.
void BirthTest::choose(int sex, int race, int cls) {
    player->sex_index = static_cast<uint8_t>(sex);
    player->race_index = static_cast<uint8_t>(race);
    player->class_index = static_cast<uint8_t>(cls);
    ASSERT_TRUE(point_player_records());
}

std::vector<std::string> BirthTest::bells() { return logged_bells(); }

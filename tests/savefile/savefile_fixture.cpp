/*
 * Gives the savefile tests a game that can be built, saved, wiped, loaded and compared. SetUp
 * loads a library and points savefile_path at the test's own file; save_sample builds and saves
 * the sample game, start_afresh clears the state in the same process, and load reads the file
 * back. take_snapshot copies the globals into plain values, and expect_same_game compares two of
 * these. The game lives in globals, so a snapshot must be taken before start_afresh wipes them,
 * and TearDown resets them for the next test.
 */
#include "game/game_start.h"
#include "game/game_state.h"
#include "savefile_fixture.h"

#include <fstream>
#include <sstream>

#include "data/chosen_records.h"
#include "data/startup.h"
#include "foundation/text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "frontend/headless_term.h"
#include "frontend/key_script.h"

namespace {

// Copies the records byte for byte, padding included, so callers first blank any field that may
// rightly differ between two equal games.
template <typename T>
bytes raw(const T* records, size_t count) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(records);
    return bytes(p, p + sizeof(T) * count);
}

// An object as text: its record with the inscription's text instead of its index.
std::string describe(const object& obj) {
    object copy = obj;
    // The note is an index into the interned texts, which may come out different after a load
    // although the text is the same. The text is taken from the original object, since the copy's
    // index is now 0.
    copy.note = 0;
    bytes b = raw(&copy, 1);
    return std::string(b.begin(), b.end()) + "|" + get_interned_text(obj.note);
}

// Every global the savefile restores beside the records.
bytes counters() {
    std::ostringstream out;
    // int{} makes byte-sized values print as numbers and not as characters. The spaces keep
    // neighbours apart, so 1 and 23 cannot look like 12 and 3.
    out << int{bones_number} << ' ' << int{level_theft_count} << ' ' << int{monster_trap_count} << ' '
        << int{glyph_count} << ' ' << flavour_seed << ' ' << town_layout_seed << ' ' << level_feeling << ' '
        << last_level_turn << ' ' << game_turn << ' ' << save_count << ' ' << savefile_lives << ' ' << save_time << ' '
        << int{level_ready} << ' ' << object_max << ' ' << object_count << ' ' << monster_list_end << ' '
        << monster_count << ' ' << int{random_quick_mode};
    std::string s = out.str();
    return bytes(s.begin(), s.end());
}

}  // namespace

game_snapshot take_snapshot() {
    game_snapshot s;
    // Without the sub-window requests: any message shown (the reason for a refusal) asks for
    // the message window.
    player_record p = *player;
    p.subwindow_flags = 0;
    s.player = raw(&p, 1);
    s.options = raw(options, 1);
    s.random = raw(&random_state.random_index, 1);
    bytes table = raw(random_state.random_table, random_table_size);
    s.random.insert(s.random.end(), table.begin(), table.end());
    // The frequency is split into its two low bytes: 1000 becomes 0xE8 and 0x03.
    s.autosave = {autosave_enabled, static_cast<uint8_t>(autosave_frequency), static_cast<uint8_t>(autosave_frequency >> 8)};
    // Age 0 is the newest message, so counting down lists them oldest first.
    for (int age = count_logged_messages() - 1; age >= 0; age--)
        s.messages.push_back(std::string(get_logged_message_text(age)) + "#" + std::to_string(get_logged_message_type(age)));
    for (int k = 0; k < limits->object_kind_count; k++) {
        const object_kind& kind = object_kind_table[k];
        s.kinds.insert(s.kinds.end(), {kind.aware, kind.tried, kind.fully_identified, kind.squelch, kind.seen});
    }
    for (int e = 0; e < limits->ego_item_count; e++) s.egos.insert(s.egos.end(), {ego_item_table[e].squelch, ego_item_table[e].seen});
    for (int r = 0; r < limits->monster_race_count; r++) {
        s.races.push_back(monster_race_table[r].max_num);
        race_lore lore = monster_lore[r];
        lore.drop_quality = 0;  // only while a recall is written
        bytes b = raw(&lore, 1);
        s.races.insert(s.races.end(), b.begin(), b.end());
    }
    // Only the low byte of the level is compared, which is enough for the sample's values starting
    // at 99.
    for (int q = 0; q < quest_count; q++) s.quests.push_back(static_cast<uint8_t>(quest_list[q].level));
    for (int a = 0; a < limits->artifact_count; a++) {
        artifact art = artifact_table[a];
        s.artifact_names.push_back(get_record_name(data_artifact, art.name));
        // As with notes, the name is compared as text and its number is blanked before the record
        // is copied.
        art.name = 0;
        bytes b = raw(&art, 1);
        s.artifacts.insert(s.artifacts.end(), b.begin(), b.end());
    }
    s.squelch = raw(quality_squelch_levels, quality_group_count);
    for (int i = 0; i < autoinscription_count; i++)
        s.autoinscriptions.push_back(std::to_string(autoinscriptions[i].kind) + ":" + get_interned_text(autoinscriptions[i].text));
    s.opening_line = notes_opening_line;
    s.notes = raw(note_list, note_list_size);
    for (int slot = 0; slot < inventory_size; slot++) s.inventory.push_back(describe(inventory[slot]));
    for (const store& st : stores) {
        store copy = st;
        // The stock is blanked in the copy because its objects hold note indexes; each is then
        // added through describe.
        for (object& obj : copy.stock) obj = object{};
        bytes b = raw(&copy, 1);
        std::string text(b.begin(), b.end());
        for (const object& obj : st.stock) text += describe(obj);
        s.stores.push_back(text);
    }
    // Objects and monsters start at 1, and both ends are one past the last slot in use. Records
    // beyond them are not compared.
    for (int i = 1; i < object_max; i++) s.level_objects.push_back(describe(object_list[i]));
    for (int i = 1; i < monster_list_end; i++) {
        const monster& m = monster_list[i];
        // The fields a monster keeps, and the head of what it carries.
        std::ostringstream out;
        out << m.race << ' ' << int{m.row} << ' ' << int{m.column} << ' ' << m.hit_points << ' ' << m.max_hit_points
            << ' ' << m.sleep_counter << ' ' << int{m.current_speed} << ' ' << int{m.energy} << ' ' << int{m.stun_counter}
            << ' ' << int{m.confusion_counter} << ' ' << int{m.fear_counter} << ' ' << int{m.hold_counter} << ' '
            << int{m.black_breath_counter} << ' ' << m.learned_weaknesses << ' ' << int{m.harass_allowance} << ' '
            << int{m.current_mana} << ' ' << m.first_object;
        s.monsters.push_back(out.str());
    }
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            s.features.push_back(cave_feature[layer_index(row, column)]);
            // The features use one index and the flags and traps another, so the loop goes by row
            // and column and reads just the grids inside the level.
            s.flags.push_back(cave_flags[pack_grid(row, column)]);
            s.traps.push_back(trap_detect_map[pack_grid(row, column)]);
        }
    }
    s.monster_grid = raw(cave_monster_index, level_grid_count);
    s.object_grid = raw(cave_object_index, level_grid_count);
    s.counters = counters();
    return s;
}

void expect_same_game(const game_snapshot& was, const game_snapshot& now) {
// Compares to a plain bool so that a failure prints the part's name and not thousands of bytes.
// EXPECT lets the later parts be checked after one differs. The macro has no closing semicolon, so
// more text can be streamed onto it.
#define SAME(part) EXPECT_TRUE(was.part == now.part) << "differs: " #part
    SAME(player);
    SAME(options);
    SAME(random);
    SAME(autosave);
    SAME(messages);
    SAME(kinds);
    SAME(egos);
    SAME(races);
    SAME(quests);
    SAME(artifacts);
    SAME(artifact_names);
    SAME(squelch);
    SAME(autoinscriptions);
    SAME(opening_line);
    SAME(notes);
    SAME(inventory);
    SAME(stores);
    SAME(level_objects);
    SAME(monsters);
    SAME(features);
    SAME(flags);
    SAME(traps);
    SAME(monster_grid);
    SAME(object_grid);
    // The counters are readable text, so both versions are shown when they differ.
    SAME(counters) << std::string(was.counters.begin(), was.counters.end()) << " / "
                   << std::string(now.counters.begin(), now.counters.end());
#undef SAME
}

// The terminal comes first, then the library, then the data read from it. The level lists need the
// limits that the data brings, so they follow.
void SavefileTest::SetUp() {
    HeadlessTermTest::SetUp();
    lib = std::make_unique<test_library>(CW_SOURCE_LIB);
    init_game_data();
    sample::ensure_level_lists();
    options->option_values[opt_auto_more] = 1;
    copy_bounded(savefile_path, path().c_str(), savefile_path_size);
    savefile_seam = {-1, -1, false};
    character_saved = 0;
    reuse_dead_character = 0;
}

// The globals are put back while the library still exists. The library goes next and the terminal
// last, the reverse of SetUp.
void SavefileTest::TearDown() {
    savefile_seam = {-1, -1, false};
    savefile_path[0] = '\0';
    platform_arm_file_faults(0, 0);
    for (store& st : stores) st = store{};
    *player = {};
    game_turn = 0;
    level_ready = 0;
    save_count = savefile_lives = 0;
    character_saved = reuse_dead_character = 0;
    lib.reset();
    HeadlessTermTest::TearDown();
}

// Stands in for a new run of the program, so that whatever a later load shows came from the file
// and not from memory. Clearing here must keep up with take_snapshot: a global that is compared
// but not wiped could match without having been loaded.
void SavefileTest::start_afresh() {
    release_game_data();
    *player = {};
    for (store& st : stores) st = store{};
    std::memset(quality_squelch_levels, 0, sizeof quality_squelch_levels);
    notes_opening_line[0] = '\0';
    game_turn = 0;
    level_ready = 0;
    level_feeling = 0;
    last_level_turn = 0;
    bones_number = level_theft_count = monster_trap_count = glyph_count = 0;
    flavour_seed = town_layout_seed = 0;
    save_count = savefile_lives = 0;
    save_time = 0;
    // The opposite of the 0 that the sample game sets, so a load that fails to restore it shows in
    // the counters.
    random_quick_mode = 1;
    character_saved = reuse_dead_character = 0;
    // The paths must be set before init_game_data, which runs again because the data was released
    // above.
    build_lib_paths(lib->root.c_str());
    use_user_data_folder(lib->home.c_str());
    init_game_data();
    std::memset(monster_list, 0, sizeof(monster) * limits->level_monster_max);
    monster_list_end = 1;
    monster_count = 0;
    sample::ensure_level_lists();
    // Follows ensure_level_lists, which makes sure there is a quest list to write to.
    for (int q = 0; q < quest_count; q++) quest_list[q].level = 0;
    options->option_values[opt_auto_more] = 1;
}

// EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. After a
// failed save the bytes are whatever is in the file, or none.
bytes SavefileTest::save_now() {
    EXPECT_TRUE(save_character_file());
    return read_bytes(path());
}

bytes SavefileTest::save_sample(const sample_game_sizes& sizes) {
    build_sample_game(sizes);
    // Replaces the values from SetUp with fixed ones, after the build and just before the save.
    savefile_seam = {77, 1767225600, true};
    return save_now();
}

// A file that cannot be opened gives an empty result, not an error. Binary mode keeps line ends
// untouched.
bytes SavefileTest::read_bytes(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The stream is a temporary, so the file is flushed and closed when
// the statement ends and can be read at once.
void SavefileTest::write_bytes(const std::string& file, const bytes& data) const {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data.data()),
                                                                  static_cast<std::streamsize>(data.size()));
}

// True when the file can be opened for reading.
bool SavefileTest::exists(const std::string& file) const { return std::ifstream(file).good(); }

namespace {

struct keys_used_up {};
// Throwing is the way out of game code that still wants keys when the script has run out; a test
// whose script may end early has to catch keys_used_up.
[[noreturn]] void stop_at_keys_end(headless_term*) { throw keys_used_up{}; }

}  // namespace

// Starts the new script from its first key and drops the old one. If the script does not parse,
// ASSERT ends this function before the end hook is set and reports the parser's message.
void SavefileTest::use_keys(const char* script) {
    char error[200];
    screen.script = key_script{};
    ASSERT_EQ(parse_key_script(script, std::strlen(script), &screen.script, error, sizeof error), 0) << error;
    screen.script_next = 0;
    screen.script_end_hook = stop_at_keys_end;
}

std::string SavefileTest::screen_text() {
    std::string dump = headless_dump(&screen, false);
    return dump;
}

bool SavefileTest::load(std::string* shown) {
    // Drops the calls recorded so far, so that shown holds only those made by this load, followed
    // by the screen as it then stands. shown may be null when only the result matters.
    take_calls();
    bool loaded = load_character_file();
    if (shown) *shown = describe_calls(take_calls(), false) + "\n" + screen_text();
    return loaded;
}

/*
 * Gives each test a fixed, already dead character, a fixed random seed, a library of its own and
 * an inventory that points at the fixture's slots. SetUp() builds these in order, and TearDown()
 * closes the score file and puts the inventory pointer back. Score tests pass records from
 * scored() to write_scores(), which rewrites the file and reopens the game's handle, and
 * stored_names() reads them back. A file_size_limit makes writes fail past a given size for as
 * long as it lives.
 */
#include "death_fixture.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/chosen_records.h"
#include "data/startup.h"
#include "foundation/files.h"
#include "foundation/random.h"
#include "game/game_start.h"
#include "game/game_state.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "frontend/headless_term.h"
#include "interface/options.h"

namespace fs = std::filesystem;

file_size_limit::file_size_limit(unsigned long bytes) {
    saved_handler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a stopped process
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    saved_soft_limit = limit.rlim_cur;
    // Lowering the soft limit alone lets the destructor raise it again, which an ordinary process
    // could not do with the hard limit. It holds for the whole process, not for one file.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

file_size_limit::~file_size_limit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = saved_soft_limit;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The handler returns last, so the signal stays ignored until the old limit is back.
    std::signal(SIGXFSZ, saved_handler);
}

void DeathTest::SetUp() {
    ScreenTest::SetUp();
    lib = std::make_unique<test_library>();
    for (const char* name : {"file/dead.txt", "file/dead_s.txt"})
        fs::copy_file(std::string(CW_SOURCE_LIB) + "/" + name, lib->path(name), fs::copy_options::overwrite_existing);
    headless_term term{};
    ASSERT_EQ(headless_open(&term, 80, 24), 0);
    init_game_data();
    headless_close(&term);
    // The terminal is a local needed just for loading the data, so no pointer to it may outlast
    // this function.
    current_term = nullptr;
    make_known_character();
    saved_inventory = inventory;
    inventory = slots;
    seed_random(42);
    reopen_score_file();
}

void DeathTest::TearDown() {
    // The handle is closed while the library object still exists.
    close_score_file();
    new_score_slot = -1;
    inventory = saved_inventory;
    lib.reset();
    game_turn = 0;
    ScreenTest::TearDown();
}

void DeathTest::make_known_character() {
    *player = {};
    player->sex_index = 1;
    player->race_index = 1;
    player->class_index = 1;
    player->character_level = 12;
    player->highest_level = 14;
    player->current_depth = 3;
    player->deepest_depth = 5;
    player->experience_points = 1200;
    player->peak_experience = 1234;
    player->gold_pieces = 567;
    player->hit_points_now = -1;
    player->character_dead = 1;
    std::snprintf(player->cause_of_death, sizeof player->cause_of_death, "a cave spider");
    std::snprintf(options->character_name, sizeof options->character_name, "Hero");
    game_turn = 89012;
    point_player_records();
}

void DeathTest::reopen_score_file() const {
    close_raw_file(score_file_handle);
    score_file_handle = open_raw_file(score_path().c_str(), 1);
}

void DeathTest::fresh_message_line() {
    message_line_shown = 0;
    message_line_column = 0;
    messages_queued = 0;
}

void DeathTest::close_score_file() {
    close_raw_file(score_file_handle);
    score_file_handle = -1;
}

// A missing file gives an empty string, just as an empty file does.
std::string DeathTest::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void DeathTest::write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

score_record DeathTest::scored(long points, const char* name, const char* cause) {
    score_record record;
    build_score_record(&record, "Jan  1 26", cause);
    std::string text = std::to_string(points);
    // Right-aligns the points in nine characters, so 500 gets six blanks in front. Longer numbers
    // are not allowed: the unsigned difference would wrap around.
    text.insert(0, 9 - text.size(), ' ');
    std::memcpy(record.points, text.c_str(), text.size() + 1);
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, name, strnlen(name, sizeof record.name - 1));
    return record;
}

void DeathTest::write_scores(const std::vector<score_record>& records) const {
    std::string bytes;
    for (const score_record& record : records) bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    write_file(score_path(), bytes);
    reopen_score_file();
}

std::vector<std::string> DeathTest::stored_names() {
    score_record records[score_record_limit];
    int count = read_score_records(records, score_record_limit);
    std::vector<std::string> names;
    for (int i = 0; i < count; i++)
        names.emplace_back(records[i].name, strnlen(records[i].name, sizeof records[i].name));
    return names;
}

#pragma once
// Character creation on the game's own library (loaded once per suite): a fresh start for each
// test as the game entry leaves it (nothing chosen, the map covered, the work rows installed,
// the generator seeded), scripted keys in and the screen out. A stop of the program throws.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/object_records.h"
#include "data/player_records.h"
#include "interface/options.h"
#include "support/headless.h"
#include "support/test_library.h"

struct program_stopped {
    std::string text;
};

// The keys that make a female Lowlander Sellsword with bought stats named Hero: the menus by
// their letters, Enter on the stats, the name, a key on the confirmation.
inline constexpr char plain_birth_keys[] = "aaaaa\\rHero\\rq";

// The text and the colour letters of a row's cells column .. column + length - 1 in a dump
// with colours.
std::string text_at(const std::string& dump, int row, int column, size_t length);
std::string colours_at(const std::string& dump, int row, int column, size_t length);

// A field of a screen as it should read: its text and colour letters at its place.
struct screen_field {
    int row, column;
    const char* text;
    const char* colours;
};
void expect_fields(const std::string& dump, std::initializer_list<screen_field> fields);

class BirthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs the code with the keys; the screen when it returned or waited after the last key.
    std::string run(const char* keys, const std::function<void()>& code, bool with_colours = false);
    // The same on an 80x24 term that records its hook calls; the calls, and the screen (with
    // colours) at each refresh that changed it.
    std::vector<headless_call> run_recorded(const char* keys, const std::function<void()>& code,
                                            std::vector<std::string>* frames = nullptr);
    // create_character with the keys; finished tells whether it returned.
    std::string create(const char* keys, bool with_colours = false);
    static void reseed(uint32_t seed);
    // The chosen records for the three bytes.
    static void choose(int sex, int race, int cls);
    // The texts the error bell logged since the test began.
    static std::vector<std::string> bells();

    int term_rows = 24;  // of the term run uses
    bool finished = false;
    std::string stop_text;  // set when the program was stopped
    bool stopped = false;

    static inline std::unique_ptr<test_library> library;
    static inline option_record library_options{};
    static inline std::vector<object_kind> library_kinds;
    static inline std::vector<p_race> library_races;
    static inline std::vector<p_hist> library_histories;
    static inline std::vector<p_class> library_classes;
};

// The game entry run in the test process (a fatal error or the end of the program comes back
// as an exception), the savefile's name, the user preference files, saving and suicide.
#include "game/game_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/errors.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/spine_stubs.h"
#include "objects/flavours.h"
#include "objects/object_record.h"
#include "screens/birth.h"
#include "interface/display_flags.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "screens/options.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

// The birth keys: the first row of each menu, the stats as bought, no name, a key.
constexpr char birth_keys[] = "aaaaa\\r\\rq";

struct program_stopped {
    std::string text;  // "" for the normal end
};
[[noreturn]] void throw_stop(const char* text) { throw program_stopped{text ? text : ""}; }

class GameEntry : public GameTest {
protected:
    report_hook saved_hook = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        saved_hook = fatal_error_hook;
        fatal_error_hook = throw_stop;
        savefile_path[0] = '\0';
        character_ready = 0;
        level_ready = 0;
    }
    void TearDown() override {
        fatal_error_hook = saved_hook;
        fixed_game_seed = -1;
        small_screen_flag = 0;
        savefile_path[0] = '\0';
        GameTest::TearDown();
    }
    // Runs the game entry with the keys; how it stopped.
    std::string launch(const char* keys, bool new_game) {
        std::string stopped = "(still running)";
        play(keys, [&] {
            try {
                launch_game(new_game);
            } catch (const program_stopped& stop) {
                stopped = stop.text;
            }
        });
        return stopped;
    }
};

TEST_F(GameEntry, ANewGameStartsOnAFreshLevelAndSaveAndQuitEndsTheProgram) {
    fixed_game_seed = 7;
    random_quick_mode = 1;
    // The birth, ^X, then Escape at the end of the game skips the score preview.
    EXPECT_EQ(launch((std::string(birth_keys) + "^X\\e").c_str(), true), "");
    EXPECT_EQ(character_ready, 1);
    EXPECT_TRUE(town_is_built());
    EXPECT_EQ(feature_under_player(), feat_down_staircase);
    EXPECT_EQ(random_quick_mode, 0);
    EXPECT_GE(game_turn, 1);
    EXPECT_EQ(player->game_active, 0);
    EXPECT_EQ(std::string(savefile_path), home_file("PLAYER.zq"));
    EXPECT_EQ(top_line().substr(0, 20), "Saving game... done.");

    // The seed of the run decides the town and the flavours; the clock's is the default.
    uint32_t town = town_layout_seed, flavours = flavour_seed;
    for (int64_t seed : {int64_t{7}, int64_t{8}, int64_t{-1}}) {
        savefile_path[0] = '\0';
        fixed_game_seed = seed;
        random_quick_mode = 1;
        random_state.random_index = 0;
        EXPECT_EQ(launch((std::string(birth_keys) + "^X\\e").c_str(), true), "");
        EXPECT_EQ(town_layout_seed == town && flavour_seed == flavours, seed == 7) << seed;
        EXPECT_LT(town_layout_seed, 1u << 28);
    }
}

TEST_F(GameEntry, ANewGameMakesItsCharacterThroughTheBirthScreens) {
    fixed_game_seed = 7;
    random_quick_mode = 1;
    EXPECT_EQ(launch("aaaaa\\rHero\\rq^X\\e", true), "");
    EXPECT_STREQ(options->character_name, "Hero");
    EXPECT_EQ(std::string(savefile_path), home_file("Hero.zq"));
    EXPECT_EQ(std::string(notes_opening_line).substr(0, 44), "Began the quest to kill the Shadow Tyrant on");
    // A female Lowlander Sellsword with bought stats, her kit worn, in the town.
    EXPECT_EQ(player->race_index, 0);
    EXPECT_EQ(player->gold_pieces, 2550);
    EXPECT_NE(inventory[slot_weapon].kind, 0);
    EXPECT_NE(inventory[slot_light].kind, 0);
    EXPECT_EQ(player->current_depth, 0);
    EXPECT_TRUE(town_is_built());
    EXPECT_EQ(character_ready, 1);
}

TEST_F(GameEntry, TheMainTermMustExistAndBeLargeEnough) {
    const struct {
        int width, height;
        bool small;
        const char* stop;
    } cases[] = {
        {79, 24, false, "main window is too small"},
        {80, 23, false, "main window is too small"},
        {80, 24, false, "broken savefile"},  // past the check, to the savefile
        {32, 12, true, "broken savefile"},
        {31, 12, true, "main window is too small"},
        {32, 11, true, "main window is too small"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_EQ(headless_resize(&screen, c.width, c.height), 0);
        small_screen_flag = c.small;
        std::strcpy(savefile_path, "/nonexistent/HERO.zq");
        EXPECT_EQ(launch("\\e", false), c.stop);  // the key goes on from the reader's reason
    }
    term* main = term_table[0];
    term_table[0] = nullptr;
    EXPECT_EQ(launch("", false), "main window does not exist");
    term_table[0] = main;
}

TEST_F(GameEntry, ARefusedSavefileIsReportedAndLeftAlone) {
    std::string path = home_file("HERO.zq");
    std::ofstream(path, std::ios::binary) << "not a savefile";
    std::strcpy(savefile_path, path.c_str());
    // The reader's reason waits for a key; then the game stops.
    EXPECT_EQ(launch("", false), "(still running)");
    EXPECT_EQ(top_line(), "Error (Cannot parse savefile) reading an Cryptward 0.0.0 savefile. -more-");
    EXPECT_EQ(launch("\\e", false), "broken savefile");
    std::stringstream kept;
    kept << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), "not a savefile");
    std::remove(path.c_str());
}

TEST_F(GameEntry, TheUserPreferenceFilesAreReadAfterTheBirthFileInTheirOrder) {
    const struct {
        const char* file;
        const char* line;
        int option;
    } files[] = {
        {"user/user.prf", "Y:use_old_target\n", opt_use_old_target},
        {"user/Lowlander.prf", "Y:show_lists\n", opt_show_lists},
        {"user/Sellsword.prf", "Y:center_player\n", opt_center_player},
        {"user/PLAYER.prf", "Y:avoid_abort\nX:center_player\n", opt_avoid_abort},
    };
    for (const auto& f : files) std::ofstream(library_file(f.file)) << f.line;
    launch((std::string(birth_keys) + "^X\\e").c_str(), true);
    for (const auto& f : files) {
        std::remove(library_file(f.file).c_str());
        EXPECT_EQ(option_on(f.option), f.option != opt_center_player) << f.file;
    }
}

class SavefileName : public GameTest {};

TEST_F(SavefileName, TheCharacterNameMakesTheBaseNameAndThePath) {
    const struct {
        const char* name;
        const char* kept;
        const char* base;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO", "ABCDEFGH"},  // 20 letters: 15 kept
        {"Bob the 2nd!", "Bob the 2nd!", "Bob_the_"},
        {"a.b c_d", "a.b c_d", "a_b_c_d"},
        {"Tab\tand\x7f", "Tab_and_", "Tab_and_"},  // control characters become '_'
        {"\xc9owyn", "\xc9owyn", "owyn"},
        {"!?*", "!?*", "PLAYER"},
        {"", "", "PLAYER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::strcpy(options->character_name, c.name);
        derive_savefile_name();
        EXPECT_STREQ(options->character_name, c.kept);
        EXPECT_STREQ(options->savefile_base_name, c.base);
        EXPECT_EQ(std::string(savefile_path), home_file(std::string(c.base) + ".zq"));
    }
    // A name that fills its record without an end is cut all the same.
    std::memset(options->character_name, 'x', sizeof options->character_name);
    derive_savefile_name();
    EXPECT_STREQ(options->character_name, "xxxxxxxxxxxxxxx");
}

class SaveAndSuicide : public GameTest {};

TEST_F(SaveAndSuicide, SavingShowsItsProgressAndItsResultAndPlayGoesOn) {
    player->search_mode_on = 1;
    screen.recording = true;
    player->energy_store = 100;
    std::string dump = play("^S", run_player_turns);
    EXPECT_TRUE(waited_at_end) << "back at the command prompt";
    // The progress is shown first, and the result after it.
    std::string calls = describe_calls(take_calls(), false);
    size_t progress = calls.find("w:Saving game... "), result = calls.find("text 15,0 7 w:failed!");
    EXPECT_NE(progress, std::string::npos);
    EXPECT_NE(result, std::string::npos);
    EXPECT_LT(progress, result);
    EXPECT_EQ(dump_row(dump, 0), "Saving game... failed!");
    EXPECT_STREQ(player->cause_of_death, "(alive and well)");
    EXPECT_EQ(player->search_mode_on, 0) << "saving disturbs";
    EXPECT_EQ(player->energy_store, 100);
}

TEST_F(SaveAndSuicide, SuicideWantsTheAtSignAndAWonGameOnlyAsksToRetire) {
    const struct {
        bool won;
        const char* keys;
        bool quits;
    } cases[] = {
        {false, "y@", true}, {false, "yx", false}, {false, "n", false}, {true, "y", true}, {true, "n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        player->character_dead = player->leaving_level_flag = 0;
        player->game_active = 1;
        player->game_won = c.won;
        std::strcpy(player->cause_of_death, "(alive and well)");
        play(c.keys, cmd_retire_or_suicide);
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(player->character_dead, c.quits);
        EXPECT_EQ(player->game_active, !c.quits);
        EXPECT_EQ(player->leaving_level_flag, c.quits);
        EXPECT_STREQ(player->cause_of_death, c.quits ? "Quitting" : "(alive and well)");
    }
    // The questions themselves.
    player->game_won = 0;
    EXPECT_EQ(dump_row(play("", cmd_retire_or_suicide), 0), "Do you really want to suicide?  [y/n]");
    EXPECT_EQ(dump_row(play("y", cmd_retire_or_suicide), 0), "Please verify SUICIDE by typing the '@' sign:");
    player->game_won = 1;
    EXPECT_EQ(dump_row(play("", cmd_retire_or_suicide), 0), "Do you want to retire?  [y/n]");
}

}  // namespace

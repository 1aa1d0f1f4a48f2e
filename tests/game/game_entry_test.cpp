// The game entry run in the test process (a fatal error or the end of the program comes back
// as an exception), the savefile's name, the user preference files, saving and suicide.
#include "game/game_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/errors.h"
#include "foundation/random.h"
#include "foundation/files.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "objects/flavours.h"
#include "objects/object_record.h"
#include "screens/birth.h"
#include "interface/display_flags.h"
#include "interface/game_link.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prefs.h"
#include "monsters/monster_hooks.h"
#include "interface/options.h"
#include "screens/scores.h"
#include "support/score_bytes.h"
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
    // Runs the game entry with the keys; how it stopped. The screen it left, with colours, in
    // last_screen.
    std::string launch(const char* keys, bool new_game) {
        std::string stopped = "(still running)";
        last_screen = play(
            keys,
            [&] {
                try {
                    launch_game(new_game);
                } catch (const program_stopped& stop) {
                    stopped = stop.text;
                }
            },
            true);
        return stopped;
    }
    std::string last_screen;
    // A row of last_screen without its trailing spaces.
    std::string screen_row(int row) const {
        std::string text = dump_row(last_screen, row, true);
        return text.erase(text.find_last_not_of(' ') + 1);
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

// Every entry of a table of routine pointers, read as the table's words.
template <typename Table>
std::vector<int> empty_entries(const Table& table) {
    static_assert(sizeof(Table) % sizeof(void (*)()) == 0, "a table of routine pointers only");
    std::vector<int> empty;
    const auto* entries = reinterpret_cast<const unsigned char*>(&table);
    for (size_t i = 0; i < sizeof(Table) / sizeof(void (*)()); i++) {
        void (*entry)() = nullptr;
        std::memcpy(&entry, entries + i * sizeof entry, sizeof entry);
        if (!entry) empty.push_back(static_cast<int>(i));
    }
    return empty;
}

// Once a game runs, no hook the lower layers call through is left empty.
TEST_F(GameEntry, AStartedGameHasEveryHookInstalled) {
    fixed_game_seed = 7;
    bool checked = false;
    play((std::string(birth_keys) + "^X\\e").c_str(), [&] {
        const auto check = [&] {
            EXPECT_EQ(empty_entries(monster_hooks), std::vector<int>{}) << "monster_hooks";
            EXPECT_EQ(empty_entries(player_link), std::vector<int>{}) << "player_link";
            EXPECT_EQ(empty_entries(pref_record_lines), std::vector<int>{}) << "pref_record_lines";
            EXPECT_NE(status_line_drawer, nullptr);
            checked = true;
        };
        try {
            launch_game(true);
        } catch (const program_stopped&) {
        }
        check();
    });
    EXPECT_TRUE(checked);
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
        {"user.prf", "Y:use_old_target\n", opt_use_old_target},
        {"Lowlander.prf", "Y:show_lists\n", opt_show_lists},
        {"Sellsword.prf", "Y:center_player\n", opt_center_player},
        {"PLAYER.prf", "Y:avoid_abort\nX:center_player\n", opt_avoid_abort},
    };
    // They are the player's: in the user data folder.
    for (const auto& f : files) std::ofstream(home_file(f.file)) << f.line;
    launch((std::string(birth_keys) + "^X\\e").c_str(), true);
    for (const auto& f : files) {
        std::remove(home_file(f.file).c_str());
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

namespace fs = std::filesystem;

std::string read_whole(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The end of a game through the game entry, on a score file of two deaths the test put in
// place: a suicide in the dungeon through the bones file, the tombstone and the death menu to
// the dead character's save and its next opening; the save and quit of a living one.
class EndOfGame : public GameEntry {
protected:
    const std::string planted = score_record_bytes(1734, "Hero") + score_record_bytes(900, "Sage");
    void SetUp() override {
        GameEntry::SetUp();
        std::ofstream(home_file("scores.raw"), std::ios::binary | std::ios::trunc) << planted;
    }
    void TearDown() override {
        close_raw_file(score_file_handle);
        score_file_handle = -1;
        new_score_slot = -1;
        reuse_dead_character = 0;
        std::ofstream(home_file("scores.raw"), std::ios::binary | std::ios::trunc);
        fs::remove_all(home_file("bone"));
        fs::remove_all(home_file("Wren.zq.new"));
        fs::remove(home_file("Wren.zq"));
        GameEntry::TearDown();
    }
    // A new game of seed 3, born a male Liri Arcanist named Wren, then the keys; with no bones
    // files yet. A run that stopped waiting leaves the score file open, so it is closed first.
    std::string new_game(const char* keys) {
        fs::remove_all(home_file("bone"));
        close_raw_file(score_file_handle);
        score_file_handle = -1;
        savefile_path[0] = '\0';
        fixed_game_seed = 3;
        random_quick_mode = 1;
        random_state.random_index = 0;
        return launch((std::string("bbccbbaa\\rWren\\rq") + keys).c_str(), true);
    }
    std::string open_saved_game(const char* keys) {
        close_raw_file(score_file_handle);
        score_file_handle = -1;
        std::strcpy(savefile_path, home_file("Wren.zq").c_str());
        return launch(keys, false);
    }
    // What the stone shows between its borders on a row.
    std::string on_stone(int row) const {
        std::string text = dump_row(last_screen, row, true).substr(11, 31);
        text.erase(0, text.find_first_not_of(' '));
        return text.erase(text.find_last_not_of(' ') + 1);
    }
};

TEST_F(EndOfGame, ASuicideInTheDungeonGoesThroughTheDeathScreensToTheDeadCharactersSave) {
    const struct {
        const char* keys;
        int row;
        std::string text;
    } steps[] = {
        {"> Qy@", 15, "Information about your character has been saved"},
        {"> Qy@", 17, "ghost a special message or description? (yes/no)"},
        {"> Qy@y", 17, "((M)essage/(D)escription)"},
        {"> Qy@ym", 15, "Enter a message for your character's ghost"},
        {"> Qy@ym", 17, "(79 characters maximum.  Entry will be used as"},
        // Over the stone's first row, whose '-' shows between the text and its prompt.
        {"> Qy@ymtell them I tried\\r", 0, "Score not registered due to quitting.--more-"},
        {"> Qy@ymtell them I tried\\r ", 21, "  " "['a' to add a notes file comment, 'c' for a character dump, 't' for scores]"},
        // The refused death has no place of its own: the list from the top.
        {"> Qy@ymtell them I tried\\r t", 2, "  1.     1734  Hero the Half-Liri Arcanist, Level 12"},
        {"> Qy@ymtell them I tried\\r t", 6, "  2.      900  Sage the Half-Liri Arcanist, Level 12"},
        {"> Qy@ymtell them I tried\\r t\\e", 0, ""},
        {"> Qy@ymtell them I tried\\r t\\e\\e", 0, "Do you want to quit?  [y/n]"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        EXPECT_EQ(new_game(step.keys), "(still running)");
        EXPECT_TRUE(waited_at_end);
        EXPECT_EQ(screen_row(step.row), step.text);
    }
    new_game("> Qy@ymtell them I tried\\r");
    EXPECT_EQ(on_stone(7), "the");
    EXPECT_EQ(on_stone(14), "Killed on Level 1");
    EXPECT_EQ(on_stone(15), "by Quitting.");
    EXPECT_EQ(screen_row(2).substr(0, 45), " *****   |          REST IN PEACE          |");

    // ESC and yes: the dead character is saved and the program ends.
    EXPECT_EQ(new_game("> Qy@ymtell them I tried\\r t\\e\\ey"), "");
    EXPECT_EQ(read_whole(home_file("bone/bone.001")), "Wren\n1\n2\n1\n1:Tell them I tried.\n");
    EXPECT_EQ(read_whole(home_file("scores.raw")), planted);
    EXPECT_EQ(score_file_handle, -1);
    EXPECT_TRUE(fs::exists(home_file("Wren.zq")));
    EXPECT_FALSE(fs::exists(home_file("Wren.zq.new")));

    // The next opening of it asks the two questions of a dead character.
    EXPECT_EQ(open_saved_game(""), "(still running)");
    EXPECT_EQ(screen_row(15), "Would you like to see details of your");
    EXPECT_EQ(screen_row(16), "recently dead character? (yes/no)");
    EXPECT_EQ(open_saved_game("n"), "(still running)");
    EXPECT_EQ(screen_row(15), "Would you like to start a new character");
    EXPECT_EQ(screen_row(16), "based on your last character? (yes/no)");
    // Yes to the second: birth starts again at the stats, with the old sex, race and class.
    *player = {};
    EXPECT_EQ(open_saved_game("ny"), "(still running)");
    EXPECT_EQ(reuse_dead_character, 1);
    EXPECT_EQ(screen_row(0).substr(0, 18), "Total Cost  0/48. ");
    EXPECT_EQ(screen_row(2).substr(0, 25), " Sex     : Male          ");
    EXPECT_EQ(screen_row(3).substr(0, 25), " Race    : Liri          ");
    EXPECT_EQ(screen_row(4).substr(0, 25), " Class   : Arcanist      ");
    EXPECT_EQ(open_saved_game("ny\\r\\rq^X\\e"), "");
    EXPECT_EQ(player->character_dead, 0);
    EXPECT_EQ(player->current_depth, 0) << "a new character in the town";
    EXPECT_EQ(player->character_level, 1);
}

TEST_F(EndOfGame, ADeathSaveThatFailsIsReportedAndTheGameStillEnds) {
    // A live save first, then a folder where the save's new file must go.
    ASSERT_EQ(new_game("^X\\e"), "");
    std::string live = read_whole(home_file("Wren.zq"));
    fs::create_directories(home_file("Wren.zq.new/blocked"));
    EXPECT_EQ(new_game("Qy@ \\ey"), "(still running)");
    EXPECT_EQ(screen_row(0), "death save failed! -more-");
    EXPECT_EQ(new_game("Qy@ \\ey "), "");
    EXPECT_EQ(read_whole(home_file("Wren.zq")), live) << "the last save stays";
}

TEST_F(EndOfGame, SaveAndQuitSavesThenShowsWhereTheLivingCharacterWouldStand) {
    EXPECT_EQ(new_game("^X"), "(still running)");
    EXPECT_EQ(screen_row(0), "Saving game... done.                    Press Return (or Escape).");
    EXPECT_TRUE(fs::exists(home_file("Wren.zq")));
    EXPECT_EQ(new_game("^X\\r"), "(still running)");
    EXPECT_EQ(screen_row(0), std::string(29, ' ') + "Cryptward Hall of Fame");
    EXPECT_EQ(screen_row(2), "  1.     1734  Hero the Half-Liri Arcanist, Level 12");
    EXPECT_EQ(screen_row(6), "  2.      900  Sage the Half-Liri Arcanist, Level 12");
    // Below both, in light green, the character with its points.
    EXPECT_EQ(screen_row(10), "  3.        0  Wren the Liri Arcanist, Level 1");
    EXPECT_EQ(screen_row(11), "               Killed by nobody (yet!) on dungeon level   0");
    EXPECT_EQ(dump_row_colours(last_screen, 10).substr(0, 4), "GGGG");
    EXPECT_EQ(dump_row_colours(last_screen, 6).substr(0, 4), "wwww");
    EXPECT_EQ(new_game("^X\\r\\e"), "");
    EXPECT_EQ(read_whole(home_file("scores.raw")), planted) << "a living character is not entered";
    EXPECT_EQ(score_file_handle, -1);

    // The saved character opens alive, with no questions.
    EXPECT_EQ(open_saved_game("^X\\e"), "");
    EXPECT_EQ(reuse_dead_character, 0);
}

}  // namespace

#pragma once
// The real program run headless on a drawn level with a key script: the screen it ends on.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_library.h"

// How a headless run is set up beyond its keys: program_options().on_map(m).seeded(3)...
struct program_options {
    std::string map;              // the level map; none: the game's own level
    std::optional<int> seed = 1;  // none: no --seed
    std::string arguments;        // more options for the command line
    int expected_status = 5;      // the exit status the run must end with; -1: not checked
    int rows = 24;                // dump lines answered (48 with --colours); 0: as many as dumped

    program_options& on_map(std::string text) { map = std::move(text); return *this; }
    program_options& seeded(std::optional<int> n) { seed = n; return *this; }
    program_options& with(std::string more) { arguments = std::move(more); return *this; }
    program_options& ending(int status) { expected_status = status; return *this; }
    program_options& any_status() { return ending(-1); }
    program_options& lines(int n) { rows = n; return *this; }
};

struct program_run {
    int status = -1;                // the exit status, -1 when it did not exit
    std::vector<std::string> rows;  // the dump's lines, trailing blanks cut
    std::string dump;               // the dump as written
};

// Writes the keys (and the map) into dir, runs the program with the library and home folder,
// and answers its exit status and the dumped screen.
program_run run_program(const test_library& lib, const temp_folder& home, const temp_folder& dir,
                        const std::string& keys, const program_options& options = {});

// The screen's 24 rows after the keys on the map; the program must stop at the script's end.
std::vector<std::string> program_screen(const test_library& lib, const temp_folder& home, const temp_folder& dir,
                                        const std::string& map, const std::string& keys, int seed = 1);

// A --colours dump split into its text rows and the colour row under each.
struct colour_screen {
    std::vector<std::string> text, colours;
};
colour_screen split_colours(const std::vector<std::string>& lines);

// Some row holds the text.
bool screen_has_row(const std::vector<std::string>& rows, const std::string& text);
// Rows that hold the text.
int rows_holding(const std::vector<std::string>& rows, const std::string& text);
// Rows that start with the text.
int rows_starting(const std::vector<std::string>& rows, const std::string& text);
// The first row that starts with the text, "" when none does.
std::string row_starting(const std::vector<std::string>& rows, const std::string& text);

// The messages a ^P screen recalls after the row `after` (none: from its top), up to its
// "[Press 'p'" line, blank rows left out.
std::vector<std::string> recalled_messages(const std::vector<std::string>& rows, const std::string& after = "");

// A lit room with a sleeping monster (race 8) four grids east of the player.
std::string room_with_sleeping_monster();

#pragma once
// The real program run headless on a drawn level with a key script: the screen it ends on.
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_library.h"

// Writes the map and the keys into dir, runs the program with the library and home folder and
// the seed, and answers the dumped screen's 24 rows with their trailing blanks cut. The program
// must stop at the end of the script (status 5).
std::vector<std::string> program_screen(const test_library& lib, const temp_folder& home, const temp_folder& dir,
                                        const std::string& map, const std::string& keys, int seed = 1);
// Some row holds the text.
bool screen_has_row(const std::vector<std::string>& rows, const std::string& text);

// A lit room with a sleeping monster (race 8) four grids east of the player.
std::string room_with_sleeping_monster();

#pragma once
// Stand-ins for the game's entry points that the front end calls and that the game does not
// have yet. Each does the least that is true: the File menu's New, Open and Save
// answer "That command is not available yet."; the display routines do nothing.
#include <cstddef>

constexpr size_t savefile_path_size = 1024;
// The savefile a game is loaded from and saved to.
extern char savefile_path[savefile_path_size];

// The game entry: loads the savefile (or creates a character) and plays. Stands in: returns.
void launch_game(bool new_game);
// Saves the game at the command prompt.
void cmd_save_game();
// Copies the default visuals into the user ones and reads the font or tile visuals.
void restore_default_visuals();

#pragma once
// The one way into play: the character is loaded or created, the tables that depend on it are
// made, and levels run until the character dies or is saved and left; then the game ends the
// program. Also the savefile's name, saving, and retiring or suicide.
#include <cstddef>
#include <cstdint>

constexpr size_t savefile_path_size = 1024;
// The savefile a game is loaded from and saved to; empty for none.
extern char savefile_path[savefile_path_size];
// A live character was loaded, or the game was saved.
extern uint8_t character_saved;
// The seed of the run's first game instead of the clock; -1 for the clock.
extern int64_t fixed_game_seed;

// Loads the savefile (a new game, or no character in it, creates one) and plays to the end.
[[noreturn]] void launch_game(bool new_game);
// Runs level after level until the game is over: the character is dead (and did not cheat
// death) or was saved and left.
void play_levels();

// Rewrites the character name (at most 15 characters, control characters as '_'), the
// savefile base name made of it and savefile_path in the user data folder.
void derive_savefile_name();
// "user.prf", then the race's, the class's and the savefile base name's ".prf" files.
void load_user_pref_files();

// Q.
void cmd_retire_or_suicide();

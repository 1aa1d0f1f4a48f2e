#pragma once
// The whole game's start-up and shutdown: the news screen, loading every data file in order
// with a status line per step, the game's other arrays, and releasing it all again.

// Every array that is not a data file: 0.
int allocate_game_arrays();

// The whole start-up sequence; every failure stops the program.
void init_game_data();
// Releases everything start-up allocated; safe to call more than once.
void release_game_data();


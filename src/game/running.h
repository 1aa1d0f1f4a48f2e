#pragma once
// Running: step after step along what the player remembers of the map, following corridor
// bends and stopping where something worth a look comes up; the same steps follow a travel
// path. A run lives in the player record (run_counter, run_heading, run_previous_heading,
// run_state) and takes one step per player turn.
#include <cstdint>

// run_state entries.
constexpr int run_travelling = 0;   // following travel_path
constexpr int run_open_area = 1;    // no wall on either side yet
constexpr int run_break_right = 2;  // a wall was seen on that side while in the open
constexpr int run_break_left = 3;

// The travel path: keypad digits, the next step at travel_path_length (-1 when used up). It
// holds the longest path the travel window allows.
constexpr int travel_path_capacity = 2500;
extern char travel_path[travel_path_capacity];
extern int32_t travel_path_length;

// A direction 1..9 (not 5) starts a run that way (for command_argument steps, else 1000); 0
// takes the next step of the run or the travel.
void continue_running(int direction);
// The run's state from the walls beside the player and beside the grid ahead.
void start_run(int direction);
// True when the run must stop; otherwise it may turn the run along the corridor.
bool test_run_stop();

// From (row, column), direction d leads to a remembered wall (feature 48 or more) on the level;
// or to a grid off the level or not remembered.
bool is_known_wall_toward(int direction, int row, int column);
bool is_unmapped_toward(int direction, int row, int column);

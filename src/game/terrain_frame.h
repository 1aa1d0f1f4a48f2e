#pragma once
// What the commands that act on a grid beside the player share: the frame they run in (the
// direction, a target test that refuses for free, a turn, the confused stagger, the repeat
// count, the monster in the way, repetition or a disturbance), the chest and neighbour
// lookups of the easy options, and the skill that blindness, darkness and confusion lower.
#include <cstdint>

// The grid a terrain command acts on.
struct terrain_target {
    int row, column;
    int chest;    // the first chest there, when the command handles chests; 0 none
    int feature;  // the feature as the direction was chosen; 0 for a grid not remembered
};

struct terrain_command {
    // Shows the refusal and answers false; none takes no test. A chest needs none.
    bool (*test_target)(int row, int column);
    // One attempt at the target; true asks to be repeated.
    bool (*attempt)(const terrain_target& target);
    bool handles_chests;
    bool handles_monsters;  // the attempt meets a monster itself
    bool attack_disturbs;   // a monster attacked in the way ends the repetition
};

constexpr int turn_energy = 100;

// The frame, with the attempt at the end.
void run_terrain_command(const terrain_command& command);

// The keypad digit of a grid beside the player (5 for his own); 0 for any other.
int direction_to_grid(int row, int column);
// Which chests an easy option looks for beside the features.
enum class easy_chests : uint8_t { none, any, trapped };
// An easy option's choice: the known grids beside the player (and his own with include_own)
// whose feature passes the test, with the chests asked for; when exactly one is found the
// command's direction is set to it.
void preset_easy_direction(bool (*test)(int feature), bool include_own, easy_chests chests);
// "You see nothing there." for a grid the player does not know; true then.
bool refuse_unknown_grid(int row, int column);
// The first chest (an object index) of the grid's pile; 0 none.
int find_chest_at(int row, int column);
// The chest's traps are known: it is known, or its kind is aware and known on sight.
bool chest_traps_known(int chest);
// The chest's level: its pval within -99..99 (a damaged pval counts as 99 either way).
int chest_level(int chest);

// The known grids beside the player (and his own with include_own) whose feature passes the
// test; the last one found goes to row and column. Grids on the level's edge are skipped.
int count_adjacent_features(int* row, int* column, bool (*test)(int feature), bool include_own);
// The chests with a nonzero pval beside and under the player (with trapped_only those whose
// traps are known and set); the last one found goes to row and column.
int count_adjacent_chests(int* row, int* column, bool trapped_only);

// The skill divided by 10 when blind or on an unlit grid, and again when confused or
// hallucinating.
int reduced_skill(int skill);
// A failed attempt discards pending input under flush_failure.
void discard_input_on_failure();
// Feature tests of the grid: known (remembered) and on the level.
bool grid_is_known(int row, int column);
int grid_feature(int row, int column);
// A monster (not the player) stands there.
bool monster_on_grid(int row, int column);

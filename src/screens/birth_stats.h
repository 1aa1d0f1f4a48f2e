#pragma once
// The stats step of character creation: buying the six stats with points, or rolling them,
// with the autoroller (rolls until every stat reaches a typed minimum) or one roll at a time,
// then a reroll, a swap with the previous roll, or acceptance.
#include <cstdint>

#include "interface/player_record.h"

// Point buying: the cost of the values 10..18, against a budget.
constexpr int point_buy_lowest = 10;
constexpr int point_buy_highest = 18;
constexpr int point_buy_budget = 48;
extern const int point_cost_table[point_buy_highest - point_buy_lowest + 1];

// The roll before the last, for the swap.
struct previous_character_record {
    int16_t age_years;
    int16_t weight_pounds;
    int16_t height_inches;
    int16_t social_rank;
    int32_t gold_pieces;
    int16_t stats[stat_count];
    char history_lines[history_line_count][history_line_width];
};
extern previous_character_record previous_character;

// A rolling run stops at this many rolls of one stats step, met or not. Tests lower it.
constexpr int32_t autoroller_roll_cap = 1000000;
extern int32_t autoroller_roll_limit;

// The steps' results: -1 back to the menus, 0 the stats step again, 1 accepted.
int buy_stats_with_points();
int run_auto_roller(bool autoroller);

// Edits a minimum in the field at the cursor, starting from the text of value; a text
// buffer of stat_minimum_text_size. False on escape (the text is then empty).
constexpr int stat_minimum_text_size = 10;
bool edit_stat_minimum(char* text, int value);

void save_previous_character();
void swap_previous_character();

// The value moved by whole stat steps, as a stat is.
int16_t add_stat_bonus(int value, int bonus);
// Six stats from eighteen small dice (peak and current), and their adjusted values.
void roll_base_stats();
// Counts each adjusted stat that reaches its minimum; true when all six do.
bool tally_stat_minimums(const int16_t minimums[stat_count], int32_t successes[stat_count]);

// The stat bonus of the chosen race and class.
int birth_stat_bonus(int stat);
// The bonuses, hit points and mana of the stats as they stand, both gauges full.
void refresh_new_character();
// The sheet creation shows: the compact one on a small screen.
void show_birth_stage_sheet();

// Parsers of the player data files: p_race, p_class, p_magic, p_chest, p_hist, shop_own
// and cost_adj.
#pragma once

#include "data/parser.h"
#include "data/player_records.h"

int parse_p_race_line(char* line, data_file_header* header);
int parse_p_class_line(char* line, data_file_header* header);
int parse_p_magic_line(char* line, data_file_header* header);
int parse_p_chest_line(char* line, data_file_header* header);
int parse_p_hist_line(char* line, data_file_header* header);
int parse_shop_own_line(char* line, data_file_header* header);
int parse_cost_adj_line(char* line, data_file_header* header);

// Each returns 0, or 1 after showing its message.
int set_p_race_flag_by_name(p_race* race, const char* word);      // object flags
int set_p_race_special_by_name(p_race* race, const char* word);   // specials 128..159
int set_p_class_special_by_name(p_class* cls, const char* word);  // specials 192..223
int add_p_class_specialty_by_name(p_class* cls, const char* word, int slot);  // 0..254

// After both files are loaded: every named race's history chart, and every fragment's
// next chart, must hold a fragment of roll 100 or more (so that every draw finds one).
// 0, or 8 with parse_error_record naming the race (or the fragment, *in_races false).
int check_history_charts(const data_file_header* races, const data_file_header* histories,
                         bool* in_races);

// Parsers of monster.txt and vault.txt.
#pragma once

#include "data/monster_records.h"
#include "data/parser.h"

int parse_monster_race_line(char* line, data_file_header* header);
int parse_vault_line(char* line, data_file_header* header);

// Each returns 0, or 1 after showing "Unknown monster flag '%s'.".
int set_monster_race_flag_by_name(monster_race* race, const char* word);   // flag words 1-3
int set_monster_race_spell_by_name(monster_race* race, const char* word);  // spell words 1-4

// A vault's map must hold exactly height x width characters. The parser checks each record
// when the next one opens; this checks every named record once the file is read (the last
// one has no next). 0, 15 when a map is larger, 9 when smaller; parse_error_record names it.
int check_vault_maps(data_file_header* header);

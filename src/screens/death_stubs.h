#pragma once
// Stand-ins for the routines the death screens use that the game does not have yet. Each
// does the least that is true, and goes when its owner lands:
// - save_character_file: answers false (nothing is saved);
// - describe_object: the kind's name;
// - item_filter_accept_all, list_pack_for_prompt, list_equipment_for_prompt: one row per
//   object from row 1, label and name;
// - prompt_item: a letter picks the pack object of that letter;
// - show_object_info: the object's name and a key to go on;
// - show_character_sheet: the name, sex, race, class and level;
// - cmd_character_description: the sheet's first page until a key;
// - cmd_show_previous_messages: the newest messages until a key;
// - home_stock: the home's stock, empty until the stores exist.
#include <cstdint>

#include "objects/object_record.h"

bool save_character_file();

constexpr int object_name_size = 80;
// The object's name in buffer (at least object_name_size bytes).
void describe_object(char* buffer, const object* obj, int prefix, int mode);

extern uint8_t item_filter_accept_all;
void list_pack_for_prompt();
void list_equipment_for_prompt();

// Modes of prompt_item.
constexpr int item_prompt_equipment = 1;
constexpr int item_prompt_pack = 2;
// True with the chosen inventory slot in out.
bool prompt_item(int* out, const char* prompt, const char* nothing, int mode);

void show_object_info(const object* obj, int naming);
void show_character_sheet(int page);
void cmd_character_description();
void cmd_show_previous_messages();

// The home's objects and their count.
object* home_stock(int* count);

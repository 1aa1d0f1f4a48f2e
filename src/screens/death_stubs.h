#pragma once
// Stand-ins for the routines the death screens use that the game does not have yet. Each
// does the least that is true, and goes when its owner lands:
// - save_character_file: answers false (nothing is saved);
// - prompt_item: a letter picks the pack object of that letter;
// - show_object_info: the object's name and a key to go on;
// - cmd_character_description: the sheet's first page until a key;
// - cmd_show_previous_messages: the newest messages until a key;
// - home_stock: the home's stock, empty until the stores exist.
#include <cstdint>

#include "objects/object_record.h"

bool save_character_file();

// Modes of prompt_item.
constexpr int item_prompt_equipment = 1;
constexpr int item_prompt_pack = 2;
// True with the chosen inventory slot in out.
bool prompt_item(int* out, const char* prompt, const char* nothing, int mode);

void show_object_info(const object* obj, int naming);
void cmd_character_description();
void cmd_show_previous_messages();

// The home's objects and their count.
object* home_stock(int* count);

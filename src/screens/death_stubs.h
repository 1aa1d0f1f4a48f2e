#pragma once
// Stand-ins for the routines the death screens use that the game does not have yet. Each
// does the least that is true, and goes when its owner lands:
// - show_object_info: the object's name and a key to go on;
// - cmd_character_description: the sheet's first page until a key;
// - cmd_show_previous_messages: the newest messages until a key;
// - cmd_save_screen_dump: "That command is not available yet.".
#include <cstdint>

#include "objects/object_record.h"

void show_object_info(const object* obj, int naming);
void cmd_character_description();
void cmd_show_previous_messages();
// Saves the screen as it stands to a file.
void cmd_save_screen_dump();

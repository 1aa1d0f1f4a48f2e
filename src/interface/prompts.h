#pragma once
// The standard prompts on row 0: a text field, yes/no and three-way questions, quantities,
// a single key or event, the character's name and the "press any key" pause. Each puts
// its answer keys on the key buttons while it runs.
#include <cstdint>

#include "foundation/term.h"

constexpr int text_field_columns = 80;
constexpr int quantity_field_width = 6;
constexpr int quantity_digits = 5;

// A key handler of the text field: edits the buffer (field size n), moves the cursor and
// keeps the length; true when editing ends.
using edit_key_handler = bool (*)(char* buffer, int size, int* cursor, int* length,
                                  uint8_t key, bool first_key);

// Edits the buffer's text in a field at the cursor; the text always stays shorter than the
// field. True unless ended by Escape.
bool edit_text_field(char* buffer, int size, edit_key_handler handler);
bool handle_edit_key(char* buffer, int size, int* cursor, int* length, uint8_t key,
                     bool first_key);
// '*' puts a random name in the field.
bool handle_name_edit_key(char* buffer, int size, int* cursor, int* length, uint8_t key,
                          bool first_key);

bool ask_text(const char* prompt, char* buffer, int size);
bool ask_character_name();
int ask_quantity_value(const char* prompt, int maximum, int default_value);
int ask_quantity(const char* prompt, int maximum);
bool ask_yes_no(const char* question);
// 1 yes, 2 the third key, 0 no.
int ask_yes_no_other(const char* question, uint8_t third_key);
// False when the key is Escape.
bool ask_event(const char* prompt, term_event* out);
bool ask_key(const char* prompt, uint8_t* out);
void pause_at_row(int row);

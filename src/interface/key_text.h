#pragma once
// Key text: key sequences written as printable text with backslash and caret escapes, and
// special keys named in brackets through the trigger tables.
//
// A trigger is sent as 0x1F, its template expanded ('#' the key code, '&' the letters of
// the held modifiers, any other character itself), then 0x0D.
#include <cstddef>
#include <cstdint>

constexpr uint8_t trigger_start_key = 0x1F;
constexpr uint8_t trigger_end_key = 0x0D;
constexpr int trigger_name_limit = 200;
constexpr int trigger_modifier_limit = 12;
constexpr int trigger_code_longest = 99;

struct trigger_entry {
    char* name;
    char* code;          // key code of the unshifted key
    char* shifted_code;  // key code with shift held
};

struct trigger_setup {
    char* template_text;  // none: no triggers are named
    char* modifiers;      // one letter per modifier; 'S' is shift
    char* modifier_names[trigger_modifier_limit];
    trigger_entry names[trigger_name_limit];
    int name_count;
};
extern trigger_setup triggers;

// Replaces the whole setup: the template, the modifier letters and one name per letter.
// An empty template leaves no triggers. -1 when the name count differs from the letters
// or there are more than 12 letters (nothing is changed then).
int set_trigger_template(const char* template_text, const char* modifiers,
                         const char* const* modifier_names, int name_count);
// Adds a trigger name with its key codes (a missing shifted code repeats the unshifted one).
// 1 when the table already holds 200 names, -1 without a name or a code, else 0.
int add_trigger_name(const char* name, const char* code, const char* shifted_code);
void release_trigger_table();

// Decodes key text into bytes; never writes past the buffer and always terminates.
// A decoded zero byte ends the result.
void decode_key_text(char* buf, size_t size, const char* text);
// Encodes a key sequence as key text; stops five bytes before the buffer's end.
void encode_key_text(char* buf, size_t size, const char* keys);

// Appends the bytes of the bracketed trigger name at *text (at its '['), advancing *text.
void expand_trigger_name(char* buf, size_t size, const char** text);
// Appends "\[name]" for the trigger sequence at *keys (at 0x1F) and advances *keys past it;
// false (with the buffer's text cut back) when the sequence names no trigger.
bool name_trigger_sequence(char* buf, size_t size, const char** keys);

int hex_digit_value(int c);
char hex_digit_char(int value);

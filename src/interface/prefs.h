#pragma once
// Preference files: lines that set keymaps, macros, triggers, colours, visuals, message
// colours, window flags, options, squelch and autoinscriptions, with "?:" conditions and
// '%' includes. Line results: 0 accepted, 1 refused (a refused line changes nothing).
#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr size_t pref_action_size = 1024;
constexpr size_t pref_line_size = 1024;     // lines of at most 1022 characters
constexpr int pref_include_depth_limit = 16;  // files open at once, the first included

// The action of the next "C:" and "P:" lines (decoded keys).
extern char pref_action_buffer[pref_action_size];

// The two folders a named file is looked up in, in order: the pref folder, then the user
// folder. An empty folder is not searched.
void set_pref_folders(const char* pref_folder, const char* user_folder);

// Reads the file; -1 when neither folder has it, else 0 or the result of the line that
// stopped it (that line is reported on the message line).
int load_pref_file(const char* name);
// Reads an open stream as the preference file of that name (the name its messages give);
// 0 or the result of the line that stopped it. Included files come from the folders.
int read_pref_lines(std::FILE* stream, const char* name);
// Empty, white-space-led and '#' lines.
bool is_pref_comment(const char* line);
// Applies one directive line (the line is cut up by the splitting).
int apply_pref_line(char* line);
// The value of the next term at *text, which is advanced; the character that ended the
// term goes to *terminator. The text is cut up as it is read.
const char* evaluate_pref_condition(char** text, char* terminator);
// Cuts text at ':' and '/' into at most max fields, the last taking the rest; a backslash
// or a quoted character ('c' or '\c') does not split. Returns the number of fields.
int split_pref_fields(char* text, int max, char** fields);
// Exactly count fields: the text is split into at most count + 1, so that a line with more
// fields is seen and refused.
bool split_pref_fields_exactly(char* text, int count, char** fields);
// The two bytes of a visual line from fields 1 and 2; false outside 0-255.
bool read_pref_visual(char** fields, uint8_t* attr, uint8_t* ch);

// Directives about records that live above this layer: "F:", "K:", "R:" and "L:" (the look
// of a terrain, kind, race or flavour record), "U:" (of an object class), "E:" (an object
// class's colour), "B:" (a kind's autoinscription) and "Q:" (squelch settings). Each takes
// the text after the letter and its ':' and answers 0 when accepted, 1 when refused; a
// missing entry refuses the line. Their owner installs them at start-up.
struct pref_record_hooks {
    int (*apply_record_visual)(char letter, char* text);
    int (*apply_class_visual)(char* text);
    int (*apply_class_colour)(char* text);
    int (*apply_autoinscription)(char* text);
    int (*apply_squelch)(char* text);
};
extern pref_record_hooks pref_record_lines;

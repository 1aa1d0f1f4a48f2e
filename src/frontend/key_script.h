#pragma once
// Scripted input for headless runs: keys and stylus taps written as text.
//
// Notation: key text, as preference files write keys: every byte stands for its own key,
// except
//   \e escape   \r return   \n line feed   \t tab   \s space   \a bell   \b backspace
//   \\ backslash   \^ caret   \ and any other character: that character
//   \xHH        the key with that hexadecimal code (01-FF); \x without two digits is '?'
//   ^X          the control key of X (X & 0x1F; ^? is 127)
//   \[name]     the trigger sequence of a special key named by the trigger tables, such
//               as \[F1]; its bytes arrive together, as a front end sends them
// and, for scripts only,
//   \{C,R}      a tap at column C, row R (left button); \{C,R,B} with button B
//   \<name>     a command of the File menu: \<new>, \<open>, \<save>, \<scores>, \<exit>,
//               or \<open:NAME>, which opens the saved game NAME of the user data folder;
//               \<close> closes the window; \<menu:ID> any menu item or command bar
//               button by its id (0-65535)
// Line breaks in the script are layout only; write \r or \n for those keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t script_item_key = 1;
constexpr uint8_t script_item_tap = 2;
constexpr uint8_t script_item_menu = 3;

// File-menu commands a script can give.
enum script_menu_command : uint8_t {
    script_menu_new = 1,
    script_menu_open,
    script_menu_save,
    script_menu_scores,
    script_menu_exit,
    script_menu_close,  // not a menu item: closing the window
    script_menu_by_id,  // \<menu:ID>: the id is in menu_id
};

struct key_script_item {
    uint8_t kind;
    uint8_t key;
    int16_t column;
    int16_t row;
    int16_t button;
    uint8_t joined = 0;  // queued together with the item before (one key press)
    uint8_t menu = 0;    // the command of a menu item
    int16_t name = -1;   // its answer in key_script::names (\<open:NAME>), -1 for none
    uint16_t menu_id = 0;
};

struct key_script {
    std::vector<key_script_item> items;
    std::vector<std::string> names;
};

// 0 on success; -1 with a message naming the place of the fault, and the script left empty.
int parse_key_script(const char* text, size_t length, key_script* out, char* error,
                     size_t error_size);
int read_key_script_file(const char* path, key_script* out, char* error, size_t error_size);

#pragma once
// Scripted input for headless runs: keys and stylus taps written as text.
//
// Notation: every byte stands for its own key, except
//   \e escape   \r return   \n line feed   \t tab   \\ backslash   \^ caret
//   \xHH        the key with that hexadecimal code (01-FF)
//   ^X          the control key of X (^A is 1 ... ^_ is 31, ^? is 127)
//   \{C,R}      a tap at column C, row R (left button); \{C,R,B} with button B
// Line breaks in the script are layout only; write \r or \n for those keys.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint8_t script_item_key = 1;
constexpr uint8_t script_item_tap = 2;

struct key_script_item {
    uint8_t kind;
    uint8_t key;
    int16_t column;
    int16_t row;
    int16_t button;
};

struct key_script {
    std::vector<key_script_item> items;
};

// 0 on success; -1 with a message naming the place of the fault, and the script left empty.
int parse_key_script(const char* text, size_t length, key_script* out, char* error,
                     size_t error_size);
int read_key_script_file(const char* path, key_script* out, char* error, size_t error_size);

#pragma once
// The message line: row 0 of the main term. Short messages share it; when it is full the
// player acknowledges with "-more-". With easy_more the overflow is queued and reviewed
// in one go by show_unseen_messages.
#include <cstdint>

constexpr int message_shown_longest = 1000;  // longer messages are logged, not drawn
constexpr uint8_t more_prompt_colour = 14;   // light blue

extern uint8_t message_line_shown;
extern int32_t message_line_column;

// Sounds are never installed here; the hook stays for a front end that has them.
extern uint8_t sound_enabled;
extern void (*sound_hook)(int type);
void play_message_sound(int type);

void show_message(const char* text);
void show_message_formatted(const char* format, ...);
void show_message_with_sound(int type, const char* text);
void show_message_with_sound_formatted(int type, const char* format, ...);
// No text only flushes the line.
void show_typed_message(int type, const char* text);
void show_more_prompt(int column);
void flush_message_line();
// Reviews the queued messages page by page; with the flag, ends at "Command:" and passes
// the last key read on as the queued command.
void show_unseen_messages(bool with_command_prompt);

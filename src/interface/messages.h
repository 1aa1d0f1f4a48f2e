#pragma once
// The message log: a ring of typed messages with repeat counts over one 32 KB text ring,
// in which recent equal texts share their storage. Logging never allocates.
#include <cstdint>

constexpr int message_slot_count = 2048;     // keeps at most 2047 messages
constexpr int message_text_size = 32768;
constexpr int message_reuse_window = 8192;   // equal texts this close behind the head are shared
constexpr int message_longest = 8191;        // longer texts are not logged
constexpr int message_type_count = 29;
constexpr uint16_t message_none_unseen = 32768;

// Message types used by this layer.
constexpr int message_type_generic = 0;
constexpr int message_type_bell = 25;

struct message_log_record {
    uint16_t message_text_offset[message_slot_count];
    uint16_t message_type[message_slot_count];
    uint16_t message_repeat[message_slot_count];
    char message_text[message_text_size];
    uint16_t message_next;
    uint16_t message_oldest;
    uint16_t message_first_unseen;
    uint16_t message_text_head;
    uint16_t message_text_tail;
};

extern message_log_record* message_log;
extern uint8_t message_type_colours[message_type_count];
// Messages wait in the log for show_unseen_messages (easy_more).
extern uint8_t messages_queued;

void allocate_message_log();
void release_message_log();

// Adds a message; nothing for no text or a text of 8192 characters or more.
void log_message(const char* text, int type);

int count_logged_messages();
// Age 0 is the newest. A repeated message reads "text <Nx>" (in a buffer the next call
// overwrites); "" for an age out of range.
const char* get_logged_message_text(int age);
int get_logged_message_type(int age);
uint8_t get_logged_message_colour(int age);
// The same by ring slot, for walking the unseen messages.
const char* get_message_text_by_slot(int slot);
int get_message_type_by_slot(int slot);

uint8_t get_message_type_colour(int type);
// 1 (refused) for a type outside 0-28, else 0.
int set_message_type_colour(int type, uint8_t colour);

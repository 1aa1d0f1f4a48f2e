#pragma once
// The hall of fame: the score file of at most 100 records of dead characters, best first, the
// entry of a death, and the paged lists (the whole file, the list around a new entry and the
// preview of where a living character would stand).
#include <cstddef>
#include <cstdint>

// One record: text fields, each ended by a NUL within its width, every other byte zero.
struct score_record {
    char version[8];
    char points[10];  // "%9lu": right-aligned, so the texts sort as the numbers
    char gold[10];
    char turns[10];
    char date[10];  // "Jan  1 26", or "@yyyymmdd" in older files
    char name[16];
    char user[8];
    char sex[2];  // 'm' or 'f'
    char race[3];
    char class_index[3];
    char level[4];
    char depth[4];  // where the character ended
    char highest_level[4];
    char deepest_depth[4];
    char cause[32];
};
static_assert(sizeof(score_record) == 128 && offsetof(score_record, name) == 48);
static_assert(offsetof(score_record, sex) == 72 && offsetof(score_record, cause) == 96);

constexpr int score_record_limit = 100;

// The open score file, or -1; open only while a game ends or the scores are shown.
extern int score_file_handle;
// Where the last death was entered, -1 when it was not.
extern int new_score_slot;

// Peak experience + 100 x the deepest depth.
long compute_score_points();
// The record of the player as it stands, with the date and cause given.
void build_score_record(score_record* record, const char* date, const char* cause);

// Position at record n, read or write one record: 0 on success.
int seek_score_record(int n);
int read_score_record(score_record* record);
int write_score_record(const score_record* record);

// The whole records of the file from its start, at most 100 (a trailing part is ignored).
int read_score_records(score_record* records, int limit);
// How many records stay at or above the record (99 when 100 do); -1 without a file.
int find_score_slot(const score_record* record);
// Puts the record in its place and replaces the file whole (the handle then reads the new
// file); the slot, or -1 when it falls below 100 records or the file cannot be replaced.
int insert_score_record(const score_record* record);

// The refusal shown for a death that gets no record, or none.
const char* score_refusal_text();
// Enters the dead player (dated by the clock value) unless refused; nonzero only when locking
// or unlocking the file failed.
int record_death_score(uint32_t death_time);

// The paged list from entry first up to (not including) limit, highlighting one entry; with a
// preview record, the preview stands at the highlight in light green.
void show_score_list(int first, int limit, int highlight, const score_record* preview);
// Where the living player would stand.
void show_score_preview();
// The list around the entry of the last death.
void show_top_scores();

/*
 * Keeps a ranked file of dead characters as fixed-size text records and draws it in pages. The
 * functions share one file handle, which must already be open; with a negative handle they do
 * nothing or report failure. A death passes the refusal tests, becomes a record, and is inserted
 * under a lock by rewriting the whole file, and its slot is remembered for the list shown
 * afterwards. The preview builds the same kind of record for a living character but only looks up
 * its place, and writes nothing.
 */
#include "screens/scores.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/player_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "foundation/clock.h"
#include "game/game_state.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "platform/files.h"
#include "interface/options.h"

int score_file_handle = -1;
int new_score_slot = -1;

namespace {

constexpr long score_record_bytes = sizeof(score_record);
constexpr int entry_text_size = 256;

// Writes one field, always ended by its NUL within the width.
void put_field(char* field, size_t width, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Text that is too long is cut to width - 1 characters, so a long value can't run into the
    // next field.
    std::vsnprintf(field, width, format, args);
    va_end(args);
}

// A field as text, bounded to its width even without its NUL.
template <size_t width>
void field_text(char (&out)[width + 1], const char (&field)[width]) {
    // Records come from a file, so a field may lack its NUL; strlen could then run on into the
    // fields after it.
    size_t length = strnlen(field, width);
    std::memcpy(out, field, length);
    out[length] = '\0';
}

// The same without its leading spaces.
template <size_t width>
const char* trimmed_field(char (&out)[width + 1], const char (&field)[width]) {
    // The result points into out, so the caller must keep that buffer for as long as it uses the
    // text.
    field_text(out, field);
    const char* text = out;
    while (*text == ' ') text++;
    return text;
}

// Compares digits as text, which works because points are right-aligned in nine columns and a
// space sorts below a digit: "     1200" comes after "      900". The result is positive when a
// has more points.
int compare_points(const score_record& a, const score_record& b) {
    return std::strncmp(a.points, b.points, sizeof a.points);
}

// The index in a field, or -1 when it holds no number.
template <size_t width>
long field_number(const char (&field)[width]) {
    char text[width + 1];
    field_text(text, field);
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // strtol skips leading spaces, so " 3" gives 3, while a blank or non-numeric field leaves end
    // at the start and gives -1.
    return end == text ? -1 : value;
}

// The index comes from the file and may not fit the loaded tables, so it is checked against the
// current count before use; a bad index or a table not loaded shows as "?".
template <size_t width>
const char* race_or_class_name(const char (&field)[width], bool race) {
    long index = field_number(field);
    if (!limits || index < 0) return "?";
    if (race) {
        if (!p_race_table || index >= limits->p_race_count) return "?";
        return get_record_name(data_p_race, p_race_table[index].name);
    }
    if (!p_class_table || index >= limits->p_class_count) return "?";
    return get_record_name(data_p_class, p_class_table[index].name);
}

bool small_screen() { return small_screen_flag != 0; }

// Draws entry number with its record from the row, four rows (seven on the small screen).
void draw_score_entry(int number, const score_record& r, uint8_t colour, int row) {
    // Each buffer is one byte longer than its field, as field_text requires, to leave room for the
    // added NUL.
    char points[11], name[17], depth[5], cause[33], user[9], date[11], gold[11], turns[11];
    field_text(points, r.points);
    field_text(name, r.name);
    field_text(depth, r.depth);
    field_text(cause, r.cause);
    const char* user_text = trimmed_field(user, r.user);
    const char* date_text = trimmed_field(date, r.date);
    const char* gold_text = trimmed_field(gold, r.gold);
    const char* turns_text = trimmed_field(turns, r.turns);
    char stamped[16];
    // An older date such as "@20240131" is cut into 4, 2 and 2 digits and shown as "2024-01-31";
    // other dates are shown as stored.
    if (std::strlen(date) == 9 && date[0] == '@') {
        std::snprintf(stamped, sizeof stamped, "%.4s-%.2s-%.2s", date + 1, date + 5, date + 7);
        date_text = stamped;
    }
    // A level that can't be read is shown as 0 and not as the -1 that marks the failure.
    long level = field_number(r.level);
    if (level < 0) level = 0;
    const char* race = race_or_class_name(r.race, true);
    const char* cls = race_or_class_name(r.class_index, false);

    char lines[6][entry_text_size];
    int count;
    if (small_screen()) {
        std::snprintf(lines[0], entry_text_size, "%3d.%9s  %s the", number, points, name);
        std::snprintf(lines[1], entry_text_size, "               %s %s, Level %ld", race, cls, level);
        std::snprintf(lines[2], entry_text_size, "               Killed by %s", cause);
        std::snprintf(lines[3], entry_text_size, "               on level %s", depth);
        std::snprintf(lines[4], entry_text_size, "               (User %s, Date %s,", user_text, date_text);
        std::snprintf(lines[5], entry_text_size, "               Gold %s, Turn %s).", gold_text, turns_text);
        count = 6;
    } else {
        std::snprintf(lines[0], entry_text_size, "%3d.%9s  %s the %s %s, Level %ld", number, points, name, race, cls,
                      level);
        std::snprintf(lines[1], entry_text_size, "               Killed by %s on dungeon level %s", cause, depth);
        std::snprintf(lines[2], entry_text_size, "               (User %s, Date %s, Gold %s, Turn %s).", user_text,
                      date_text, gold_text, turns_text);
        count = 3;
    }
    for (int i = 0; i < count; i++) term_put_text_at(0, row + i, -1, colour, lines[i]);
}

// Replaces the score file by the records: a new file beside it, written and synced, is
// renamed over it. The old file stays whole on any failure.
bool replace_score_file(const score_record* records, int count) {
    char path[path_size], temp[path_size];
    if (!score_file_path(path, sizeof path)) return false;
    size_t length = std::strlen(path);
    // sizeof ".new" counts the NUL too, so the path, the suffix and its end must all fit in temp.
    if (length + sizeof ".new" > sizeof temp) return false;
    std::memcpy(temp, path, length);
    std::memcpy(temp + length, ".new", sizeof ".new");
    platform_delete_file(temp);  // left by a run that stopped half way
    int file = create_raw_file(temp, 0644);
    if (file < 0) return false;
    bool ok = write_raw_file(file, records, static_cast<size_t>(count) * sizeof(score_record)) == 0;
    ok = ok && platform_sync_file(file);
    // The close stands on the left of && so that it runs even after a failed write or sync;
    // otherwise the handle would leak. Its own failure also stops the rename.
    ok = close_raw_file(file) == 0 && ok;
    ok = ok && platform_rename_file(temp, path);
    if (!ok) {
        platform_delete_file(temp);
        return false;
    }
    // A handle on the replaced file would list the old scores.
    close_raw_file(score_file_handle);
    score_file_handle = open_raw_file(path, 1);
    return true;
}

}  // namespace

// Peak experience 1500 and a deepest depth of 12 give 1500 + 1200 = 2700. Both are high-water
// marks, so lost experience or a climb back up costs no points.
long compute_score_points() { return static_cast<long>(player->peak_experience) + 100L * player->deepest_depth; }

void build_score_record(score_record* record, const char* date, const char* cause) {
    // The record is written to the file as raw bytes, so the space behind each text must be
    // cleared first or stray memory would be stored with it.
    std::memset(record, 0, sizeof *record);
    put_field(record->version, sizeof record->version, "%u.%u.%u", 2u, 9u, 1u);
    put_field(record->points, sizeof record->points, "%9lu", static_cast<unsigned long>(compute_score_points()));
    put_field(record->gold, sizeof record->gold, "%9lu", static_cast<unsigned long>(player->gold_pieces));
    put_field(record->turns, sizeof record->turns, "%9lu", static_cast<unsigned long>(game_turn));
    put_field(record->date, sizeof record->date, "%s", date);
    // Names are cut to 15 characters and causes, below, to 31, which leaves the last byte of each
    // field for the NUL.
    put_field(record->name, sizeof record->name, "%-.15s", options ? options->character_name : "");
    put_field(record->user, sizeof record->user, "%7u", 0u);
    put_field(record->sex, sizeof record->sex, "%c", player->sex_index ? 'm' : 'f');
    put_field(record->race, sizeof record->race, "%2d", player->race_index);
    put_field(record->class_index, sizeof record->class_index, "%2d", player->class_index);
    put_field(record->level, sizeof record->level, "%3d", player->character_level);
    put_field(record->depth, sizeof record->depth, "%3d", player->current_depth);
    put_field(record->highest_level, sizeof record->highest_level, "%3d", player->highest_level);
    put_field(record->deepest_depth, sizeof record->deepest_depth, "%3d", player->deepest_depth);
    put_field(record->cause, sizeof record->cause, "%-.31s", cause);
}

// Record n starts at n x 128 bytes, so record 3 is at byte 384.
int seek_score_record(int n) { return seek_raw_file(score_file_handle, n * score_record_bytes); }

int read_score_record(score_record* record) { return read_raw_file(score_file_handle, record, sizeof *record); }

int write_score_record(const score_record* record) {
    return write_raw_file(score_file_handle, record, sizeof *record);
}

// Starts from the beginning whatever the handle's position was, and stops at the first read that
// fails. The array must have room for limit records.
int read_score_records(score_record* records, int limit) {
    if (score_file_handle < 0 || seek_score_record(0)) return 0;
    int count = 0;
    while (count < limit && read_score_record(&records[count]) == 0) count++;
    return count;
}

// Counts the stored records with at least as many points, the same rule for ties that
// insert_score_record uses, so the preview stands where a real entry would go. With 100 records at
// or above it the answer is held at 99, where an insertion would be refused.
int find_score_slot(const score_record* record) {
    if (score_file_handle < 0 || seek_score_record(0)) return -1;
    score_record stored;
    int count = 0;
    while (count < score_record_limit && read_score_record(&stored) == 0 && compare_points(stored, *record) >= 0)
        count++;
    return count < score_record_limit ? count : score_record_limit - 1;
}

int insert_score_record(const score_record* record) {
    if (score_file_handle < 0) return -1;
    // One place more than the limit, because a full list is shifted down before its last record is
    // dropped.
    static score_record records[score_record_limit + 1];
    int count = read_score_records(records, score_record_limit);
    // After every record at or above it: an equal score keeps its older entries first.
    int slot = 0;
    while (slot < count && compare_points(records[slot], *record) >= 0) slot++;
    // Reached when 100 records are at or above this one; the file is then left untouched.
    if (slot >= score_record_limit) return -1;
    // With 100 records and slot 40, records 40-99 move to 41-100. The ranges overlap, which
    // memmove allows. The count stays 100, so the record now at index 100 is not written.
    std::memmove(&records[slot + 1], &records[slot], static_cast<size_t>(count - slot) * sizeof(score_record));
    records[slot] = *record;
    if (count < score_record_limit) count++;
    return replace_score_file(records, count) ? slot : -1;
}

// The first reason that applies is returned, so the order of the tests decides which text a player
// with several reasons sees.
const char* score_refusal_text() {
    uint16_t penalties = player->score_penalty_flags;
    // The low four bits of the penalties are tested here and the next four below; one bit set in a
    // group is enough.
    if (penalties & 0x000F) return "Score not registered for wizards.";
    if (penalties & 0x00F0) return "Score not registered for automatons.";
    // The score copies stay set after a cheat option is turned off again.
    for (int n = 0; n < 10; n++)
        if (option_on(opt_cheat_peak + n) || option_on(opt_score_peek + n)) return "Score not registered for cheaters.";
    // A winner skips both tests below and so can be entered even after quitting.
    if (!player->game_won) {
        // The bound is the size of the whole field, not the length of the word, so a longer cause
        // that merely begins with this word doesn't match.
        if (!std::strncmp(player->cause_of_death, "Interrupting", sizeof player->cause_of_death))
            return "Score not registered due to interruption.";
        if (!std::strncmp(player->cause_of_death, "Quitting", sizeof player->cause_of_death))
            return "Score not registered due to quitting.";
    }
    return nullptr;
}

// A refusal, a missing file and a failed insertion don't count as errors here. The caller learns
// from new_score_slot whether the death was entered.
int record_death_score(uint32_t death_time) {
    if (score_file_handle < 0) return 0;
    if (const char* refusal = score_refusal_text()) {
        show_message(refusal);
        flush_message_line();
        // Clears the slot of an earlier death, so show_top_scores doesn't highlight an entry that
        // has nothing to do with this one.
        new_score_slot = -1;
        return 0;
    }
    char date[16], cause[cause_of_death_size];
    format_score_date(death_time, date, sizeof date);
    copy_bounded(cause, player->cause_of_death, sizeof cause);
    score_record record;
    build_score_record(&record, date, cause);
    // Taken before the insertion reads the file, because the list is read, changed and written
    // back as a whole; an entry added by another holder of the lock in between would be lost.
    if (lock_raw_file(score_file_handle, 1)) return 1;
    new_score_slot = insert_score_record(&record);
    return lock_raw_file(score_file_handle, 0) != 0;
}

void show_score_list(int first, int limit, int highlight, const score_record* preview) {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    int rows_per_entry = small_screen() ? 7 : 4;
    // Two rows above the entries and two below are set aside. On 24 rows that gives 20 / 4 = 5
    // entries a page, or 20 / 7 = 2 on the small screen. The minimum of one set below keeps the
    // page loop moving forward on a very short screen.
    int per_page = (height - 4) / rows_per_entry;
    if (per_page < 1) per_page = 1;
    if (score_file_handle < 0) return;
    if (first < 0) first = 0;
    if (limit > score_record_limit) limit = score_record_limit;
    // A negative limit asks for the top ten.
    if (limit < 0) limit = 10;
    static score_record records[score_record_limit];
    int stored = read_score_records(records, score_record_limit);
    // The preview takes a place (and a number) of its own, so no record drops off for it.
    int preview_at = preview && highlight >= first && highlight <= stored ? highlight : -1;
    int end = stored + (preview_at >= 0 ? 1 : 0);
    // The limit is at most 100, so with 100 stored records and a preview the last record is left
    // off the list.
    if (end > limit) end = limit;
    // Has no step of its own: the inner loop advances entry, and the next page goes on from where
    // it stopped.
    for (int entry = first; entry < end;) {
        term_clear_screen();
        draw_centred_text("Cryptward Hall of Fame", 0);
        for (int i = 0; i < per_page && entry < end; i++, entry++) {
            int row = 2 + i * rows_per_entry;
            if (entry == preview_at) {
                draw_score_entry(entry + 1, *preview, colour_light_green, row);
                continue;
            }
            // Entries after the preview are one ahead of their records. With the preview at 1,
            // entry 0 shows record 0 and entry 2 shows record 1.
            int index = preview_at >= 0 && entry > preview_at ? entry - 1 : entry;
            // Yellow marks a stored record; when a preview is drawn, its light green is the only
            // highlight.
            uint8_t colour = entry == highlight && preview_at < 0 ? colour_yellow : colour_white;
            draw_score_entry(entry + 1, records[index], colour, row);
        }
        erase_and_draw_centred_text("[Press ESC to quit, any other key to continue.]", height - 1);
        term_event event{};
        read_input_event(&event);
        term_erase_cells(0, height - 1, width);
        if ((event.kind & event_key) && event.key == key_escape) break;
    }
}

void show_score_preview() {
    if (score_file_handle < 0) {
        show_message("Score file unavailable.");
        flush_message_line();
        return;
    }
    score_record record;
    build_score_record(&record, "TODAY", "nobody (yet!)");
    int slot = find_score_slot(&record);
    bool small = small_screen();
    // A slot beyond the first ten gets two lists: the leaders, then its neighbourhood. Slot 40 on
    // the normal screen covers entries 38 to 46, printed as numbers 39 to 47, as far as records
    // exist. A slot of 9 or less fits in one list from the top.
    if (slot > 9) {
        show_score_list(0, small ? 4 : 5, -1, nullptr);
        show_score_list(slot - 2, slot + (small ? 2 : 7), slot, &record);
    } else {
        show_score_list(0, small ? 10 : 15, slot, &record);
    }
}

void show_top_scores() {
    term_clear_screen();
    if (score_file_handle < 0) {
        show_message("Score file unavailable.");
        flush_message_line();
        return;
    }
    bool small = small_screen();
    // Without an entry from the last death, this is the plain top ten with nothing highlighted.
    if (new_score_slot == -1) {
        show_score_list(0, 10, -1, nullptr);
    } else if (new_score_slot < 10) {
        show_score_list(0, small ? 8 : 15, new_score_slot, nullptr);
    } else {
        show_score_list(0, small ? 4 : 5, new_score_slot, nullptr);
        // Begins two places above the new entry so that it is seen among its rivals. The record is
        // already in the file, so no preview is passed.
        show_score_list(new_score_slot - 2, new_score_slot + (small ? 3 : 7), new_score_slot, nullptr);
    }
}

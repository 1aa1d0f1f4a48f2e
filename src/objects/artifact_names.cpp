/*
 * Supplies random artifacts with names and packs the names of all artifacts into one block. A name
 * is first sought in one of four loaded files, chosen by item type and curse; failing that, a word
 * is drawn letter by letter from trigram counts. The statistics and the name files must therefore
 * be loaded before names are picked. Finished random names wait in random_artifact_names until the
 * rebuild copies them into the block and gives the records their offsets.
 */
#include "objects/artifact_names.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "interface/message_line.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"

char random_artifact_names[invented_artifact_slots][random_artifact_name_longest + 1];
artifact_name_trigrams_record artifact_name_trigrams;
bool no_name_statistics = false;

namespace {

constexpr int word_refusal_limit = 10;
constexpr int word_restart_limit = 100;
constexpr int shortest_word = 5;
constexpr int longest_word = 9;

// A counted name file read whole: its count line and the lines after it as a picker reads
// them (each cut to 78 characters; a line too long for the reader cannot be picked).
constexpr int name_file_line_limit = 512;
constexpr size_t name_file_line_size = 79;
struct name_file {
    const char* file_name;
    // As read from the file's first line; it may exceed the number of lines actually stored.
    long count;  // 0: no valid count (or no file)
    bool opened;
    int line_count;
    char lines[name_file_line_limit][name_file_line_size];
    bool readable[name_file_line_limit];
};

name_file name_files[4] = {{"w_normal.txt", 0, false, 0, {}, {}},
                           {"w_cursed.txt", 0, false, 0, {}, {}},
                           {"a_normal.txt", 0, false, 0, {}, {}},
                           {"a_cursed.txt", 0, false, 0, {}, {}}};

void load_name_file(name_file& file) {
    file.count = 0;
    file.line_count = 0;
    char path[path_size];
    join_path(path, sizeof path, random_line_folder ? random_line_folder : "", file.file_name);
    FILE* stream = open_stream(path, "r");
    file.opened = stream != nullptr;
    if (!stream) return;
    char line[1024];
    if (read_text_line(stream, line, 80) == text_line_read) {
        char* end = nullptr;
        long count = std::strtol(line, &end, 10);
        // Text that is no number, zero or a negative count leaves count at 0, and then no lines
        // are loaded.
        if (end != line && count > 0) file.count = count;
    }
    // A pick reads at most count + 1 lines past the count line.
    const long wanted = file.count ? std::min<long>(file.count + 1, name_file_line_limit) : 0;
    while (file.line_count < wanted) {
        int got = read_text_line(stream, line, sizeof line);
        if (got == text_line_end) break;
        copy_bounded(file.lines[file.line_count], line, name_file_line_size);
        // An overlong line still takes its place, so later lines keep their numbers, but a pick
        // that lands on it fails.
        file.readable[file.line_count] = got == text_line_read;
        file.line_count++;
    }
    close_stream(stream);
}

// A random line as pick_random_file_line draws it: -1 without the file, 1 without a line.
int pick_name_file_line(const name_file& file, char* out, size_t size) {
    if (size) out[0] = '\0';
    if (!file.opened) return -1;
    if (!file.count) return 1;
    // With a count of 3 the pick is 2 to 4, which is index 1 to 3 below. The first stored line is
    // never drawn, which is why count + 1 lines are loaded.
    const int64_t pick = random_below(file.count) + 2;  // the pick-th line after the count
    if (pick > file.line_count || !file.readable[pick - 1]) return 1;
    copy_bounded(out, file.lines[pick - 1], size);
    return 0;
}

int letter_symbol(int c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

void count_step(int p2, int p1, int s) {
    artifact_name_trigrams_record& t = artifact_name_trigrams;
    // One more would wrap the total to 0, and draw_symbol would take the row for empty.
    if (t.totals[p2][p1] == UINT32_MAX) return;  // the row is full; its counts stay consistent
    t.counts[p2][p1][s]++;
    t.totals[p2][p1]++;
}

bool is_vowel(int s) { return std::strchr("aeiou", 'a' + s) != nullptr; }

// The next symbol after p2, p1; -1 when the row has no counts.
int draw_symbol(int p2, int p1) {
    const artifact_name_trigrams_record& t = artifact_name_trigrams;
    if (!t.totals[p2][p1]) return -1;
    // Weighted draw: v walks down the row, losing each count it passes. With counts 2, 0, 3 a v of
    // 2 drops to 0 at the first symbol, passes the empty second and stops at the third. A symbol
    // with count 0 is never chosen while the counts add up to the total.
    int64_t v = random_below(t.totals[p2][p1]);
    int s = 0;
    while (s < name_word_end && v >= t.counts[p2][p1][s]) v -= t.counts[p2][p1][s++];
    return s;
}

// Relies on the tvals from hafted to sword being consecutive.
bool armament_tval(int tval) { return tval == tval_bow || (tval >= tval_hafted && tval <= tval_sword); }

// A line of the record's file; with allow_word a word is invented when there is none.
void name_from_file(int index, char* out, size_t size, bool allow_word) {
    const artifact& art = artifact_table[index];
    // Indexes name_files in its declared order: 0 and 1 are the normal and cursed weapon files, 2
    // and 3 those for everything else.
    const int which = (armament_tval(art.tval) ? 0 : 2) + ((art.flags3 & obj3_LIGHT_CURSE) ? 1 : 0);
    if (pick_name_file_line(name_files[which], out, size) == 0) return;
    if (no_name_statistics || !allow_word) {
        // A caller that merely forbids invented words gets an empty name without these messages.
        if (no_name_statistics) {
            show_message("Cannot find any files with names or naming resources!");
            show_message("Your 'files' folder lacks needed documents!");
        }
        out[0] = '\0';
        return;
    }
    char word[longest_word + 1];
    if (invent_artifact_word(word, sizeof word)) format_invented_name(out, size, word);
    else out[0] = '\0';
}

}  // namespace

void learn_name_statistics() {
    artifact_name_trigrams = {};
    // Assumed until the first letter is counted, so a missing file or one without letters leaves
    // it set.
    no_name_statistics = true;
    char path[path_size];
    join_path(path, sizeof path, random_line_folder ? random_line_folder : "", "names.txt");
    FILE* stream = open_stream(path, "r");
    if (!stream) return;
    // Two end symbols stand for the start of a word; invent_artifact_word starts from the same
    // pair.
    int p2 = name_word_end, p1 = name_word_end;
    for (;;) {
        const int c = std::getc(stream);
        const int s = c == EOF ? -1 : letter_symbol(c);
        if (s >= 0) {
            count_step(p2, p1, s);
            p2 = p1;
            p1 = s;
            no_name_statistics = false;
            continue;
        }
        // Counts an end only after a letter, so runs of spaces or newlines add nothing. "Bo"
        // counts b after end-end, o after end-b, and end after b-o.
        if (p1 != name_word_end) count_step(p2, p1, name_word_end);
        p2 = p1 = name_word_end;
        if (c == EOF) break;
    }
    close_stream(stream);
}

void load_artifact_name_files() {
    for (name_file& file : name_files) load_name_file(file);
}

bool invent_artifact_word(char* out, size_t size) {
    if (size) out[0] = '\0';
    char word[longest_word + 1];
    for (int restart = 0; restart <= word_restart_limit; restart++) {
        int p2 = name_word_end, p1 = name_word_end, length = 0, vowels = 0, refusals = 0;
        for (;;) {
            const int s = draw_symbol(p2, p1);
            if (s < 0 || s == name_word_end) {
                // An empty row refuses the draw like an end that comes too soon.
                if (s == name_word_end && length >= shortest_word && vowels) break;
                // Refusals add up over the whole word, and the context stays as it was for the
                // next draw. The tenth abandons the word, which keeps a row without a usable end
                // from looping forever.
                if (++refusals < word_refusal_limit) continue;
                // A length of -1 tells the outer loop to start a new word.
                length = -1;
                break;
            }
            // A tenth letter discards the word instead of cutting it, so every word returned ended
            // where the statistics allow an end.
            if (length == longest_word) {
                length = -1;
                break;
            }
            word[length++] = static_cast<char>('a' + s);
            if (is_vowel(s)) vowels++;
            p2 = p1;
            p1 = s;
        }
        if (length < 0) continue;
        word[length] = '\0';
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
        copy_bounded(out, word, size);
        return true;
    }
    return false;
}

void pick_artifact_name_line(int index, char* out, size_t size, bool invent) {
    name_from_file(index, out, size, invent);
}

void format_invented_name(char* out, size_t size, const char* word) {
    std::snprintf(out, size, chance_in(2, 3) ? "of %s" : "'%s'", word);
}

char* random_artifact_name(int index) {
    if (index < first_invented_artifact || index - first_invented_artifact >= invented_artifact_slots) return nullptr;
    return random_artifact_names[index - first_invented_artifact];
}

void clear_random_artifact_name(int index) {
    // An index outside the random range is ignored.
    if (char* name = random_artifact_name(index)) name[0] = '\0';
}

void rebuild_artifact_names() {
    const int count = limits && artifact_table ? limits->artifact_count : 0;
    auto name_of = [](int a) {
        return a >= first_invented_artifact ? random_artifact_names[a - first_invented_artifact]
                                            : get_record_name(data_artifact, artifact_table[a].name);
    };
    // The extra byte is the empty text at offset 0. Names "Ab" and "" need 1 + 3 + 1 = 5 bytes and
    // start at offsets 1 and 4.
    size_t size = 1;
    for (int a = 0; a < count; a++) size += std::strlen(name_of(a)) + 1;
    char* block = allocate_array<char>(size);
    block[0] = '\0';
    uint32_t at = 1;
    for (int a = 0; a < count; a++) {
        const char* name = name_of(a);
        const size_t length = std::strlen(name);
        std::memcpy(block + at, name, length + 1);
        // Overwritten only after this record's name was copied, since name_of finds a fixed name
        // through the old offset. A record without a tval still has its name stored but points at
        // the empty text.
        artifact_table[a].name = artifact_table[a].tval ? at : 0;
        at += static_cast<uint32_t>(length + 1);
    }
    data_file_header& h = data_file_headers[data_artifact];
    // The old block must outlive the copy loop, because the fixed names are read from it.
    release_memory(h.names);
    h.names = block;
    h.name_size = at;
    h.name_capacity = static_cast<uint32_t>(size);
}

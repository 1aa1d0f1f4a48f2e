/*
 * Loads preference files line by line. A name is looked up in two folders, which must be set
 * first; each line is then skipped, taken as a condition that turns the following lines on or off,
 * followed into another file, or handed to apply_pref_line. Splitting and evaluating cut the line
 * in place, so a copy is kept for the error message.
 */
#include "interface/prefs.h"

#include <cstdio>
#include <cstring>

#include "foundation/files.h"
#include "foundation/text.h"
#include "interface/display_flags.h"
#include "interface/message_line.h"
#include "interface/pref_targets.h"
#include "platform/files.h"
#include "interface/options.h"

namespace {

char pref_folders[2][path_size];

const char unknown_value[] = "?o?o?";
const char unclosed_value[] = "?x?x?";

bool ends_word(char c) { return !(char_bits(c) & char_printable) || c == ' ' || c == '[' || c == ']'; }

bool is_zero(const char* value) { return std::strcmp(value, "0") == 0; }

const char* variable_value(const char* name) {
    if (std::strcmp(name, "SYS") == 0) return pref_system_name;
    if (std::strcmp(name, "GRAF") == 0) return tile_set_keyword;
    if (std::strcmp(name, "RACE") == 0) return pref_race_name;
    if (std::strcmp(name, "CLASS") == 0) return pref_class_name;
    if (std::strcmp(name, "PLAYER") == 0) return options->savefile_base_name;
    return unknown_value;
}

// The comparison operations: every term against the one before it.
enum compare_kind { compare_equal, compare_rising, compare_falling };

// Compares as text, so "10" sorts before "9", and two equal terms satisfy only compare_equal.
bool pair_holds(compare_kind kind, const char* before, const char* term) {
    int order = std::strcmp(before, term);
    switch (kind) {
        case compare_equal: return order == 0;
        case compare_rising: return order < 0;
        case compare_falling: return order > 0;
    }
    return false;
}

FILE* open_in_pref_folders(const char* name) {
    if (!name[0]) return nullptr;
    char path[path_size];
    // The pref folder is tried first, so its file hides one of the same name in the user folder.
    for (const char* folder : pref_folders) {
        if (!folder[0]) continue;
        // A name too long for the path opens nothing rather than a shortened path.
        if (std::strlen(folder) + 1 + std::strlen(name) >= sizeof path) continue;
        join_path(path, sizeof path, folder, name);
        // A folder opens as a stream here but holds no lines: it is no file.
        if (platform_is_folder(path)) continue;
        if (FILE* f = open_stream(path, "r")) return f;
    }
    return nullptr;
}

int read_pref_file(const char* name, int depth);

int read_pref_stream(FILE* f, const char* name, int depth) {
    char line[pref_line_size];
    char copy[pref_line_size] = "";
    // Starts at -1 so that the first line is number 0; comments and blank lines count too.
    int number = -1;
    int result = 0;
    bool active = true;
    for (;;) {
        int read = read_text_line(f, line, sizeof line);
        if (read == text_line_end) break;
        number++;
        if (read == text_line_too_long) {
            // Emptied so that the message does not show the line before the overlong one.
            copy[0] = 0;
            result = 1;
            break;
        }
        if (is_pref_comment(line)) continue;
        copy_bounded(copy, line, sizeof copy);
        if (line[0] == '?' && line[1] == ':') {
            char* at = line + 2;
            char end = 0;
            // Only the exact text "0" turns lines off; an unknown or unclosed value leaves them
            // on. Conditions are read even while lines are off and do not nest, so "?:1" turns
            // reading back on.
            active = !is_zero(evaluate_pref_condition(&at, &end));
            continue;
        }
        if (!active) continue;
        if (line[0] == '%') {
            if (depth + 1 >= pref_include_depth_limit) {
                result = 1;
                break;
            }
            // The result is dropped: a missing file passes silently, and an error inside the
            // included file is reported there and ends only that file.
            read_pref_file(line[1] ? line + 2 : line + 1, depth + 1);
            continue;
        }
        result = apply_pref_line(line);
        if (result) break;
    }
    if (result) {
        show_message_formatted("Error %d in line %d of file '%s'.", result, number, name);
        show_message_formatted("Parsing '%s'", copy);
        flush_message_line();
    }
    return result;
}

int read_pref_file(const char* name, int depth) {
    FILE* f = open_in_pref_folders(name);
    if (!f) return -1;
    int result = read_pref_stream(f, name, depth);
    close_stream(f);
    return result;
}

}  // namespace

bool is_pref_comment(const char* line) {
    return !line[0] || (char_bits(line[0]) & char_space) || line[0] == '#';
}

void set_pref_folders(const char* pref_folder, const char* user_folder) {
    copy_bounded(pref_folders[0], pref_folder ? pref_folder : "", path_size);
    copy_bounded(pref_folders[1], user_folder ? user_folder : "", path_size);
}

int load_pref_file(const char* name) { return read_pref_file(name ? name : "", 0); }

int read_pref_lines(FILE* stream, const char* name) { return read_pref_stream(stream, name ? name : "", 0); }

// Cuts at ':' or '/' up to max - 1 times, and the last field keeps the rest: max 2 turns "0:a:b"
// into "0" and "a:b". Empty text still gives one field.
int split_pref_fields(char* text, int max, char** fields) {
    int count = 0;
    char* start = text;
    while (count < max - 1) {
        char* t = start;
        for (; *t; t++) {
            if (*t == ':' || *t == '/') break;
            // A quoted separator does not cut: "':':5" gives "':'" and "5".
            if (*t == '\'') {
                t++;
                if (*t == '\\') t++;
                if (!*t) break;
                t++;
                if (!*t) break;
                if (*t != '\'') *t = '\'';
            }
            // Steps over an escaped character but keeps the backslash: "a\:b:c" gives "a\:b" and
            // "c".
            if (*t == '\\' && t[1]) t++;
        }
        if (!*t) break;
        *t++ = 0;
        fields[count++] = start;
        start = t;
    }
    fields[count++] = start;
    return count;
}

// Evaluates one term, a word or a bracketed list, moves *text past it and hands back the character
// that ended it. In "[EQU $SYS win]" the recursion yields "EQU", "win" and "win", the last ended
// by ']', so the result is "1". The value may point into the line and lasts only as long as that
// buffer.
const char* evaluate_pref_condition(char** text, char* terminator) {
    char* s = *text;
    while (char_bits(*s) & char_space) s++;
    const char* value = unknown_value;
    char end = 0;
    if (*s == '[') {
        s++;
        const char* word = evaluate_pref_condition(&s, &end);
        auto next_term = [&]() { return evaluate_pref_condition(&s, &end); };
        bool more = *s && end != ']';
        if (!*word) {
            while (more) next_term(), more = *s && end != ']';
        } else if (std::strcmp(word, "IOR") == 0 || std::strcmp(word, "AND") == 0 ||
                   std::strcmp(word, "NOT") == 0) {
            // IOR: any term not "0"; AND: no term "0"; NOT: no term other than "0".
            bool any_or = word[0] == 'I';
            bool is_and = word[0] == 'A';
            value = any_or ? "0" : "1";
            // Runs on even when the answer is settled, since each call also moves s past its term.
            while (more) {
                const char* t = next_term();
                more = *s && end != ']';
                // A space before ']' yields an empty last term, which must not count as a value.
                if (!*t) continue;
                if (any_or && !is_zero(t)) value = "1";
                if (is_and && is_zero(t)) value = "0";
                if (!any_or && !is_and && !is_zero(t)) value = "0";
            }
        } else if (std::strcmp(word, "EQU") == 0 || std::strcmp(word, "LEQ") == 0 ||
                   std::strcmp(word, "GEQ") == 0) {
            compare_kind kind = word[0] == 'E' ? compare_equal
                              : word[0] == 'L' ? compare_rising : compare_falling;
            value = "1";
            const char* before = nullptr;
            while (more) {
                const char* t = next_term();
                more = *s && end != ']';
                if (!*t) continue;
                if (before && !pair_holds(kind, before, t)) value = "0";
                before = t;
            }
        } else {
            while (more) next_term(), more = *s && end != ']';
        }
        if (end != ']') value = unclosed_value;
        // The character after ']' becomes this list's own terminator. In "[NOT [EQU a b]]" the
        // inner list takes the second ']' and reports it, which tells the outer list that it is
        // closed.
        end = *s;
        if (*s) *s++ = 0;
    } else {
        char* word = s;
        while (*s && !ends_word(*s)) s++;
        end = *s;
        if (*s) *s++ = 0;
        value = word[0] == '$' ? variable_value(word + 1) : word;
    }
    *text = s;
    *terminator = end;
    return value;
}

// The directive lines of preference files.
#include <cstdlib>
#include <cstring>

#include "foundation/colour.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pref_targets.h"
#include "interface/prefs.h"
#include "interface/options.h"

char pref_action_buffer[pref_action_size];
pref_record_hooks pref_record_lines{};

// Asks the splitter for one field more than wanted, so a surplus shows in the count: with count 3,
// "1:2:3:4" gives 4 and fails. The array therefore needs count + 1 slots.
bool split_pref_fields_exactly(char* text, int count, char** fields) {
    return split_pref_fields(text, count + 1, fields) == count;
}

// Reads fields 1 and 2; the caller handles field 0. Base 0 takes decimal, 0x hex and leading-0
// octal, and text without digits reads as 0. Neither output is written when either number leaves 0
// to 255.
bool read_pref_visual(char** fields, uint8_t* attr, uint8_t* ch) {
    long a = std::strtol(fields[1], nullptr, 0);
    long c = std::strtol(fields[2], nullptr, 0);
    if (a < 0 || a > 255 || c < 0 || c > 255) return false;
    *attr = static_cast<uint8_t>(a);
    *ch = static_cast<uint8_t>(c);
    return true;
}

namespace {

constexpr int accepted = 0;
constexpr int refused = 1;
constexpr int most_fields = 15;  // the longest trigger template line has 14

long read_number(const char* text) { return std::strtol(text, nullptr, 0); }

bool in_range(long value, long low, long high) { return value >= low && value <= high; }

int apply_special_visual(char* text) {
    char* f[4];
    if (!split_pref_fields_exactly(text, 3, f)) return refused;
    uint8_t attr, ch;
    if (!read_pref_visual(f, &attr, &ch)) return refused;
    // The index wraps instead of being refused, so 256 writes entry 0.
    int index = static_cast<int>(read_number(f[0]) & 0xFF);
    special_glyph_attrs[index] = attr;
    special_glyph_chars[index] = ch;
    return accepted;
}

int apply_colour_entry(char* text) {
    char* f[6];
    if (!split_pref_fields_exactly(text, 5, f)) return refused;
    long v[4];
    // All four values are checked before the table is touched, so a bad line leaves the entry as
    // it was. "1:0:255:128:0" gives entry 1 extra 0, red 255, green 128 and blue 0.
    for (int i = 0; i < 4; i++) {
        v[i] = read_number(f[i + 1]);
        if (!in_range(v[i], 0, 255)) return refused;
    }
    colour_entry& e = colour_table[read_number(f[0]) & 0xFF];
    e.extra = static_cast<uint8_t>(v[0]);
    e.red = static_cast<uint8_t>(v[1]);
    e.green = static_cast<uint8_t>(v[2]);
    e.blue = static_cast<uint8_t>(v[3]);
    return accepted;
}

int apply_message_colour(char* text) {
    char* f[3];
    if (!split_pref_fields_exactly(text, 2, f)) return refused;
    long type = read_number(f[0]);
    if (!in_range(type, 0, message_type_count - 1)) return refused;
    int colour = colour_letter_to_index(f[1][0]);  // a letter that is no colour stores 255
    uint8_t stored = colour < 0 ? 255 : static_cast<uint8_t>(colour);
    return set_message_type_colour(static_cast<int>(type), stored) ? refused : accepted;
}

int apply_window_flag(char* text) {
    char* f[4];
    if (!split_pref_fields_exactly(text, 3, f)) return refused;
    long window = read_number(f[0]);
    long flag = read_number(f[1]);
    if (!in_range(window, 1, term_window_count - 1) || !in_range(flag, 0, window_flag_count - 1)) return refused;
    // A flag in range but without a name is accepted and ignored, because a refusal would end the
    // reading of the file.
    if (window_flag_names[flag]) {
        uint32_t bit = 1u << flag;
        uint32_t& word = options->window_flags[window];
        word = read_number(f[2]) ? word | bit : word & ~bit;
    }
    return accepted;
}

int apply_option(char* name, uint8_t value) {
    int number = find_option_by_name(name, 191);
    if (number < 0) return refused;
    options->option_values[number] = value;
    return accepted;
}

// "C:set:key". The key field is the rest of the line: the keymap dump writes the ':' and
// '/' keys bare, and any extra text fails the one-key test anyway.
int apply_keymap(char* text) {
    char* f[2];
    if (split_pref_fields(text, 2, f) != 2) return refused;
    long set = read_number(f[0]);
    if (!in_range(set, 0, keymap_set_count - 1)) return refused;
    char key[pref_line_size];
    decode_key_text(key, sizeof key, f[1]);
    // The decoded text must be exactly one character: an empty one fails the first test, a longer
    // one the second.
    if (!key[0] || key[1]) return refused;
    // Binds the key to the action that the latest A line left in the buffer, so that line has to
    // come first.
    return define_keymap(static_cast<int>(set), static_cast<uint8_t>(key[0]), pref_action_buffer) ? refused
                                                                                                : accepted;
}

int apply_macro(const char* text) {
    char pattern[pref_line_size];
    decode_key_text(pattern, sizeof pattern, text);
    return define_macro(pattern, pref_action_buffer) ? refused : accepted;
}

// Drops each backslash, keeping the character after it.
void remove_backslashes(char* text) {
    char* out = text;
    for (const char* in = text; *in; in++) {
        // Two backslashes in a row leave one, and a lone backslash at the end stays.
        if (*in == '\\' && in[1]) in++;
        *out++ = *in;
    }
    *out = 0;
}

// The field count picks the form: one field is ignored, two or three add a trigger name, four to
// fourteen clear the table or set the template.
int apply_trigger(char* text) {
    char* f[most_fields];
    int n = split_pref_fields(text, most_fields, f);
    if (n == 1) return accepted;
    if (n <= 3) {
        // The splitter leaves backslashes in its fields, so an escaped ':' in the name still
        // carries one here.
        remove_backslashes(f[0]);
        int r = add_trigger_name(f[0], f[1], n == 3 ? f[2] : nullptr);
        if (r == 1) show_message("Too many macro triggers!");
        return r ? refused : accepted;
    }
    // The splitter stops at 15 fields and leaves the rest in the last, so 15 means too many.
    if (n >= most_fields) return refused;
    // The text ":::" splits into four empty fields and so clears the table.
    if (!f[0][0]) {
        release_trigger_table();
        return accepted;
    }
    // One field must follow for each character of f[1]: "t:abc:x:y:z" has 5 fields, which is 3 +
    // 2.
    if (n != static_cast<int>(std::strlen(f[1])) + 2) return refused;
    return set_trigger_template(f[0], f[1], f + 2, n - 2) ? refused : accepted;
}

}  // namespace

// The letter before the ':' picks the handler. Many handlers cut the text in place, so the line is
// spent afterwards. An A line only stores its action, which later P and C lines use until another
// A line replaces it. A letter whose hook is not installed is refused.
int apply_pref_line(char* line) {
    if (is_pref_comment(line)) return accepted;
    if (line[1] != ':') return refused;
    char* text = line + 2;
    switch (line[0]) {
        case 'A': decode_key_text(pref_action_buffer, sizeof pref_action_buffer, text); return accepted;
        case 'P': return apply_macro(text);
        case 'C': return apply_keymap(text);
        case 'T': return apply_trigger(text);
        case 'M': return apply_message_colour(text);
        case 'E': return pref_record_lines.apply_class_colour ? pref_record_lines.apply_class_colour(text) : refused;
        case 'F': case 'K': case 'R': case 'L':
            return pref_record_lines.apply_record_visual ? pref_record_lines.apply_record_visual(line[0], text) : refused;
        case 'U': return pref_record_lines.apply_class_visual ? pref_record_lines.apply_class_visual(text) : refused;
        case 'S': return apply_special_visual(text);
        case 'V': return apply_colour_entry(text);
        case 'W': return apply_window_flag(text);
        case 'X': return apply_option(text, 0);
        case 'Y': return apply_option(text, 1);
        case 'B': return pref_record_lines.apply_autoinscription ? pref_record_lines.apply_autoinscription(text) : refused;
        case 'Q': return pref_record_lines.apply_squelch ? pref_record_lines.apply_squelch(text) : refused;
        default: return refused;
    }
}

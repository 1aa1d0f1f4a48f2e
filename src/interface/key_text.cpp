/*
 * Converts key sequences between raw bytes and printable escaped text. decode_key_text and
 * encode_key_text walk their input and append through a key_writer; for special keys they call
 * expand_trigger_name and name_trigger_sequence, which follow the shared template in triggers, one
 * to write the bytes and the other to match them. These two append at the buffer's terminator and
 * advance the caller's pointer, so the caller takes its write position from strlen again.
 * set_trigger_template also clears the trigger names, so it must run before add_trigger_name.
 */
#include "interface/key_text.h"

#include <cstring>

#include "foundation/memory.h"
#include "foundation/text.h"

trigger_setup triggers = {};

namespace {

bool is_hex_digit(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A write position inside a bounded buffer.
struct key_writer {
    char* buf;
    size_t size;
    size_t at;

    // Leaves one byte for the terminator: a buffer of 4 takes three characters.
    bool room() const { return at + 1 < size; }
    // A byte that doesn't fit is dropped without notice. The terminator is written either way, so
    // at must stay below size.
    void put(int c) {
        if (room()) buf[at++] = static_cast<char>(c);
        buf[at] = 0;
    }
    void put_text(const char* text) {
        while (*text && room()) buf[at++] = *text++;
        buf[at] = 0;
    }
};

void release_trigger_names() {
    for (int i = 0; i < triggers.name_count; i++) {
        trigger_entry& t = triggers.names[i];
        release_string(t.name);
        release_string(t.code);
        release_string(t.shifted_code);
        t = {};
    }
    triggers.name_count = 0;
}

// The modifier whose name starts the text, or -1.
int match_modifier_name(const char* text) {
    int count = triggers.modifiers ? static_cast<int>(std::strlen(triggers.modifiers)) : 0;
    for (int m = 0; m < count && m < trigger_modifier_limit; m++) {
        const char* name = triggers.modifier_names[m];
        size_t length = name ? std::strlen(name) : 0;
        // An empty name would match without advancing the text, and the loop in
        // expand_trigger_name would never end.
        if (length && compare_nocase_n(text, name, length) == 0) return m;
    }
    return -1;
}

// The index of a modifier letter, or -1.
int modifier_of_letter(int c) {
    // Zero is refused because strchr would find the terminator and give an index past the last
    // letter.
    if (!triggers.modifiers || !c) return -1;
    const char* at = std::strchr(triggers.modifiers, c);
    return at ? static_cast<int>(at - triggers.modifiers) : -1;
}

}  // namespace

// Letters beyond f get values too ('g' gives 16), so decode_key_text checks with is_hex_digit
// first.
int hex_digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 0;
}

// Only the low four bits count, so a whole byte can be passed for its second digit: 0xE9 gives
// '9'.
char hex_digit_char(int value) { return "0123456789ABCDEF"[value & 15]; }

int set_trigger_template(const char* template_text, const char* modifiers,
                         const char* const* modifier_names, int name_count) {
    const char* letters = modifiers ? modifiers : "";
    bool empty = !template_text || !*template_text;
    if (!empty && (std::strlen(letters) > trigger_modifier_limit ||
                   static_cast<int>(std::strlen(letters)) != name_count))
        return -1;
    // The arguments must not point into triggers, whose strings are released here before the new
    // ones are copied.
    release_trigger_table();
    if (empty) return 0;
    triggers.template_text = duplicate_string(template_text);
    triggers.modifiers = duplicate_string(letters);
    for (int m = 0; m < name_count; m++)
        triggers.modifier_names[m] = duplicate_string(modifier_names[m] ? modifier_names[m] : "");
    return 0;
}

int add_trigger_name(const char* name, const char* code, const char* shifted_code) {
    if (!name || !code) return -1;
    if (triggers.name_count >= trigger_name_limit) return 1;
    trigger_entry& t = triggers.names[triggers.name_count++];
    t.name = duplicate_string(name);
    t.code = duplicate_string(code);
    // A repeated code still gets its own copy, because release_trigger_names releases both
    // strings.
    t.shifted_code = duplicate_string(shifted_code ? shifted_code : code);
    return 0;
}

void release_trigger_table() {
    // Names added before any template are released too.
    release_trigger_names();
    release_string(triggers.template_text);
    triggers.template_text = nullptr;
    for (char*& name : triggers.modifier_names) {
        release_string(name);
        name = nullptr;
    }
    release_string(triggers.modifiers);
    triggers.modifiers = nullptr;
}

void expand_trigger_name(char* buf, size_t size, const char** text) {
    const char* at = *text + 1;  // past the '['
    // Without a template just the '[' is consumed, and the name after it decodes as ordinary text.
    if (!triggers.template_text) {
        *text = at;
        return;
    }
    bool pressed[trigger_modifier_limit] = {};
    bool shift = false;
    // Modifier names may come in any order; pressed collects them so that their letters go out in
    // the order of triggers.modifiers.
    for (int m; (m = match_modifier_name(at)) >= 0;) {
        pressed[m] = true;
        if (triggers.modifiers[m] == 'S') shift = true;
        at += std::strlen(triggers.modifier_names[m]);
    }
    const trigger_entry* found = nullptr;
    for (int i = 0; i < triggers.name_count && !found; i++) {
        size_t length = std::strlen(triggers.names[i].name);
        // The ']' must follow at once, which keeps an entry F1 from matching "F10]".
        if (compare_nocase_n(at, triggers.names[i].name, length) == 0 && at[length] == ']')
            found = &triggers.names[i];
    }
    key_writer out{buf, size, std::strlen(buf)};
    if (!found) {
        // An unknown name in closed brackets becomes a bare start and end key. With no closing
        // bracket nothing is written and only the '[' is passed over.
        const char* close = std::strchr(at, ']');
        if (close) {
            out.put(trigger_start_key);
            out.put(trigger_end_key);
            *text = close + 1;
        } else {
            *text = *text + 1;
        }
        return;
    }
    out.put(trigger_start_key);
    // With the template "&_#", the modifiers "CS" and an entry coded 3B, or 54 when shifted, a
    // held shift writes "S_54" between the start and end keys.
    for (const char* t = triggers.template_text; *t; t++) {
        if (*t == '#') {
            out.put_text(shift ? found->shifted_code : found->code);
        } else if (*t == '&') {
            for (int m = 0; triggers.modifiers[m]; m++)
                if (pressed[m]) out.put(triggers.modifiers[m]);
        } else {
            out.put(*t);
        }
    }
    out.put(trigger_end_key);
    *text = at + std::strlen(found->name) + 1;
}

bool name_trigger_sequence(char* buf, size_t size, const char** keys) {
    if (!triggers.template_text) return false;
    // Text is appended before the match is certain; start marks where to cut it off again on
    // failure.
    size_t start = std::strlen(buf);
    key_writer out{buf, size, start};
    out.put_text("\\[");
    const char* at = *keys + 1;  // past the 0x1F
    char code[trigger_code_longest + 1] = "";
    bool ok = true;
    for (const char* t = triggers.template_text; *t && ok; t++) {
        if (*t == '#') {
            int n = 0;
            // The code runs up to the end key, and the limit leaves space for its terminator.
            while (*at && *at != static_cast<char>(trigger_end_key) && n < trigger_code_longest)
                code[n++] = *at++;
            code[n] = 0;
        } else if (*t == '&') {
            // Sent letters turn back into modifier names, in the order they arrive and ahead of
            // the trigger's own name.
            for (int m; *at && (m = modifier_of_letter(*at)) >= 0; at++)
                out.put_text(triggers.modifier_names[m]);
        } else if (*at == *t) {
            at++;
        } else {
            ok = false;
        }
    }
    const trigger_entry* found = nullptr;
    // The end key must come right where the template ends, or the sequence gets no name.
    if (ok && *at == static_cast<char>(trigger_end_key)) {
        for (int i = 0; i < triggers.name_count && !found; i++)
            if (compare_nocase(code, triggers.names[i].code) == 0 ||
                compare_nocase(code, triggers.names[i].shifted_code) == 0)
                found = &triggers.names[i];
    }
    if (!found) {
        buf[start] = 0;
        return false;
    }
    out.put_text(found->name);
    out.put(']');
    *keys = at + 1;
    return true;
}

void decode_key_text(char* buf, size_t size, const char* text) {
    // A buffer of size 0 can't hold even the terminator.
    if (!size) return;
    key_writer out{buf, size, 0};
    buf[0] = 0;
    const char* at = text ? text : "";
    while (*at && out.room()) {
        int decoded;
        if (*at == '\\') {
            at++;
            // A lone backslash at the end adds nothing.
            if (!*at) break;
            if (*at == '[') {
                expand_trigger_name(buf, size, &at);
                out.at = std::strlen(buf);
                continue;
            }
            char c = *at++;
            switch (c) {
                case 'a': decoded = 7; break;
                case 'b': decoded = 8; break;
                case 'e': decoded = 27; break;
                case 'n': decoded = 10; break;
                case 'r': decoded = 13; break;
                case 's': decoded = 32; break;
                case 't': decoded = 9; break;
                case 'x':
                    // "\x41" gives 4 * 16 + 1 = 65. Without two hex digits the result is '?', and
                    // what follows the x is read as plain text.
                    if (is_hex_digit(at[0]) && is_hex_digit(at[1])) {
                        decoded = hex_digit_value(at[0]) * 16 + hex_digit_value(at[1]);
                        at += 2;
                    } else {
                        decoded = '?';
                    }
                    break;
                // Any other escaped character stands for itself, which is how "\\" and "\^" are
                // read.
                default: decoded = static_cast<unsigned char>(c); break;
            }
        } else if (*at == '^') {
            at++;
            if (!*at) break;
            // Keeps the low five bits: 'V' is 0x56 and gives 22, as does 'v'. '@' gives 0 and so
            // ends the result.
            decoded = *at++ & 0x1F;
        } else {
            decoded = static_cast<unsigned char>(*at++);
        }
        if (!decoded) break;  // a zero byte ends the sequence
        out.put(decoded);
    }
}

void encode_key_text(char* buf, size_t size, const char* keys) {
    if (!size) return;
    key_writer out{buf, size, 0};
    buf[0] = 0;
    const char* at = keys ? keys : "";
    // The longest escape here, "\x8A" for instance, takes four characters and a terminator, so
    // none is cut in half. Trigger names can be longer and are bounded by the writer.
    while (*at && out.at + 5 < size) {
        uint8_t c = static_cast<uint8_t>(*at);
        const char* escaped = nullptr;
        switch (c) {
            case 7: escaped = "\\a"; break;
            case 8: escaped = "\\b"; break;
            case 9: escaped = "\\t"; break;
            case 10: escaped = "\\n"; break;
            case 13: escaped = "\\r"; break;
            case 27: escaped = "\\e"; break;
            case 32: escaped = "\\s"; break;
            case '\\': escaped = "\\\\"; break;
            case '^': escaped = "\\^"; break;
            default: break;
        }
        if (escaped) {
            out.put_text(escaped);
            at++;
        } else if (c == trigger_start_key) {
            if (!name_trigger_sequence(buf, size, &at)) {
                // Only the start key is written, as 31 + 64 is '_'; the rest of the sequence is
                // encoded byte by byte on later passes.
                out.put_text("^_");
                at++;
            } else {
                out.at = std::strlen(buf);
            }
        } else if (c < 32) {
            // Byte 22 becomes "^V", since 22 + 64 is 86.
            out.put('^');
            out.put(c + 64);
            at++;
        } else if (c < 127) {
            out.put(c);
            at++;
        } else {
            out.put('\\');
            out.put('x');
            out.put(hex_digit_char(c >> 4));
            out.put(hex_digit_char(c));
            at++;
        }
    }
}

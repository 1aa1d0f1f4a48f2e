/*
 * Turns script text into a flat list of items in one pass from left to right. The main loop takes
 * a byte and chooses a reader; the reader moves the shared position past what it used and appends
 * its items. File names from menu commands go to a side list, and the items hold indexes into it.
 * A fault ends the pass and empties both lists, so half a script is not handed on. Reading from a
 * file loads the whole text first and then parses it the same way.
 */
#include "frontend/key_script.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "interface/key_text.h"

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text is borrowed and bounded by its length, not by a terminator, so a zero byte inside it is
// noticed and reported instead of ending the script early.
struct script_reader {
    const char* text;
    size_t length;
    size_t at;
    char* error;
    size_t error_size;
    key_script* out;

    // Places count from 1, so a fault at index 0 reads "byte 1". The readers pass the start of the
    // whole escape, not the spot where reading stopped.
    int fail(size_t where, const char* what) {
        std::snprintf(error, error_size, "key script, byte %zu: %s", where + 1, what);
        out->items.clear();
        out->names.clear();
        return -1;
    }

    void add_key(uint8_t key) { out->items.push_back({script_item_key, key, 0, 0, 0}); }

    // A decimal number of at most three digits; -1 when there is none.
    int read_number() {
        // Three digits keep the value below 1000, so it cannot overflow. A fourth is left unread:
        // in \{1234,5} the 4 stands where a comma or brace must be, and the tap is refused.
        int value = 0, digits = 0;
        while (at < length && text[at] >= '0' && text[at] <= '9' && digits < 3) {
            value = value * 10 + (text[at++] - '0');
            digits++;
        }
        return digits ? value : -1;
    }

    int read_tap(size_t start) {
        // The third number is preset to button 1, so \{12,5} yields 12, 5, 1.
        int numbers[3] = {0, 0, 1};
        int count = 0;
        while (count < 3) {
            int n = read_number();
            if (n < 0 || n > 255) return fail(start, "a tap needs {column,row} of numbers 0-255");
            numbers[count++] = n;
            if (at < length && text[at] == ',') {
                at++;
                continue;
            }
            break;
        }
        if (count < 2 || at >= length || text[at] != '}')
            return fail(start, "a tap is written \\{column,row} or \\{column,row,button}");
        at++;
        out->items.push_back({script_item_tap, 0, static_cast<int16_t>(numbers[0]),
                              static_cast<int16_t>(numbers[1]), static_cast<int16_t>(numbers[2])});
        return 0;
    }

    // Decodes one key-text token into keys that arrive as one press.
    int add_token(size_t start, size_t token_length, bool may_be_empty) {
        std::string token(text + start, token_length);
        char keys[256];
        decode_key_text(keys, sizeof keys, token.c_str());
        // The decoder's result is a C string, in which key 0 looks the same as no key. The bracket
        // form may be empty; for the other forms it is an error.
        if (!keys[0] && !may_be_empty) return fail(start, "key 0 cannot be sent");
        for (size_t i = 0; keys[i]; i++) {
            add_key(static_cast<uint8_t>(keys[i]));
            // The first key starts the press and stays unmarked: a three-byte sequence gets joined
            // values 0, 1, 1.
            if (i) out->items.back().joined = 1;
        }
        return 0;
    }

    int read_menu_token(size_t start) {
        // The command ends at the first '>', so a file name cannot contain one.
        const void* close = std::memchr(text + at, '>', length - at);
        if (!close) return fail(start, "a menu command is written \\<name>");
        size_t end = static_cast<size_t>(static_cast<const char*>(close) - text);
        std::string token(text + at, end - at);
        at = end + 1;
        static const struct {
            const char* name;
            uint8_t command;
        } commands[] = {{"new", script_menu_new},     {"open", script_menu_open},
                        {"save", script_menu_save},   {"scores", script_menu_scores},
                        {"exit", script_menu_exit},   {"close", script_menu_close}};
        // The menu field starts at 0, which is no command's number, so a 0 left after the table
        // search means an unknown name.
        key_script_item item{script_item_menu, 0, 0, 0, 0};
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test. A plain "open" has no colon and is found in the table instead.
        if (token.rfind("open:", 0) == 0) {
            std::string name = token.substr(5);
            if (name.empty() || name.find('/') != std::string::npos)
                return fail(start, "\\<open:NAME> needs a file name without '/'");
            // The item keeps its name's place in 16 bits.
            if (out->names.size() > INT16_MAX) return fail(start, "too many \\<open:NAME> commands");
            item.menu = script_menu_open;
            // The index is the size before the push: the 32768th name gets 32767, the largest that
            // fits.
            item.name = static_cast<int16_t>(out->names.size());
            out->names.push_back(name);
        } else if (token.rfind("menu:", 0) == 0) {
            const std::string digits = token.substr(5);
            // The length is checked before the conversion because std::stoul throws on a number
            // too large for it. 65535 passes; 65536 and 000001 do not.
            if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos ||
                std::stoul(digits) > 65535)
                return fail(start, "\\<menu:ID> needs an id from 0 to 65535");
            item.menu = script_menu_by_id;
            item.menu_id = static_cast<uint16_t>(std::stoul(digits));
        } else {
            for (const auto& c : commands)
                if (token == c.name) item.menu = c.command;
            if (!item.menu) return fail(start, "unknown menu command");
        }
        out->items.push_back(item);
        return 0;
    }

    int read_escape(size_t start) {
        if (at >= length) return fail(start, "'\\' at the end of the script");
        char c = text[at];
        if (c == '{') {
            at++;
            return read_tap(start);
        }
        if (c == '<') {
            at++;
            return read_menu_token(start);
        }
        if (c == '[') {
            // Up to the closing bracket; the decoder drops a bracket it cannot use.
            const void* close = std::memchr(text + at, ']', length - at);
            // Without a closing bracket just the backslash and bracket form the token, and the
            // text after them is read as ordinary keys.
            at = close ? static_cast<size_t>(static_cast<const char*>(close) - text) + 1 : at + 1;
            return add_token(start, at - start, true);
        }
        at++;
        // The digits are taken as a pair or not at all: in \x4g the token ends after the x, and 4
        // and g become keys of their own.
        if (c == 'x' && at + 1 < length && hex_digit(text[at]) >= 0 && hex_digit(text[at + 1]) >= 0)
            at += 2;
        return add_token(start, at - start, false);
    }

    int read_control(size_t start) {
        if (at >= length) return fail(start, "'^' at the end of the script");
        // Needs its own case, since masking '?' with 0x1F would give 31, not 127.
        if (text[at] == '?') {
            at++;
            add_key(0x7F);
            return 0;
        }
        at++;
        // The caret and its character go to the decoder together: ^A becomes key 1, while ^@ masks
        // to 0 and is refused.
        return add_token(start, 2, false);
    }

    int run() {
        while (at < length) {
            size_t start = at;
            char c = text[at++];
            int result = 0;
            if (c == '\\')
                result = read_escape(start);
            else if (c == '^')
                result = read_control(start);
            else if (c == '\r' || c == '\n')
                continue;
            else if (c == 0)
                result = fail(start, "key 0 cannot be sent");
            else
                add_key(static_cast<uint8_t>(c));
            if (result) return result;
        }
        return 0;
    }
};

}  // namespace

int parse_key_script(const char* text, size_t length, key_script* out, char* error,
                     size_t error_size) {
    out->items.clear();
    out->names.clear();
    // An error size of 0 is allowed; then no message is written.
    if (error_size) error[0] = 0;
    script_reader reader{text, length, 0, error, error_size, out};
    return reader.run();
}

int read_key_script_file(const char* path, key_script* out, char* error, size_t error_size) {
    out->items.clear();
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::snprintf(error, error_size, "cannot open key script %s", path);
        return -1;
    }
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    // A read of 0 bytes means either the end or a failure, so the stream is asked which before it
    // is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        std::snprintf(error, error_size, "cannot read key script %s", path);
        return -1;
    }
    return parse_key_script(text.data(), text.size(), out, error, error_size);
}

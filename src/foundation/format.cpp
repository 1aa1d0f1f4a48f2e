/*
 * Formats text printf-style with the game's own additions: '^' capitalises a piece, and "%s"
 * arguments have their bracketed character names translated. vstrnfmt does the work for the other
 * entry points: it copies plain characters, collects each directive into a small string, lets
 * convert_piece hand that to snprintf, and appends the piece. The shared variants write into one
 * buffer that doubles until the text fits, so each result lasts only until the next shared call.
 */
#include "foundation/format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/char_escapes.h"
#include "foundation/errors.h"
#include "foundation/memory.h"
#include "foundation/text.h"

namespace {

constexpr size_t piece_size = 1024;  // one converted piece, or one "%s" argument, plus its zero
constexpr size_t spec_limit = 100;   // longest conversion directive

// Raises the first letter that is not a space (the last character when all are).
void capitalise_piece(char* piece) {
    size_t len = std::strlen(piece);
    if (!len) return;
    size_t i = 0;
    while (i + 1 < len && (char_bits(piece[i]) & char_space)) i++;
    if (char_bits(piece[i]) & char_lower) piece[i] = char_to_upper(piece[i]);
}

bool is_spec_flag(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ' ' || c == '#';
}

// Converts one argument with the collected directive (which ends in its letter) into piece.
// Returns false for a letter the formatter does not know.
bool convert_piece(char* piece, const char* spec, bool is_long, va_list& args) {
    // The argument list comes by reference, so reading from it here also moves the caller on to
    // the next argument.
    char letter = spec[std::strlen(spec) - 1];
    int written = 0;
    switch (letter) {
    case 'c':
        written = std::snprintf(piece, piece_size, spec, va_arg(args, int));
        break;
    case 'd':
    case 'i':
        // The argument must be read in the width that the directive names, or it and those after
        // it may come out wrong.
        if (is_long) written = std::snprintf(piece, piece_size, spec, va_arg(args, long));
        else written = std::snprintf(piece, piece_size, spec, va_arg(args, int));
        break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (is_long) written = std::snprintf(piece, piece_size, spec, va_arg(args, unsigned long));
        else written = std::snprintf(piece, piece_size, spec, va_arg(args, unsigned int));
        break;
    case 'p':
        written = std::snprintf(piece, piece_size, spec, va_arg(args, void*));
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        written = std::snprintf(piece, piece_size, spec, va_arg(args, double));
        break;
    case 's': {
        const char* text = va_arg(args, const char*);
        char arg[piece_size];
        // Translation works in place, so it gets a copy, cut to 1023 characters. It runs before
        // the padding, so "[eacute]" fills one column of a width, not eight.
        copy_bounded(arg, text ? text : "", sizeof arg);
        translate_char_escapes(arg, char_fold_none);
        written = std::snprintf(piece, piece_size, spec, arg);
        break;
    }
    default:
        return false;
    }
    // A piece too long for the buffer is cut but still counts as success.
    return written >= 0;  // an impossible width fails in the C library
}

}  // namespace

size_t vstrnfmt(char* buf, size_t size, const char* format, va_list args) {
    // Even an empty text needs room for its zero, and size - 1 would wrap round below.
    if (size == 0) stop_with_error("Called vstrnfmt() with empty buffer!");
    if (!format) format = "";
    va_list ap;
    // Works on a copy, so the caller's list stays where it was.
    va_copy(ap, args);
    size_t n = 0;
    bool failed = false;
    for (const char* s = format; *s;) {
        if (*s != '%' || s[1] == '%') {
            // A plain character that no longer fits ends the work, and later directives are not
            // processed.
            if (n >= size - 1) break;
            buf[n++] = *s;
            s += *s == '%' ? 2 : 1;
            continue;
        }
        if (s[1] == 'n') {
            // Stores the length written so far. A null pointer is taken from the list and ignored.
            if (int* count = va_arg(ap, int*)) *count = static_cast<int>(n);
            s += 2;
            continue;
        }
        // Collect the directive: flags and widths as given, '*' written out, 'l' noted
        // and left to the conversion, '^' dropped.
        char spec[spec_limit + 16];
        // The spare 16 characters take a last '*' value, up to 11 characters as in "-2147483648",
        // that starts within the limit. The check after the loop then refuses the directive.
        size_t len = 0;
        spec[len++] = '%';
        bool is_long = false, raise = false;
        s++;
        for (;;) {
            char c = *s;
            // A format that ends inside a directive, such as a lone '%' at the end, fails here.
            if (!c || len > spec_limit) {
                failed = true;
                break;
            }
            s++;
            if (c == 'l') {
                is_long = true;
            } else if (c == '*') {
                // The width becomes digits in the directive: "%*d" with 5 turns into "%5d". A
                // negative value brings its own '-' and so aligns to the left.
                len += static_cast<size_t>(std::snprintf(spec + len, sizeof spec - len, "%d", va_arg(ap, int)));
                if (len >= sizeof spec) len = sizeof spec - 1;
            } else if (c == '^') {
                raise = true;
            } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                spec[len++] = c;
                break;
            } else if (is_spec_flag(c)) {
                spec[len++] = c;
            } else {
                failed = true;  // positional or other characters the formatter does not take
                break;
            }
        }
        if (failed || len > spec_limit) {
            failed = true;
            break;
        }
        char letter = spec[len - 1];
        if (letter == 'L') {
            failed = true;
            break;
        }
        // 'l' widens the integer conversions and is dropped from the others.
        is_long = is_long && std::strchr("diuoxX", letter);
        // Puts a single 'l' back before the letter, so "%ld" was collected as "%d" and is restored
        // here, while "%ls" stays "%s".
        if (is_long) {
            spec[len - 1] = 'l';
            spec[len++] = letter;
        }
        spec[len] = '\0';
        char piece[piece_size];
        if (!convert_piece(piece, spec, is_long, ap)) {
            failed = true;
            break;
        }
        if (raise) capitalise_piece(piece);
        // Copies what fits and drops the rest, leaving the last place for the zero.
        for (const char* p = piece; *p && n < size - 1; p++) buf[n++] = *p;
    }
    va_end(ap);
    // One bad directive empties the whole text, including the parts already written. The result is
    // the length stored, not the length needed as with snprintf.
    if (failed) n = 0;
    buf[n] = '\0';
    return n;
}

size_t format_to_buffer(char* buf, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    size_t n = vstrnfmt(buf, size, format, args);
    va_end(args);
    return n;
}

void append_formatted(char* buf, size_t size, size_t* position, const char* format, ...) {
    // A position at or past the end would wrap the remaining size or make it 0, which stops the
    // program.
    if (*position >= size) return;
    va_list args;
    va_start(args, format);
    *position += vstrnfmt(buf + *position, size - *position, format, args);
    va_end(args);
}

namespace {

char* shared_format_buffer = nullptr;
size_t shared_format_size = 0;

void allocate_shared_buffer(size_t size) {
    shared_format_buffer = static_cast<char*>(allocate_memory(size));
    std::memset(shared_format_buffer, 0, size);
    shared_format_size = size;
}

}  // namespace

char* format_shared_va(const char* format, va_list args) {
    if (!shared_format_buffer) allocate_shared_buffer(1024);
    // A null format returns the buffer as it is, with the text of the last call or "" when it is
    // new.
    if (!format) return shared_format_buffer;
    for (;;) {
        // Each attempt starts again from the first argument.
        va_list attempt;
        va_copy(attempt, args);
        size_t n = vstrnfmt(shared_format_buffer, shared_format_size, format, attempt);
        va_end(attempt);
        // A completely full buffer may mean a cut text, so it is tried again at double size: 1023
        // characters in 1024 bytes lead to a second pass with 2048. A failed format has length 0
        // and returns at once.
        if (n < shared_format_size - 1) return shared_format_buffer;
        size_t bigger = shared_format_size * 2;
        // The old text is not carried over, and earlier results become invalid. No argument may
        // point into this buffer, since formatting overwrites it.
        release_memory(shared_format_buffer);
        allocate_shared_buffer(bigger);
    }
}

char* format_to_shared(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char* result = format_shared_va(format, args);
    va_end(args);
    return result;
}

void release_shared_format_buffer() {
    // Results handed out earlier must not be used after this.
    shared_format_buffer = static_cast<char*>(release_memory(shared_format_buffer));
    shared_format_size = 0;
}

void show_warning_formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char* text = format_shared_va(format, args);
    va_end(args);
    // The message is built in the shared buffer and replaces the text of any earlier shared call.
    show_warning(text);
}

void stop_with_error_formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char* text = format_shared_va(format, args);
    va_end(args);
    // A bad format gives an empty text rather than null, so the program does not end with status 0
    // by mistake.
    stop_with_error(text);
}

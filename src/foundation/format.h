#pragma once
// The one text formatter: printf-style, always bounded and terminated, with "%^" to raise the
// first letter of a piece and bracketed character names translated inside "%s" arguments.
#include <cstdarg>
#include <cstddef>

// Writes at most size-1 characters and a terminating zero; returns the count written.
// A malformed format gives "" and 0. A size of 0 is fatal.
size_t vstrnfmt(char* buf, size_t size, const char* format, va_list args);
size_t format_to_buffer(char* buf, size_t size, const char* format, ...);
// Formats at buf+*position when *position < size and advances *position by the length written.
void append_formatted(char* buf, size_t size, size_t* position, const char* format, ...);

// The shared buffer grows until the result fits; it stays valid until the next call into it.
char* format_shared_va(const char* format, va_list args);
char* format_to_shared(const char* format, ...);
void release_shared_format_buffer();

void show_warning_formatted(const char* format, ...);
[[noreturn]] void stop_with_error_formatted(const char* format, ...);

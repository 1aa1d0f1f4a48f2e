/*
 * Holds the main term window's record and the library folders, and finds a font's cell size from
 * its file name or, failing that, from the lines of the file itself.
 */
#include "frontend/term_window.h"

#include <cstdio>
#include <cstring>

#include "foundation/text.h"

term_window main_term_window;
std::string font_folder, graphics_folder;

// For "font/10x20.fon" base becomes "10X20.FON", width 10 and height 20. Upper-casing comes first,
// so one search for 'X' finds either case.
void read_font_size_from_name(const char* file, int* width, int* height, char* base, size_t size) {
    const char* start = file;
    for (const char* p = file; *p; p++)
        if (*p == '/' || *p == ':' || *p == '\\') start = p + 1;
    copy_bounded(base, start, size);
    for (char* p = base; *p; p++)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    *width = 0;
    *height = 0;
    const char* p = base;
    while (*p >= '0' && *p <= '9' && *width < 10000) *width = *width * 10 + (*p++ - '0');
    const char* x = std::strchr(base, 'X');
    if (!x) return;
    for (p = x + 1; *p >= '0' && *p <= '9' && *height < 10000; p++) *height = *height * 10 + (*p - '0');
}

void measure_font_file(const char* path, int* width, int* height) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) return;
    char line[128];
    int value = 0;
    // Values of zero or less are ignored, and a later matching line replaces an earlier one.
    while (std::fgets(line, sizeof line, file)) {
        if (std::sscanf(line, "width %d", &value) == 1 && value > 0) *width = value;
        if (std::sscanf(line, "height %d", &value) == 1 && value > 0) *height = value;
    }
    std::fclose(file);
}

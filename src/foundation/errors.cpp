/*
 * Passes warnings to a hook or to stderr, and ends the program on fatal errors after the fatal
 * hook has had its turn.
 */
#include "foundation/errors.h"

#include <cstdio>
#include <cstdlib>

report_hook warning_hook = nullptr;
report_hook fatal_error_hook = nullptr;
const char* program_name = nullptr;

void show_warning(const char* text) {
    if (warning_hook) {
        warning_hook(text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", program_name ? program_name : "?", text ? text : "");
}

void stop_with_error(const char* text) {
    if (fatal_error_hook) fatal_error_hook(text);
    // A null text means a normal end, status 0.
    if (!text) std::exit(0);
    show_warning(text);
    std::exit(1);
}

#pragma once
// Warnings and fatal errors, reported through hooks the front end installs.

using report_hook = void (*)(const char* text);

extern report_hook warning_hook;      // replaces the default stderr output
extern report_hook fatal_error_hook;  // replaces the default exit; the front end's never returns
extern const char* program_name;      // put before warnings on stderr; "?" when unset

void show_warning(const char* text);
[[noreturn]] void stop_with_error(const char* text);

#pragma once
// Every reader of outside input wrapped to take one input as bytes: the data files, their
// caches, preference lines and files, key text and key scripts, help texts (line by line and
// through the help viewer), text screen dumps, news and random-line texts, themed-level files,
// the front end's BMP files and settings, and the savefile, score file and bones files. The
// same wrappers run under libFuzzer (targets/) and replay the kept inputs of
// fixtures/fuzz/<reader>/ in the ordinary tests.
//
// A reader may refuse an input (an error result or message); it must not crash, trip a
// sanitizer, hang or allocate past 256 MB, and what it accepts must keep the rules below
// each reader checks. A broken rule stops the program through fuzz_finding.
#include <cstddef>
#include <cstdint>

struct fuzz_reader {
    const char* name;  // also the folder of its kept inputs
    void (*set_up)();  // once per program before the first input; a second call does nothing
    void (*read)(const uint8_t* data, size_t size);  // one input; resets what it touches first
};

extern const fuzz_reader fuzz_readers[];
extern const int fuzz_reader_count;
// The reader of that name, or none.
const fuzz_reader* find_fuzz_reader(const char* name);

// Prints the reader and the broken rule, then aborts.
[[noreturn]] void fuzz_finding(const char* reader, const char* what);

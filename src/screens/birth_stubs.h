#pragma once
// A stand-in for what character creation and the world's clock call that later work builds.
// It only records its call, and goes when its owner lands: generate_random_artifacts (the
// random artifacts).
#include <cstdint>

void generate_random_artifacts();

// The calls it records, oldest first: 'a' for the artifacts.
struct recorded_stub_call {
    char routine;
    int8_t store;
};
constexpr int recorded_stub_call_limit = 256;
extern recorded_stub_call recorded_stub_calls[recorded_stub_call_limit];
extern int recorded_stub_call_count;  // calls past the limit are counted, not kept

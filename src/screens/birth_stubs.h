#pragma once
// Stand-ins for what character creation calls that later work builds. Each does the least
// that is true, and goes when its owner lands:
// - generate_random_artifacts, reset_store, turn_over_stock: only record their calls;
// - add_to_pack: the first free pack slot, no stacking or order, the weight carried.
#include <cstdint>

struct object;

void generate_random_artifacts();
void reset_store(int store);
void turn_over_stock(int store);

// The calls the three record, oldest first: 'a' for the artifacts, 'r' and 't' with a store.
struct recorded_stub_call {
    char routine;
    int8_t store;
};
constexpr int recorded_stub_call_limit = 256;
extern recorded_stub_call recorded_stub_calls[recorded_stub_call_limit];
extern int recorded_stub_call_count;  // calls past the limit are counted, not kept

// The pack slot that took the object, or -1 with the pack full.
int add_to_pack(const object* obj);

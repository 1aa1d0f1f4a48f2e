#pragma once
// Stand-ins for what character creation and the world's clock call that later work builds.
// Each only records its call, and goes when its owner lands: reset_store, turn_over_stock and
// replace_shopkeeper (store maintenance).
#include <cstdint>

void reset_store(int store);
void turn_over_stock(int store);
void replace_shopkeeper(int store);

// The calls the three record, oldest first: 'r', 't' and 's' with a store.
struct recorded_stub_call {
    char routine;
    int8_t store;
};
constexpr int recorded_stub_call_limit = 256;
extern recorded_stub_call recorded_stub_calls[recorded_stub_call_limit];
extern int recorded_stub_call_count;  // calls past the limit are counted, not kept

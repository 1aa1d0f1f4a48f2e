#pragma once
// The nine stores (6 the black market, 7 the home): each store's owner, its counters and its
// stock. What they stock and how it turns over belongs to the store code.
#include <cstdint>

#include "data/player_records.h"
#include "objects/object_record.h"

constexpr int store_black_market = 6;
constexpr int store_home = 7;
constexpr int store_stock_size = 24;  // entries of every store and the home

struct store {
    uint8_t owner;  // among the store's owners
    int16_t insult_count;
    int16_t good_buys;  // both stop at 32767
    int16_t bad_buys;
    int32_t closed_until;  // game turn; 0 open
    int16_t stock_count;   // entries in use, from 0; the rest are cleared
    object stock[store_stock_size];
};

extern store stores[store_count];

// The home's stock entries, and in count how many are in use.
object* home_stock(int* count);

#pragma once
// Keeping the stores up while the player is away: a store set up for a new game, one turnover
// of its stock (sell-offs, then new goods with their quantities and discounts) and a new owner.
// The home is never turned over and keeps its owner.
#include <cstdint>

struct object;

void reset_store(int store);
void turn_over_stock(int store);
void replace_shopkeeper(int store);

// A plain object (no ego, no positive bonus) whose kind an ordinary store holds.
bool stocked_elsewhere(const object* obj);
// These work on the current store.
void remove_random_stock();
// True when an object was added.
bool create_stock_object();
void set_stock_quantity(object* obj);
int32_t sum_of_rolls(int count, int sides);

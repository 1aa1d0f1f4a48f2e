#pragma once
// The stores' working state and stock: the kind table of each store, the store being visited
// or kept up, the two stock orders and stacking rules, adding, merging and removing entries,
// the prices an owner quotes and the store's memory of bargains and insults.
#include <cstdint>

#include "data/player_records.h"
#include "objects/store_record.h"

constexpr int store_kind_table_size = 32;
constexpr int store_rows_per_page = 12;
constexpr int store_bookseller = 8;

// What each store stocks (repeats make a kind likelier); kept beside the saved records so a
// load leaves them alone. Stores 6 and 7 have none.
struct store_kind_table {
    int16_t count;
    int16_t size;
    int16_t kinds[store_kind_table_size];
};
extern store_kind_table store_kind_tables[store_count];

// The stores' start-up step: every kind table from the fixed (tval, sval) rows.
void set_up_store_kind_tables();

// The store being visited or kept up.
extern int current_store_index;
extern store* current_store;
extern const shop_own* current_owner;  // null for an owner row the data does not hold
extern int store_top;                  // first entry of the shown page: 0 or 12
extern bool store_leave_requested;

// Makes the store current (its owner too); false for an index outside 0..8.
bool make_store_current(int index);
bool current_store_is_home();

bool stock_objects_match(const object* a, const object* b);
bool stock_has_room_for(const object* obj);
// The entry that took the object, or -1.
int add_to_home(const object* obj);
int add_to_stock(const object* obj);
void merge_into_stock(int entry, const object* obj);
int change_stock_count(int entry, int delta);
void drop_empty_stock_entry(int entry);

char stock_index_label(int entry);
int stock_label_index(int letter);

// Prices: one item's, at least 1 (0 for an object of no value); 64-bit throughout.
constexpr int saturated_count = 32767;
extern const uint8_t charisma_price_factors[38];
int64_t quote_price(const object* obj, int32_t greed, bool selling);
bool bargain_needless(int64_t final_price);
bool store_accepts_object(const object* obj);

// The owner's name and race name ("" when the data holds none).
const char* store_owner_name();
const char* store_owner_race_name();
const char* store_name(int index);

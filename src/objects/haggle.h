#pragma once
// Haggling with a store's owner: the offer prompt with its increments, the two haggles with
// their counter-offers and the owner's patience, insults that close the store, the store's
// memory of easy bargains and the owner's comments.
#include <cstdint>

struct object;

// Shared by the offer prompts of one haggle; the first prompt of every haggle clears both.
struct haggle_memory_record {
    bool increments_allowed;
    int64_t last_increment;
};
extern haggle_memory_record haggle_memory;

// False on escape. Offers are whole numbers below 2^31.
bool read_offer(const char* prompt, int64_t* offer, int64_t price, bool final);
// True when cancelled (escape, or the store closed on a wrong offer).
bool read_offer_in_range(const char* prompt, int64_t* offer, int64_t last_offer, int direction, int64_t price,
                         bool final);
// The price of the whole stack in out; true when cancelled.
bool haggle_buy_price(object* obj, int64_t* out);
bool haggle_sell_price(object* obj, int64_t* out);

void record_bargain(int64_t price, int64_t final_price);
// True when the store closed.
bool add_insult();
bool haggle_insult_or_warn();
void forgive_insult();

void say_acceptance();
void say_buy_counter(int64_t price, int annoyance);
void say_sell_counter(int64_t price, int annoyance);
void say_offer_senseless();
void say_insult_warning();
void say_store_closing();
void comment_on_sale(int64_t price, int64_t value, int64_t guess);

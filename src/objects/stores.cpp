/*
 * Keeps each store's stock as a sorted, gap-free array and works out what its owner pays, asks and
 * accepts. make_store_current sets the index, store and owner together, and the stock and price
 * functions read those shared variables, so it has to run first. Adding an object tries to merge
 * it into an entry and otherwise inserts it in order; removal lowers the number and then closes
 * the gap. Prices start from price_object and are scaled by race, charisma and greed.
 */
#include "objects/stores.h"

#include <algorithm>

#include "data/record_cache.h"
#include "data/records.h"
#include "data/startup.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/pack.h"

store_kind_table store_kind_tables[store_count] = {};

int current_store_index = 0;
// Points at store 0 from the start, but current_owner stays null until make_store_current runs.
store* current_store = &stores[0];
const shop_own* current_owner = nullptr;
int store_top = 0;
bool store_leave_requested = false;

// Percentages by charisma row, read by quote_price: row 0 raises prices by half, row 15 is neutral
// and the last rows take off a fifth.
const uint8_t charisma_price_factors[38] = {
    150, 143, 138, 132, 127, 123, 120, 117, 114, 112, 110, 108, 106, 104, 102, 100, 99, 98, 97,
    96,  95,  94,  93,  92,  91,  90,  89,  88,  87,  86,  85,  84,  83,  82,  81,  80, 80, 80,
};

void set_up_store_kind_tables() {
    for (int s = 0; s < store_count; s++) {
        store_kind_table& table = store_kind_tables[s];
        table = store_kind_table{};
        table.size = store_kind_table_size;
        // These two keep a count of 0: the black market rolls its kinds freely and the home is
        // never restocked.
        if (s != store_black_market && s != store_home)
            table.count = static_cast<int16_t>(find_store_stock_kinds(s, table.kinds, store_kind_table_size));
    }
}

bool make_store_current(int index) {
    // A refused index leaves the previous store current.
    if (index < 0 || index >= store_count) return false;
    current_store_index = index;
    current_store = &stores[index];
    current_owner = nullptr;
    // Owner rows are grouped by store: with 4 owners per store, owner 1 of store 2 is row 2 * 4 +
    // 1 = 9. The test keeps a bad owner number from reading another store's rows.
    if (limits && shop_own_table && current_store->owner < limits->owners_per_store)
        current_owner = &shop_own_table[index * limits->owners_per_store + current_store->owner];
    return true;
}

bool current_store_is_home() { return current_store_index == store_home; }

// ---- Stacking and order -------------------------------------------------------------------

bool stock_objects_match(const object* a, const object* b) {
    // An entry does not match itself, so it cannot be merged into itself.
    if (a == b || a->kind != b->kind) return false;
    // Wands and rods may differ in pval because merge_into_stock adds their charges together.
    if (a->pval != b->pval && a->tval != tval_wand && a->tval != tval_rod) return false;
    if (a->to_h != b->to_h || a->to_d != b->to_d || a->to_a != b->to_a) return false;
    if (a->artifact != b->artifact || a->ego != b->ego) return false;
    // Any of these values rules out stacking, even when both objects have the same one.
    if (a->extra_kind || b->extra_kind || a->timeout || b->timeout) return false;
    if (a->ac != b->ac || a->dd != b->dd || a->ds != b->ds) return false;
    if (a->tval == tval_chest) return false;
    // An entry has a single discount field, so goods at different discounts need separate entries.
    return a->discount == b->discount;
}

namespace {

bool entries_stack(const object* entry, const object* obj) {
    return current_store_is_home() ? objects_can_stack(entry, obj) : stock_objects_match(entry, obj);
}

// Store order: class descending, sub-kind ascending, then value descending.
bool goes_before_in_store(const object* a, const object* b) {
    if (a->tval != b->tval) return a->tval > b->tval;
    if (a->sval != b->sval) return a->sval < b->sval;
    // Equal values give false, so a newcomer lands after the entries it ties with.
    return price_object(a) > price_object(b);
}

int insert_entry(const object* obj, bool home) {
    store& st = *current_store;
    if (st.stock_count >= store_stock_size) return -1;
    int at = 0;
    while (at < st.stock_count) {
        bool before = home ? goes_before_in_pack(obj, &st.stock[at], true) : goes_before_in_store(obj, &st.stock[at]);
        if (before) break;
        at++;
    }
    // Moves entries from the back so that none is overwritten before it is copied. obj is read
    // only after this, so it must not point into the same stock.
    for (int i = st.stock_count; i > at; i--) st.stock[i] = st.stock[i - 1];
    st.stock[at] = *obj;
    st.stock_count++;
    return at;
}

}  // namespace

bool stock_has_room_for(const object* obj) {
    const store& st = *current_store;
    // A full store can still take an object that stacks with an entry.
    if (st.stock_count < store_stock_size) return true;
    for (int i = 0; i < st.stock_count; i++)
        if (entries_stack(&st.stock[i], obj)) return true;
    return false;
}

// Unlike add_to_stock, this takes worthless objects and keeps the feeling and note.
int add_to_home(const object* obj) {
    store& st = *current_store;
    for (int i = 0; i < st.stock_count; i++) {
        if (objects_can_stack(&st.stock[i], obj)) {
            merge_object_stacks(&st.stock[i], obj);
            return i;
        }
    }
    return insert_entry(obj, true);
}

int add_to_stock(const object* obj) {
    if (price_object(obj) <= 0) return -1;
    // Works on a copy, so the caller's object keeps its feeling and note.
    object copy = *obj;
    copy.feeling = 0;
    copy.note = 0;
    store& st = *current_store;
    for (int i = 0; i < st.stock_count; i++) {
        if (stock_objects_match(&st.stock[i], &copy)) {
            merge_into_stock(i, &copy);
            return i;
        }
    }
    return insert_entry(&copy, false);
}

void merge_into_stock(int entry, const object* obj) {
    object& e = current_store->stock[entry];
    // Items beyond stack_limit are lost. The sum is made in int so that it cannot wrap in the
    // 8-bit field before the limit applies.
    e.number = static_cast<uint8_t>(std::min(int{e.number} + obj->number, stack_limit));
    if (e.tval == tval_wand || e.tval == tval_rod)
        e.pval = static_cast<int16_t>(std::clamp(int{e.pval} + obj->pval, -32768, 32767));
}

// An entry that reaches 0 stays in place until drop_empty_stock_entry is called, so indexes remain
// valid between the two calls.
int change_stock_count(int entry, int delta) {
    object& e = current_store->stock[entry];
    e.number = static_cast<uint8_t>(std::clamp(int{e.number} + delta, 0, 255));
    return e.number;
}

void drop_empty_stock_entry(int entry) {
    store& st = *current_store;
    if (entry < 0 || entry >= st.stock_count || st.stock[entry].number) return;
    // Lowering the count first keeps stock[i + 1] inside the old range: dropping entry 2 of 5
    // moves 3 and 4 down and clears slot 4.
    st.stock_count--;
    for (int i = entry; i < st.stock_count; i++) st.stock[i] = st.stock[i + 1];
    st.stock[st.stock_count] = object{};
}

char stock_index_label(int entry) { return static_cast<char>('a' + entry); }

int stock_label_index(int letter) {
    if (letter < 'a' || letter > 'z') return -1;
    int entry = letter - 'a';
    return entry < current_store->stock_count ? entry : -1;
}

// ---- Prices -------------------------------------------------------------------------------

int64_t quote_price(const object* obj, int32_t greed, bool selling) {
    int64_t value = price_object(obj);
    if (value <= 0) return 0;
    int64_t race_factor = 100;
    if (current_owner && limits && cost_adj_table && current_owner->owner_race < limits->p_race_count &&
        player->race_index < limits->p_race_count) {
        int factor = cost_adj_table[current_owner->owner_race * limits->p_race_count + player->race_index];
        // A table value of 0 leaves the neutral 100.
        if (factor) race_factor = factor;
    }
    int row = std::clamp<int>(player->stat_table_index[stat_chr], 0, 37);
    int64_t f = race_factor * charisma_price_factors[row];
    int64_t g = std::max<int64_t>(greed, 1);
    // Here f is 10000 when both factors are neutral. With greed 120 the player then buys at 120%
    // and sells at 83%: a value of 50 costs 60 and brings 42. The limits of 100 keep a buyer from
    // paying less than the value and a seller from getting more.
    int64_t m = selling ? std::min<int64_t>(100000000 / (g * f), 100) : std::max<int64_t>(g * f / 10000, 100);
    return std::max<int64_t>((value * m + 50) / 100, 1);
}

bool bargain_needless(int64_t final_price) {
    const store& st = *current_store;
    if (final_price <= 9 || st.good_buys == saturated_count) return true;
    // Bad bargains weigh three times as much as good ones, and dear goods need more trust: at a
    // price of 500 with 2 bad buys, more than 6 + 10 + 5 = 21 good buys are needed.
    return st.good_buys > 3 * int64_t{st.bad_buys} + final_price / 50 + 5;
}

bool store_accepts_object(const object* obj) {
    // Tested before the price, so the home also takes worthless objects.
    if (current_store_index == store_home) return true;
    if (price_object(obj) <= 0) return false;
    int t = obj->tval;
    switch (current_store_index) {
    case 0:
        return t == tval_spike || is_missile_tval(t) || t == tval_digging || t == tval_cloak || t == tval_light ||
               t == tval_flask || t == tval_food;
    // The range tests here and below depend on the numeric order of the tval constants;
    // renumbering them changes what is accepted.
    case 1: return t >= tval_boots && t <= tval_dragon_armour;
    case 2: return t >= tval_shot && t <= tval_sword;
    case 3: {
        if (t == tval_hafted || t == tval_scroll || t == tval_potion) return true;
        if (t != tval_polearm && t != tval_sword) return false;
        // Swords and polearms need the blessed flag and must also be known, so an unidentified
        // blessed blade is refused.
        if (!(object_flags_of(obj).f3 & obj3_BLESSED)) return false;
        return object_is_known(obj);
    }
    case 4: return t == tval_scroll || t == tval_potion;
    case 5:
        return t == tval_amulet || t == tval_ring || t == tval_staff || t == tval_wand || t == tval_rod;
    case store_black_market: return true;
    case store_bookseller: return t >= tval_magic_book && t <= tval_tome;
    default: return false;
    }
}

// ---- Names --------------------------------------------------------------------------------

const char* store_owner_name() {
    return current_owner ? get_record_name(data_shop_own, current_owner->name) : "";
}

const char* store_owner_race_name() {
    if (!current_owner || !limits || current_owner->owner_race >= limits->p_race_count) return "";
    return get_record_name(data_p_race, p_race_table[current_owner->owner_race].name);
}

const char* store_name(int index) {
    // Store names are terrain names: store 0 uses row 64 and the others follow in order.
    return get_record_name(data_terrain, terrain_table[64 + index].name);
}

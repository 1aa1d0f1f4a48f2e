/*
 * Changes a store's stock and owner between visits, writing straight into the record that
 * current_store points at. turn_over_stock makes a store current, sells entries through
 * remove_random_stock down to one random target, then calls create_stock_object up to a second
 * one. A new object is enchanted, given its quantity and discount by set_stock_quantity and handed
 * to add_to_stock. These helpers take no store index, so make_store_current must have succeeded
 * before they run.
 */
#include "objects/store_upkeep.h"

#include <algorithm>

#include "data/records.h"
#include "foundation/random.h"
#include "interface/intern.h"
#include "interface/player_record.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/stores.h"
#include "world/level_layers.h"

namespace {

constexpr int fewest_entries = 6;
constexpr int most_entries = 18;
constexpr int creation_tries = 4;
constexpr int idle_creations_allowed = 10;  // calls in a row that add nothing end a turnover

// At least 1 even when no limits are loaded, so the owner draw has a range.
int owners_per_store() { return limits ? std::max<int>(limits->owners_per_store, 1) : 1; }

// The pval of these classes is a total for the whole stack, so it must change together with the
// number.
bool is_charged_class(int tval) { return tval == tval_wand || tval == tval_rod; }

int32_t price_of(const object* obj) { return price_object(obj); }

}  // namespace

// Each roll runs from 0 to sides - 1, so sum_of_rolls(3, 5) + 1 lies in 1 to 13.
int32_t sum_of_rolls(int count, int sides) {
    int32_t sum = 0;
    for (int i = 0; i < count; i++) sum += sides < 2 ? 1 : static_cast<int32_t>(random_below(sides));
    return sum;
}

void reset_store(int index) {
    if (!make_store_current(index)) return;
    store& st = *current_store;
    st.owner = static_cast<uint8_t>(random_below(owners_per_store()));
    st.closed_until = 0;
    st.insult_count = 0;
    st.good_buys = 0;
    st.bad_buys = 0;
    st.stock_count = 0;
    for (object& entry : st.stock) entry = object{};
    // The first call took current_owner from the old owner number; this one points it at the owner
    // just drawn.
    make_store_current(index);
}

bool stocked_elsewhere(const object* obj) {
    // A penalty does not exempt an object: below, only the kind is compared, so a damaged common
    // item still counts as stocked.
    if (obj->ego || obj->to_a > 0 || obj->to_h > 0 || obj->to_d > 0) return false;
    for (int s : {0, 1, 2, 3, 4, 5, store_bookseller}) {
        const store& st = stores[s];
        for (int i = 0; i < st.stock_count; i++)
            if (st.stock[i].kind == obj->kind) return true;
    }
    return false;
}

void remove_random_stock() {
    store& st = *current_store;
    if (st.stock_count <= 0) return;
    int entry = static_cast<int>(random_below(st.stock_count));
    object& e = st.stock[entry];
    int number = e.number;
    int n = number;
    // Two independent draws: half the time 7 becomes 4 (rounded up), and half the time a
    // non-missile sale shrinks to a single item.
    if (random_below(100) < 50) n = (n + 1) / 2;
    if (random_below(100) < 50 && !is_missile_tval(e.tval)) n = 1;
    // The sold items take their share of the charges: selling 3 of 4 wands with pval 12 leaves 3.
    if (is_charged_class(e.tval) && number > 0) e.pval = static_cast<int16_t>(e.pval - e.pval * n / number);
    change_stock_count(entry, -n);
    drop_empty_stock_entry(entry);
}

void set_stock_quantity(object* obj) {
    int64_t v = price_of(obj);
    bool black_market = current_store_index == store_black_market;
    int q = 1;
    switch (obj->tval) {
    case tval_spike:
    case tval_shot:
    case tval_arrow:
    case tval_bolt:
        // The price tests add up rather than exclude each other: ammunition at 4 passes all three
        // and gets 1 to 65 before the clamp, while at 30 it skips the first and starts from 1.
        if (v <= 5) q = sum_of_rolls(2, 5) + 1;
        if (v <= 50) q += sum_of_rolls(2, 5);
        if (v <= 500) q += sum_of_rolls(12, 5);
        break;
    case tval_bow:
    case tval_digging:
    case tval_hafted:
    case tval_polearm:
    case tval_sword:
    case tval_boots:
    case tval_gloves:
    case tval_helm:
    case tval_crown:
    case tval_shield:
    case tval_cloak:
    case tval_soft_armour:
    case tval_hard_armour:
        if (obj->ego) break;
        if (v <= 10) q = sum_of_rolls(3, 5) + 1;
        if (v <= 100) q += sum_of_rolls(2, 5);
        break;
    case tval_light:
    case tval_flask:
    case tval_food:
        if (v <= 5) q = sum_of_rolls(3, 5) + 1;
        if (v <= 20) q += sum_of_rolls(3, 5);
        break;
    case tval_staff:
    case tval_wand:
    case tval_rod:
        // Ordinary stores leave these at one item; only this branch can raise the quantity.
        if (black_market && one_in(3)) {
            if (v <= 1600) q = sum_of_rolls(1, 5) + 1;
            else if (v <= 3200) q = sum_of_rolls(1, 3) + 1;
        }
        break;
    case tval_scroll:
    case tval_potion:
        if (black_market && one_in(2)) {
            // The break keeps the ordinary scroll and potion rolls from being added on top. At 400
            // or more the quantity stays 1.
            if (v < 400) q = sum_of_rolls(15, 3) + 1;
            break;
        }
        if (v <= 60) q = sum_of_rolls(3, 5) + 1;
        if (v <= 240) q += sum_of_rolls(1, 5);
        break;
    case tval_magic_book:
    case tval_prayer_book:
    case tval_lore_stone:
    case tval_tome:
        if (v <= 50) q = sum_of_rolls(2, 3) + 1;
        if (v <= 500) q += sum_of_rolls(1, 3);
        break;
    default: break;
    }

    int discount = 0;
    if (v >= 5) {
        // A purse below 10 counts as 10, so the divisor is never 0.
        int purse = current_owner ? std::max<int>(current_owner->purse, 10) : 10;
        // Richer owners discount less often. A purse of 30000 gives r = 10, so 25% off comes one
        // time in 40; in store 4 it gives r = 5, one in 80. The bounds 1 and 50 keep the divisions
        // below valid for any purse.
        int r = std::min((current_store_index == 4 ? 15000 : 30000) / (purse / 10), 50);
        r = std::max(r, 1);
        if (one_in(400 / r)) discount = 25;
        else if (one_in(2000 / r)) discount = 50;
        else if (one_in(4000 / r)) discount = 75;
        else if (one_in(6000 / r)) discount = 90;
    }
    obj->discount = static_cast<uint8_t>(discount);
    q = std::clamp(q, 1, stack_limit);
    // Discounted goods are also fewer: 20 at 25% become 15. At least one remains, since the part
    // taken is rounded down and is at most 90%.
    obj->number = static_cast<uint8_t>(q - q * discount / 100);
    // Set after the final number is known, because the stack holds the charges of all its items.
    if (is_charged_class(obj->tval)) obj->pval = static_cast<int16_t>(obj->number * object_kind_table[obj->kind].pval);
}

bool create_stock_object() {
    store& st = *current_store;
    if (st.stock_count >= store_stock_size) return false;
    bool black_market = current_store_index == store_black_market;
    const store_kind_table& table = store_kind_tables[current_store_index];
    for (int attempt = 0; attempt < creation_tries; attempt++) {
        int level, kind;
        if (black_market) {
            // For a character of level 20 this gives 15 to 44.
            level = static_cast<int>(random_below(30)) + player->character_level / 2 + 5;
            kind = roll_object_kind(level);
            if (!kind) continue;
        } else {
            if (table.count <= 0) return false;  // a row naming no kind keeps its stock
            kind = table.kinds[random_below(table.count)];
            level = 1 + static_cast<int>(random_below(5));
        }
        object obj;
        init_object_from_kind(&obj, kind);
        if (!obj.kind) continue;
        enchant_new_object(&obj, level, false, false, false);
        if (obj.tval == tval_light) {
            // Replaces whatever pval enchanting left on these two sub-kinds, before the object is
            // priced.
            if (obj.sval == 0) obj.pval = 2500;
            else if (obj.sval == 1) obj.pval = 7500;
        }
        mark_object_known(&obj);
        if (obj.tval == tval_chest) continue;
        // The black market takes no kind that ordinary stores hold and nothing priced 9 or less;
        // other stores only need a positive price. A refused object uses up one try.
        if (black_market ? (stocked_elsewhere(&obj) || price_of(&obj) <= 9) : price_of(&obj) <= 0) continue;
        set_stock_quantity(&obj);
        // Also true when the object merged into an existing entry, so success does not mean that
        // stock_count grew.
        return add_to_stock(&obj) >= 0;
    }
    return false;
}

void turn_over_stock(int index) {
    if (index == store_home || !make_store_current(index)) return;
    // Saved here and put back at the end, so making store goods cannot change the rating of the
    // level.
    int16_t rating = level_rating;
    store& st = *current_store;
    st.insult_count = 0;
    if (index == store_black_market) {
        // Runs from the end because dropping an entry moves the later ones down; going upwards
        // would skip one after each drop.
        for (int i = st.stock_count - 1; i >= 0; i--) {
            if (!stocked_elsewhere(&st.stock[i])) continue;
            st.stock[i].number = 0;
            drop_empty_stock_entry(i);
        }
    }
    // With 20 entries the target is 11 to 18; with 5 it is 6, so nothing is sold.
    int target = std::clamp<int>(st.stock_count - static_cast<int>(random_below(9)) - 1, fewest_entries, most_entries);
    while (st.stock_count > target) remove_random_stock();
    target = std::clamp<int>(st.stock_count + static_cast<int>(random_below(9)) + 1, fewest_entries, most_entries);
    target = std::min(target, store_stock_size - 1);
    int idle = 0;
    while (st.stock_count < target && idle < idle_creations_allowed) {
        int before = st.stock_count;
        bool added = create_stock_object();
        // A merge leaves the count unchanged and is counted as idle too; otherwise a store that
        // only restacks its goods could loop forever.
        idle = added && st.stock_count != before ? 0 : idle + 1;
    }
    level_rating = rating;
}

void replace_shopkeeper(int index) {
    if (index == store_home || !make_store_current(index)) return;
    store& st = *current_store;
    int owners = owners_per_store();
    // With one owner per store the owner stays.
    if (owners > 1) {
        int owner = st.owner;
        while (owner == st.owner) owner = static_cast<int>(random_below(owners));
        st.owner = static_cast<uint8_t>(owner);
    }
    st.insult_count = 0;
    st.closed_until = 0;
    st.good_buys = 0;
    st.bad_buys = 0;
    uint16_t on_sale = intern_text("on sale");
    for (int i = 0; i < st.stock_count; i++) {
        // Overwrites each entry's own discount, even a higher one.
        st.stock[i].discount = 50;
        st.stock[i].ident &= static_cast<uint8_t>(~ident_price_settled);
        st.stock[i].note = on_sale;
    }
    // Refreshes current_owner, which still points at the previous owner's row.
    make_store_current(index);
}

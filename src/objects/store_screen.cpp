/*
 * Draws the screen of the current store or the home in a wide and a small layout.
 * draw_store_screen clears everything and draws the headings, then the gold and the stock page;
 * the page in turn is built from draw_stock_line, which can also refresh one entry alone. The
 * command help is drawn by a separate call, which has to come after the clearing. All of it reads
 * the shared current store, its owner and store_top, so these must be set first.
 */
#include "objects/store_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "objects/inventory_lists.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/stores.h"
#include "interface/options.h"

namespace {

constexpr int first_stock_row = 5;
constexpr int more_row = 17;

bool small() { return small_screen_flag != 0; }

void put_text(const char* text, int row, int column, uint8_t colour = colour_white) {
    term_put_text_at(column, row, -1, colour, text);
}

// The tests run from most to least knowledge: a fully known object may pass the second test too,
// so it has to be caught first.
uint8_t home_label_colour(const object* obj) {
    if (obj->ident & ident_fully_known) return colour_light_blue;
    if (object_is_known(obj) || object_kind_table[obj->kind].aware) return colour_white;
    return colour_light_slate;
}

// The command help of both layouts; the page key only with a second page.
struct store_help_text {
    const char* text;
    int row, column;
    const char* small_text;
    int small_column;
    bool paging;
};
const store_help_text store_help_texts[] = {
    {"You may: ", 20, 0, "You may: ", 0, false},
    {" RET) Continue", 20, 27, " RET) Continue", 18, false},
    {"   i) Player inventory", 20, 55, "   i) inven", 36, false},
    {" ESC) Exit from Building.", 21, 0, " ESC) Exit ", 0, false},
    {" SPACE) Next page of stock", 22, 0, " SPACE) Next page", 0, true},
    {" g) Get/Purchase an item.", 21, 29, " g) Get/Purchase", 20, false},
    {" d) Drop/Sell an item.", 22, 29, " d) Drop/Sell", 20, false},
    {"   l) Look at an item.", 21, 55, "   l) Look ", 36, false},
};

}  // namespace

int64_t shown_stock_price(const object* obj, const char** suffix) {
    // Without an owner, 100 serves as both greeds.
    int32_t asking = current_owner ? current_owner->asking_greed : 100;
    int32_t settling = current_owner ? current_owner->final_greed : 100;
    *suffix = "  ";
    // A settled price comes before the haggling option, so it shows as final either way.
    if (obj->ident & ident_price_settled) {
        *suffix = " F";
        return quote_price(obj, settling, false);
    }
    if (option_on(opt_auto_haggle)) {
        int64_t price = quote_price(obj, settling, false);
        // Where bargaining would still be needed, a tenth is added in whole numbers: 200 shows as
        // 220 and 55 as 60.
        if (!bargain_needless(price)) price += price / 10;
        if (obj->number > 1 && obj->tval == tval_wand) *suffix = " avg";
        return price;
    }
    return quote_price(obj, asking, false);
}

void draw_player_gold() {
    put_text("Gold Remaining: ", 18, small() ? 21 : 53);
    char gold[24];
    // Nine right-aligned places let a smaller sum overwrite every digit of a larger one before it.
    std::snprintf(gold, sizeof gold, "%9ld", static_cast<long>(player->gold_pieces));
    // Just past the label, so its colon stays.
    put_text(gold, 18, small() ? 37 : 69);
}

void draw_stock_line(int entry) {
    // Entries off the page or past the stock are ignored, so a caller may ask for any entry
    // without checking whether it shows.
    if (entry < store_top || entry >= store_top + store_rows_per_page || entry >= current_store->stock_count) return;
    const object* obj = &current_store->stock[entry];
    // The remainder gives the place on the page only while store_top is a multiple of the page
    // size.
    int row = entry % store_rows_per_page + first_stock_row;
    bool home = current_store_is_home();
    bool weights = option_on(opt_show_weights);
    term_erase_cells(0, row, 255);

    char label[8];
    std::snprintf(label, sizeof label, "%c) ", stock_index_label(entry));
    put_text(label, row, 0, home ? home_label_colour(obj) : uint8_t{colour_white});

    // The home describes an object by what the player knows of it; a store uses the aware form.
    char name[object_name_size];
    if (home) describe_object(name, obj, true, name_mode_narrow);
    else describe_object_aware(name, obj, true, name_mode_narrow);
    // The name is cut to leave room for the columns after it. In a wide store with weights it gets
    // 32 + 26 = 58 cells from column 3, ending just before the weight at column 61.
    int width = (small() ? 0 : 32) + (home ? (weights ? 33 : 43) : (weights ? 26 : 33));
    // Keeps the cut inside the buffer. A shorter name is unaffected, as its own terminator comes
    // first.
    width = std::min<int>(width, object_name_size - 1);
    name[width] = 0;
    put_text(name, row, 3, static_cast<uint8_t>(object_display_colour(obj)));

    if (weights) {
        char weight[24];
        format_weight_text(weight, sizeof weight, obj->weight);
        put_text(weight, row, home ? (small() ? 35 : 67) : (small() ? 30 : 61));
    }
    // Nothing is for sale at home, so the line ends without a price.
    if (home) return;
    const char* suffix = "";
    int64_t price = shown_stock_price(obj, &suffix);
    char text[32];
    std::snprintf(text, sizeof text, "%9lld%s", static_cast<long long>(price), suffix);
    put_text(text, row, small() ? 35 : 67);
}

void draw_stock_page() {
    int count = current_store->stock_count;
    for (int i = store_top; i < store_top + store_rows_per_page && i < count; i++) draw_stock_line(i);
    // Clears what an earlier, fuller page left behind: 3 entries from store_top 0 fill rows 5 to
    // 7, and rows 8 to 17 are erased. The lower bound of 0 covers a store_top beyond the shrunken
    // stock.
    for (int row = first_stock_row + std::max(0, std::min(count - store_top, store_rows_per_page)); row <= more_row;
         row++)
        term_erase_cells(0, row, 255);
    // Eight blanks cover an old "(Page 2)" when the stock no longer needs a second page.
    put_text("        ", 4, 20);
    if (count > store_rows_per_page) {
        put_text("-more-", more_row, 3);
        char page[24];
        std::snprintf(page, sizeof page, "(Page %d)", store_top / store_rows_per_page + 1);
        put_text(page, 4, 20);
    }
}

void draw_store_screen() {
    term_clear_screen();
    bool weights = option_on(opt_show_weights);
    if (current_store_is_home()) {
        put_text("Your Home", 2, small() ? 15 : 30);
        put_text("Item Description", 4, 3);
        if (weights) put_text("Weight", 4, small() ? 38 : 70);
    } else {
        char text[96];
        long purse = current_owner ? current_owner->purse : 0;
        if (!small()) {
            std::snprintf(text, sizeof text, "%s (%s)", store_owner_name(), store_owner_race_name());
            put_text(text, 2, 10);
            std::snprintf(text, sizeof text, "%s (%ld)", store_name(current_store_index), purse);
            put_text(text, 2, 50);
        } else {
            // Cut to 15 characters so that the owner's name ends before the race at column 15.
            std::snprintf(text, sizeof text, "%.15s ", store_owner_name());
            put_text(text, 2, 0);
            std::snprintf(text, sizeof text, " (%s)", store_owner_race_name());
            // The race may fill 12 cells before the store name at column 27. A longer one is cut
            // and closed again: " (Half-Troll)" becomes " (Half-Trol)".
            if (std::strlen(text) > 12) {
                text[11] = ')';
                text[12] = 0;
            }
            put_text(text, 2, 15);
            std::snprintf(text, sizeof text, " %s", store_name(current_store_index));
            put_text(text, 2, 27);
            std::snprintf(text, sizeof text, " (%ld)", purse);
            put_text(text, 2, 40);
        }
        put_text("Item Description", 4, 3);
        if (weights) put_text("Weight", 4, small() ? 30 : 60);
        put_text("Price", 4, small() ? 39 : 71);
    }
    draw_player_gold();
    draw_stock_page();
}

void draw_store_command_help() {
    // Uses the same test as the "-more-" line, so the page key is offered exactly when the stock
    // page announces more.
    bool more = current_store->stock_count > store_rows_per_page;
    for (const store_help_text& h : store_help_texts) {
        if (h.paging && !more) continue;
        // Both layouts share the row; only the text and the column differ.
        if (small()) put_text(h.small_text, h.row, h.small_column);
        else put_text(h.text, h.row, h.column);
    }
}

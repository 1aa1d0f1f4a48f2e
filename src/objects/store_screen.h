#pragma once
// The store screen: the title with the owner, the stock page with its prices, the player's
// gold and the command help, on the normal and the small-screen layout.
#include <cstdint>

struct object;

void draw_store_screen();
void draw_stock_page();
void draw_stock_line(int entry);
void draw_player_gold();
void draw_store_command_help();

// The price a stock line shows for one item, and its suffix ("F", "avg" or "").
int64_t shown_stock_price(const object* obj, const char** suffix);

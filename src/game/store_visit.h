#pragma once
// A visit to a store or the home: the command loop inside, choosing a stock entry, looking at
// one, buying and selling (taking and dropping at home). A visit costs no game time.

// The main command table's handlers by key, which a store's screen keys run; the table sets
// it when it is built.
extern void (*const *main_command_handlers)();

// The enter-store command: the store under the player opens, unless it is locked.
void enter_store();
// One command key inside the store.
void run_store_command();
// True with the entry chosen; the prompt follows the "(Items a-x, ESC to exit) " part.
bool choose_stock_entry(const char* prompt, int* entry);
void examine_stock_entry();
void buy_from_store();
void sell_to_store();

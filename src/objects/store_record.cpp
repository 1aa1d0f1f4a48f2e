/*
 * Holds the store records, zeroed at start; home_stock exposes live entries.
 */
#include "objects/store_record.h"

store stores[store_count] = {};

object* home_stock(int* count) {
    *count = stores[store_home].stock_count;
    return stores[store_home].stock;
}

#include "objects/store_record.h"

store stores[store_count] = {};

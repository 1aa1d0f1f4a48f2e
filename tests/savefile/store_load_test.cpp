// A loaded game's stores still turn over from their kind tables, which live beside the saved
// records and are not part of the file.
#include <gtest/gtest.h>

#include "data/object_records.h"
#include "foundation/random.h"
#include "objects/store_upkeep.h"
#include "objects/stores.h"
#include "savefile/savefile.h"
#include "savefile_fixture.h"

namespace {

class StoreLoad : public SavefileTest {};

TEST_F(StoreLoad, AfterALoadATurnoverStillUsesTheKindTable) {
    bytes saved = save_sample();
    ASSERT_FALSE(saved.empty());
    start_afresh();
    ASSERT_TRUE(load_character_file());
    ASSERT_GT(store_kind_tables[0].count, 0);
    seed_random(4);
    stores[0].stock_count = 0;
    for (object& entry : stores[0].stock) entry = object{};
    turn_over_stock(0);
    ASSERT_GE(stores[0].stock_count, 6);
    for (int i = 0; i < stores[0].stock_count; i++) {
        bool listed = false;
        for (int k = 0; k < store_kind_tables[0].count; k++) listed |= store_kind_tables[0].kinds[k] == stores[0].stock[i].kind;
        EXPECT_TRUE(listed) << i;
    }
}

}  // namespace

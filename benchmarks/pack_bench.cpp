// Pack bookkeeping and the item prompt over the game's own library: one pickup into a full
// pack with the notice work after it, and a prompt that shows a list of 23 objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/object_records.h"
#include "data/records.h"
#include "foundation/term.h"
#include "interface/input.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/quiver.h"
#include "started_library.h"

namespace {

started_library& library() {
    static started_library lib{"pack"};
    return lib;
}

// Distinct kinds of the classes that stack among themselves, aware, one item each.
std::vector<object> distinct_objects(int count) {
    std::vector<object> objects;
    for (int k = 1; k < limits->object_kind_count && static_cast<int>(objects.size()) < count; k++) {
        int tval = object_kind_table[k].tval;
        if (tval != tval_scroll && tval != tval_potion && tval != tval_food && tval != tval_magic_book) continue;
        object_kind_table[k].aware = 1;
        object obj{};
        init_object_from_kind(&obj, k);
        objects.push_back(obj);
    }
    return objects;
}

// 22 pack objects arrived out of order, and a quiver of five stacks of one arrow kind that do
// not stack.
void fill_inventory(const std::vector<object>& objects, const object& arrows) {
    for (int slot = 0; slot < inventory_size; slot++) clear_object(&inventory[slot]);
    *player = {};
    for (int i = 0; i < 22; i++) {
        inventory[i] = objects[21 - i];
        player->pack_count++;
        player->carried_weight = static_cast<int16_t>(player->carried_weight + objects[21 - i].weight);
    }
    for (int q = 0; q < 5; q++) {
        inventory[quiver_first_slot + q] = arrows;
        inventory[quiver_first_slot + q].to_h = static_cast<int16_t>(q);
        player->equipment_count++;
    }
}

void BM_PickupBookkeepingOnAFullPack(benchmark::State& state) {
    library();
    std::vector<object> objects = distinct_objects(23);
    object arrows{};
    for (int k = 1; k < limits->object_kind_count && !arrows.kind; k++)
        if (object_kind_table[k].tval == tval_arrow) init_object_from_kind(&arrows, k);
    fill_inventory(objects, arrows);
    std::vector<object> start(inventory, inventory + inventory_size);
    player_record start_player = *player;
    const object& arriving = objects[22];
    for (auto _ : state) {
        std::copy(start.begin(), start.end(), inventory);
        *player = start_player;
        benchmark::DoNotOptimize(add_to_pack(&arriving));
        merge_pack_stacks();
        arrange_quiver(0, nullptr);
        sort_pack();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PickupBookkeepingOnAFullPack);

// A whole prompt: opened, its 23-row list shown (drawn once more for the key), closed.
void BM_PromptWithATwentyThreeRowList(benchmark::State& state) {
    library();
    std::vector<object> objects = distinct_objects(23);
    for (int slot = 0; slot < inventory_size; slot++) clear_object(&inventory[slot]);
    *player = {};
    for (const object& obj : objects) add_to_pack(&obj);
    for (auto _ : state) {
        term_queue_key('*');
        term_queue_key(key_escape);
        int index = 0;
        benchmark::DoNotOptimize(prompt_item(&index, "Examine which item? ", nullptr, item_prompt_pack));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PromptWithATwentyThreeRowList);

}  // namespace

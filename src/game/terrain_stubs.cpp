#include "game/terrain_stubs.h"

#include <initializer_list>

#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/command_table.h"
#include "interface/command_input.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "interface/prompts.h"

terrain_stub_call terrain_stub_calls[terrain_stub_call_limit];
int terrain_stub_call_count = 0;

namespace {

void record_call(char routine, std::initializer_list<int> values) {
    if (terrain_stub_call_count < terrain_stub_call_limit) {
        terrain_stub_call& call = terrain_stub_calls[terrain_stub_call_count];
        call = {routine, {}};
        int i = 0;
        for (int v : values) call.values[i++] = static_cast<int16_t>(v);
    }
    terrain_stub_call_count++;
}

constexpr int random_directions[8] = {2, 8, 6, 4, 3, 1, 9, 7};

void not_available() {
    cmd_not_available();
    player->energy_spent = 0;
}

}  // namespace

bool ask_repeat_direction(int* direction) {
    int32_t kept;
    if (pull_repeat_value(&kept)) {
        *direction = kept;
        return true;
    }
    int d = player->command_heading;
    while (!d) {
        uint8_t key;
        if (!ask_key("Direction (Escape to cancel)? ", &key) || key == 27) return false;
        d = direction_from_key(key);
        if (!d) ring_error_bell("Illegal repeatable direction!");
    }
    player->command_heading = static_cast<int16_t>(d);
    *direction = d;
    push_repeat_value(d);
    return true;
}

bool apply_confusion_to_direction(int* direction) {
    if (player->timer_confusion <= 0) return false;
    if (*direction != 5 && random_below(100) >= 75) return false;
    int d = random_directions[random_below(8)];
    if (d == *direction) return false;
    show_message("You are confused.");
    *direction = d;
    return true;
}

void attack_monster_at(int row, int column) { record_call('a', {row, column}); }

void spring_trap_on_player(int row, int column) { record_call('t', {row, column}); }

bool poison_player(int amount) { return set_timed_poisoned(player->timer_poison + amount); }

bool roll_saving_throw(int difficulty) { return random_below(difficulty) < player->saving_throw; }

bool drain_player_stat(int stat) {
    record_call('d', {stat});
    return false;
}

void disenchant_worn_item() { record_call('e', {}); }

void search_adjacent_grids() { record_call('s', {}); }

void steal_from_monster(int, int) { not_available(); }
void set_monster_trap(int, int) { not_available(); }
void modify_monster_trap(int, int) { not_available(); }

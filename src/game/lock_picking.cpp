/*
 * Turns the player's disarming skill and a lock's difficulty into a percent chance and makes one
 * attempt at it.
 */
#include "game/lock_picking.h"

#include "foundation/random.h"
#include "game/terrain_frame.h"
#include "interface/message_line.h"
#include "interface/player_record.h"

namespace {

constexpr int message_type_door_opens = 22;
constexpr int message_type_lock_holds = 27;
constexpr int lowest_lock_chance = 2;

}  // namespace

int lock_pick_chance(int difficulty) {
    int chance = reduced_skill(player->disarm_skill) - difficulty;
    // A reduced skill of 40 against difficulty 28 gives 12; 20 against 28 gives -8, raised to 2,
    // so a hopeless lock can still open.
    return chance < lowest_lock_chance ? lowest_lock_chance : chance;
}

bool try_to_pick_lock(int difficulty) {
    if (random_below(100) < lock_pick_chance(difficulty)) {
        show_typed_message(message_type_door_opens, "You have picked the lock.");
        return true;
    }
    discard_input_on_failure();
    show_typed_message(message_type_lock_holds, "You failed to pick the lock.");
    return false;
}

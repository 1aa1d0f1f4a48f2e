/*
 * All three handlers share one helper, which gives the refusal and then zeroes energy_spent,
 * cancelling any charge.
 */
#include "game/terrain_stubs.h"

#include "game/command_table.h"
#include "interface/player_record.h"

namespace {

void not_available() {
    cmd_not_available();
    player->energy_spent = 0;
}

}  // namespace

void steal_from_monster(int, int) { not_available(); }
void set_monster_trap(int, int) { not_available(); }
void modify_monster_trap(int, int) { not_available(); }

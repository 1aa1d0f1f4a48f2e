/*
 * Answers the interface's questions about the player's grid and the worn items' inscriptions.
 * install_interface_links must run before the interface can reach them through player_link.
 */
#include "game/interface_links.h"

#include <cstring>

#include "effects/ball_at_grid.h"
#include "interface/intern.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "objects/object_record.h"
#include "objects/record_prefs.h"
#include "screens/random_names.h"
#include "world/level_layers.h"

namespace {

constexpr uint8_t first_store_entrance = 64;
constexpr uint8_t last_store_entrance = 72;

}  // namespace

bool player_on_store_entrance() {
    int row = player->grid_row, column = player->grid_column;
    // The bounds are tested before the row-major index is formed; with no level allocated the
    // answer is no.
    if (!cave_feature || row < 0 || row >= level_height || column < 0 || column >= level_width)
        return false;
    uint8_t feature = cave_feature[row * level_width + column];
    return feature >= first_store_entrance && feature <= last_store_entrance;
}

int count_command_checks(uint8_t key) {
    if (!inventory) return 0;
    int checks = 0;
    for (int slot = slot_weapon; slot < inventory_size; slot++) {
        uint16_t inscription = inventory[slot].note;
        if (!inscription) continue;
        // Each pass restarts one character past the last '^', so "^d^*" gives 2 for 'd'. A '^'
        // ending the text leaves s on the terminator, where the next search fails.
        for (const char* s = get_interned_text(inscription); (s = std::strchr(s, '^')); s++) {
            if (s[1] == static_cast<char>(key) || s[1] == '*') checks++;
        }
    }
    return checks;
}

void install_interface_links() {
    player_link.player_on_store_entrance = player_on_store_entrance;
    player_link.count_command_checks = count_command_checks;
    install_record_pref_lines();
    install_projection_hooks();
    install_random_name_hook();
}

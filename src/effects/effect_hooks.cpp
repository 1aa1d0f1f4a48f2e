/*
 * Passes the weapon brand on to the installed hook; with none installed, brand 0 clears the
 * brand's flag bits and timer here.
 */
#include "effects/effect_hooks.h"

#include "interface/player_record.h"

effect_hook_table effect_hooks{};

namespace via_hook {

void set_temporary_weapon_brand(int brand, int turns) {
    if (effect_hooks.set_temporary_weapon_brand) {
        effect_hooks.set_temporary_weapon_brand(brand, turns);
        return;
    }
    if (brand) return;
    player->special_attack_flags &= ~attack_brand_bits;
    player->timer_weapon_brand = 0;
}

}  // namespace via_hook

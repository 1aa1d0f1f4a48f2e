#include "effects/effect_hooks.h"

#include "game/spine_stubs.h"
#include "interface/player_record.h"

effect_hook_table effect_hooks{};

namespace via_hook {

void hurt_player_lightning(int damage, const char* cause) {
    if (effect_hooks.hurt_player_lightning) effect_hooks.hurt_player_lightning(damage, cause);
    else hurt_player(damage, cause);
}
void hurt_player_cold(int damage, const char* cause) {
    if (effect_hooks.hurt_player_cold) effect_hooks.hurt_player_cold(damage, cause);
    else hurt_player(damage, cause);
}
void hurt_player_acid(int damage, const char* cause) {
    if (effect_hooks.hurt_player_acid) effect_hooks.hurt_player_acid(damage, cause);
    else hurt_player(damage, cause);
}
bool drain_player_stat(int stat) { return effect_hooks.drain_player_stat && effect_hooks.drain_player_stat(stat); }
void disenchant_worn_item() {
    if (effect_hooks.disenchant_worn_item) effect_hooks.disenchant_worn_item();
}
void cause_earthquake(int row, int column, int radius) {
    if (effect_hooks.cause_earthquake) effect_hooks.cause_earthquake(row, column, radius);
}
bool forget_all_object_knowledge() {
    return effect_hooks.forget_all_object_knowledge && effect_hooks.forget_all_object_knowledge();
}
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

#pragma once
// What traps, chests and the world's clock ask of effects that live elsewhere: element damage,
// stat drain, disenchantment, earthquakes, forgetting and the timed weapon brand.
// Each entry is named after the routine it stands for and is installed by its owner. While an
// entry is empty its call does the least that is true: element damage is plain damage (no
// resistance, nothing carried is harmed), the brand's end clears the brand silently, and the
// others do nothing and answer false.
#include <cstdint>

struct effect_hook_table {
    void (*hurt_player_lightning)(int damage, const char* cause);
    void (*hurt_player_cold)(int damage, const char* cause);
    void (*hurt_player_acid)(int damage, const char* cause);
    // Lowers the stat unless sustained; true when noticed.
    bool (*drain_player_stat)(int stat);
    // Weakens one of the worn items.
    void (*disenchant_worn_item)();
    void (*cause_earthquake)(int row, int column, int radius);
    // The knowledge of carried objects goes; true when anything was forgotten.
    bool (*forget_all_object_knowledge)();
    // Brand 0 ends the brand.
    void (*set_temporary_weapon_brand)(int brand, int turns);
};

extern effect_hook_table effect_hooks;

namespace via_hook {

void hurt_player_lightning(int damage, const char* cause);
void hurt_player_cold(int damage, const char* cause);
void hurt_player_acid(int damage, const char* cause);
bool drain_player_stat(int stat);
void disenchant_worn_item();
void cause_earthquake(int row, int column, int radius);
bool forget_all_object_knowledge();
void set_temporary_weapon_brand(int brand, int turns);

}  // namespace via_hook

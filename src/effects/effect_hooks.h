#pragma once
// What traps, chests and the world's clock ask of effects that live elsewhere: earthquakes and
// the timed weapon brand. Each entry is named after the routine it stands for and is installed
// by its owner. While an entry is empty its call does the least that is true: the brand's end
// clears the brand silently, and an earthquake does nothing.
#include <cstdint>

struct effect_hook_table {
    void (*cause_earthquake)(int row, int column, int radius);
    // Brand 0 ends the brand.
    void (*set_temporary_weapon_brand)(int brand, int turns);
};

extern effect_hook_table effect_hooks;

namespace via_hook {

void cause_earthquake(int row, int column, int radius);
void set_temporary_weapon_brand(int brand, int turns);

}  // namespace via_hook

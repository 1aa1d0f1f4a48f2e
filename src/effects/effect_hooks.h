#pragma once
// What chests and the world's clock ask of effects that live elsewhere: the timed weapon
// brand. The entry is installed by its owner; while it is empty the brand's end clears the
// brand silently.
#include <cstdint>

struct effect_hook_table {
    // Brand 0 ends the brand.
    void (*set_temporary_weapon_brand)(int brand, int turns);
};

extern effect_hook_table effect_hooks;

namespace via_hook {

void set_temporary_weapon_brand(int brand, int turns);

}  // namespace via_hook

#pragma once
// What monster turns and movement ask of code that lives elsewhere: projections. Each entry is
// named after the routine it stands for and is installed by its owner.
// An empty entry does nothing and answers false: no attack, the monster survives, nothing was
// noticed.

struct monster_hook_table {
    // A ball of the effect centred on the grid from the source (-1 the player, 0 none, or a
    // monster); true when something was noticed.
    bool (*project_at_grid)(int source, int effect, int row, int column, int damage, int radius, bool hit_player);
};

extern monster_hook_table monster_hooks;

// The calls, each doing nothing and answering false (or 0) while its entry is empty.
namespace via_hook {

inline bool project_at_grid(int source, int effect, int row, int column, int damage, int radius, bool hit_player) {
    return monster_hooks.project_at_grid &&
           monster_hooks.project_at_grid(source, effect, row, column, damage, radius, hit_player);
}

}  // namespace via_hook

#pragma once
// The player's target.

// Stand-in until targeting exists: it clears the target whatever the monster.
void choose_target_monster(int monster);

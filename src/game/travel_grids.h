#pragma once
// The grids travel and running may cross, by what the player remembers of them.

// Whether a remembered grid of the feature may be crossed, by the feature it is shown as.
bool feature_passable_for_travel(int feature);
// A grid not remembered, or shown as anything but lava, deep water, a secret door or a wall.
bool travel_grid_passable(int row, int column);

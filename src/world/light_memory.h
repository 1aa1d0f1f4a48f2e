#pragma once
// What the player remembers of the level.

// Marks a seen grid and the objects on it as remembered. A stand-in that does nothing yet.
void remember_grid(int row, int column);

#pragma once
// The room of chambers: a large rectangle of small overlapping chambers walled apart, opened
// into one network through doors and broken walls and stocked with a theme's monsters. While
// it is built, magma (50) marks chamber floor not yet reached, an open door (4) a door place
// not yet reached and a broken door (5) one the network passes; none is left at the end.

// Room type 6; false when no space was reserved or the rectangle left the level. A room built
// without monsters is built too.
bool build_chamber_room();

// One chamber over the rectangle: its inside marked, its outline walled, perhaps a door place.
void wall_chamber(int top, int left, int bottom, int right);
// Opens the marked grids reached from the grid, through chamber and door marks, never leaving
// the rectangle.
void open_chamber_area(int row, int column, int top, int left, int bottom, int right);
// The last steps over the room's rectangle: door places the network passed become doors and
// the others walls; walls and marks out of the network's reach go back to granite, marks
// beside it become walls; the network and what it touches are the room (lit or not), and its
// walls against granite its outline.
void settle_chamber_room(int top, int left, int bottom, int right, bool lit);

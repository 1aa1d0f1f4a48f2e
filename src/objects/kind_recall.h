#pragma once
// The object recall window: what the player knows of one object kind.

// Erases the current term; for a nonzero kind, its name as if aware at the top and, for a
// book of the player's realm, the book's spells below.
void show_kind_recall(int kind);

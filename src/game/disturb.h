#pragma once
// The one routine that interrupts the player, and the panel following him: each may call the
// other, so they live together.

// Stops repeating, resting and running; from level 1 also the searching mode (and automatic
// pickup while a pickup waits and the hit points are below the warning); at level 2 also the
// queued command. Under flush_disturb the pending input is discarded.
void disturb_player(int level);

// Moves the panel when the player comes near its edge (or keeps him centred with
// center_player); in the town on a large screen the panel shows the whole town.
void keep_player_in_panel();
// Installs keep_player_in_panel on its update row.
void install_panel_work();

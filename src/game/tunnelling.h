#pragma once
// Digging: the command "Dig a tunnel" and the one turn of digging the alter command shares.
// Each turn sets the digging skill against a roll that depends on the rock; a success leaves
// floor, a failure reports the progress and asks to go on.

// 'T'.
void cmd_tunnel();
// "You see nothing there." for a grid not known, "You see nothing there to tunnel." for one
// without the wall bit or a tree; false then.
bool test_tunnel_target(int row, int column);
// One turn of digging; true when the digging goes on.
bool tunnel_through(int row, int column);
// The grid becomes floor, forgotten until seen again; false only for a tree without the wall
// bit.
bool clear_dug_grid(int row, int column);

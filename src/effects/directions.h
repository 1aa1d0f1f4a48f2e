#pragma once
// Directions for the commands that step or act next to the player: a tap turned into a keypad
// direction, the direction question a repeated command may answer for itself, and the stagger
// of a confused player.
#include "foundation/term.h"

// A keypad direction that moves: 1..9 without 5.
constexpr bool is_step_direction(int direction) { return direction >= 1 && direction <= 9 && direction != 5; }

// The grid under a tapped cell of the map (the panel's origin, the tile size and the sidebar);
// false for a tap left of the map (on the sidebar) or on row 0. The grid may lie off the level.
bool grid_from_tap(const term_event& tap, int* row, int* column);

// The direction 0..9 from the player's grid (or, with from_centre, from the current term's
// centre cell) towards the tapped cell, snapped to the nearest of the eight; 0 for a tap on
// the origin.
int direction_from_tap(const term_event& tap, bool from_centre);

// The direction of a repeated command (from the repeat buffer), else command_heading, else
// asked with "Direction (Escape to cancel)? " until a key or tap gives one. The answer goes to
// command_heading and the repeat buffer. False on Escape. A value from the buffer or
// command_heading is passed on as it is: callers that need a step check it.
bool ask_repeat_direction(int* direction);

// The same for commands that must step: a kept value that is no step is dropped (from the
// repeat buffer and command_heading) and the player asked instead.
bool ask_step_direction(int* direction);

// While confused, most directions (and always 5) become a random one, with "You are
// confused." when it differs; true when the direction changed.
bool apply_confusion_to_direction(int* direction);

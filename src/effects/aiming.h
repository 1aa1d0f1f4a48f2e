#pragma once
// The direction of every aimed action.

// The direction of an aimed action: from the repeat buffer, command_heading or asked ("5" the
// target, "*" the target mode, "." the closest, taps). Scrambled while confused; the chosen one
// goes to command_heading and the repeat buffer. False on Escape.
bool ask_aim_direction(int* direction);

#pragma once
// A stand-in for the spoiler file menu, until it is built.

// Stands in: "That command is not available yet.".
void run_spoiler_menu();

#pragma once
// Small commands of the command table: wizard mode, the debug commands, save and quit, the
// options, the racial shapechange and the visible monster list. Apart from a completed
// shapechange none of them takes time.
#include <cstdint>

// The debug warning is still to be shown in this run.
extern uint32_t debug_warning_pending;

// ^W.
void cmd_toggle_wizard_mode();
// True to go on: at once once the character has been in wizard mode, else after a yes.
bool confirm_wizard_mode();
// ^A.
void cmd_debug_commands();
// The warning (once per run, under verify_special, until the character is marked); true to go
// on, the character then marked as having used them.
bool confirm_debug_commands();
// ^X: the level loop ends after this game turn and the game is saved as it ends.
void cmd_save_and_quit();
// '='.
void cmd_options();
// ']'.
void cmd_racial_shapechange();
// '['.
void cmd_visible_monster_list();

#pragma once
// Saving the game from play: the command, the autosave, the end of the game and the front
// end's Save all come here.

// ^S; also the autosave, the end of the game and the front end's Save.
void cmd_save_game();
// The same, true when the file was written.
bool save_game_from_play();

// Placeholders around the save and the score file; each returns its argument.
const char* noop_text_hook(const char* text);
int noop_value_hook(int value);

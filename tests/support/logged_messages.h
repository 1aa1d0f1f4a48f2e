#pragma once
// A blank character whose messages are logged: the default options with -more- prompts passed
// by themselves, a fresh message log and intern table, an empty player record and a character
// in play.
void start_logged_messages();
// No character in play; releases the log and the intern table and puts the options back.
void stop_logged_messages();

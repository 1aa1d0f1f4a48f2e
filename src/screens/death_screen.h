#pragma once
// The end of a game: for a dead character the bones file, the winner's screen, the tombstone,
// every possession identified, the score entry and the menu that looks back over the
// character before it is saved dead; for one that was saved, where it would stand.
#include <cstddef>

constexpr int tombstone_text_width = 31;

// Runs once when the game ends, with the score file open around it.
void end_current_game();
// The death flow; returns when the player chooses to quit.
void show_death_screens();

// The text centred in 31 columns (a longer one cut to 31), in a buffer of at least 32 bytes.
void centre_tombstone_text(char* buffer, size_t size, const char* text);
void draw_tombstone();
void show_winner_screen();
// Every object carried, worn and in the home becomes aware and fully known.
void reveal_all_possessions();
// The sheet, then the equipment, the pack and the home page by page; ESC stops.
void show_death_info();
void examine_item_at_death();

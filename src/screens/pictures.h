#pragma once
// Text pictures drawn from files (the news screen), and the canvases of the character dump
// and sheet pages.
#include <cstdint>
#include <cstdio>

// Draws a text picture from row 0 down, white and cut at the term's width, up to its first
// empty line; the lines after that colour the picture's rows by colour letters (any other
// character keeps the cell's colour). False when the file does not open.
bool draw_picture_file(const char* path);
// The same from an open stream.
void draw_picture_stream(std::FILE* stream);
// Clears the term and draws the news file with its colour masks.
void show_news_screen();

// Canvases of the character dump (80000 bytes) and the two sheet pages (4800 each).
extern uint8_t* dump_canvas;
extern uint8_t* sheet_canvases[2];
void allocate_picture_canvases();
void release_picture_canvases();

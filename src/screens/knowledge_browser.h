#pragma once
// The two-pane knowledge browser: groups on the left, the current group's members on the
// right; recall, in-place visual editing and a copy-and-paste clipboard.
#include <cstdint>

#include "foundation/term.h"

struct knowledge_hooks {
    const char* (*group_name)(int group);
    int (*compare)(int a, int b);
    int (*group_of)(int entry);
    void (*summary)(int group_position, const int* entries, int member_count, int first, int row, int column);
    void (*row_display)(int column, int row, bool at_cursor, int entry);
    void (*recall)(int entry);
    uint8_t* (*char_of)(int entry);
    uint8_t* (*attr_of)(int entry);
    const char* (*key_hint)(int entry);
    void (*key_handler)(int key, int entry);
    uint8_t visual;
    const char* column_header;
};

struct visual_clipboard_record {
    uint8_t attr;
    uint8_t character;
};
extern visual_clipboard_record visual_clipboard;

int convert_tiles_to_columns(int n);
int convert_columns_to_tiles(int n);
int convert_tiles_to_rows(int n);
int convert_rows_to_tiles(int n);

void browse_knowledge(const char* title, int* entries, int count, int group_limit, knowledge_hooks* hooks);
void draw_visual_block(int column, int row, int tile_rows, int width, uint8_t attr_top, int8_t char_top);
void place_visual_cursor(int column, int row, uint8_t attr, uint8_t character, uint8_t attr_top, int8_t char_top);
// Whether the event was used; *leave is set when visual mode ended with an accepting tap.
bool handle_visual_edit_key(const term_event* event, knowledge_hooks* hooks, int tile_rows, int width,
                            uint8_t* attr_top, int8_t* char_top, uint8_t* attr, uint8_t* character,
                            int block_column, int block_row, int* delay);

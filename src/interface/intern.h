#pragma once
// Interned texts: each distinct inscription or note text is kept once under a 16-bit index.
#include <cstdint>

constexpr int intern_table_size = 512;  // entries, the reserved 0 included

extern char** interned_texts;
extern uint16_t interned_text_count;  // 1 when empty: index 0 means no text

void allocate_intern_table();
void release_intern_table();

// The index of an equal stored text, else a new index for a copy; 0 when the table is full
// (or not allocated) and the text is new, or for no text.
uint16_t intern_text(const char* text);
// The stored text; "" for 0 and for any index outside the table.
const char* get_interned_text(int index);
// True when the inscription (an interned index) is set and contains the text.
bool inscription_contains(uint16_t inscription, const char* text);

/*
 * Stores texts in one table searched from the start, so an equal text gets its earlier index back.
 * allocate_intern_table must run before anything can be stored. Releasing or allocating again
 * frees the strings, which ends the use of earlier indexes and pointers.
 */
#include "interface/intern.h"

#include <cstring>

#include "foundation/memory.h"

char** interned_texts = nullptr;
uint16_t interned_text_count = 1;

void allocate_intern_table() {
    release_intern_table();
    interned_texts = allocate_array<char*>(intern_table_size);
    interned_text_count = 1;
}

void release_intern_table() {
    if (interned_texts) {
        // Starts at 1 because the reserved entry 0 owns no string.
        for (int i = 1; i < interned_text_count; i++) release_string(interned_texts[i]);
        interned_texts = release_array(interned_texts);
    }
    interned_text_count = 1;
}

uint16_t intern_text(const char* text) {
    if (!text || !interned_texts) return 0;
    for (int i = 1; i < interned_text_count; i++)
        if (std::strcmp(interned_texts[i], text) == 0) return static_cast<uint16_t>(i);
    // Tested after the search, so a full table still finds the texts it holds.
    if (interned_text_count >= intern_table_size) return 0;
    interned_texts[interned_text_count] = duplicate_string(text);
    return interned_text_count++;
}

const char* get_interned_text(int index) {
    if (!interned_texts || index <= 0 || index >= interned_text_count) return "";
    return interned_texts[index];
}

bool inscription_contains(uint16_t inscription, const char* text) {
    if (!inscription || !text) return false;
    const char* stored = get_interned_text(inscription);
    return *stored && std::strstr(stored, text) != nullptr;
}

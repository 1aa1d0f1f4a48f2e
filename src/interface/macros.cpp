/*
 * Keeps typed key patterns and their actions in two parallel arrays that share an index, plus one
 * action per key in each key set, as owned copies of the given texts. Lookup tests a flag for the
 * first key before it scans the patterns linearly. allocate_macro_table has to run before
 * define_macro, which returns -1 while the arrays are null.
 */
#include "interface/macros.h"

#include <cstring>

#include "foundation/errors.h"
#include "foundation/memory.h"

char** macro_patterns = nullptr;
char** macro_actions = nullptr;
uint16_t macro_count = 0;
uint8_t macro_first_keys[256];
char* keymap_actions[keymap_set_count][256];

void allocate_macro_table() {
    release_macro_table();
    macro_patterns = allocate_array<char*>(macro_table_size);
    macro_actions = allocate_array<char*>(macro_table_size);
    std::memset(macro_first_keys, 0, sizeof macro_first_keys);
}

void release_macro_table() {
    // The entries go first, while macro_count still says how many are in use.
    for (int i = 0; i < macro_count; i++) {
        release_string(macro_patterns[i]);
        release_string(macro_actions[i]);
    }
    macro_count = 0;
    macro_patterns = release_array(macro_patterns);
    macro_actions = release_array(macro_actions);
    for (auto& set : keymap_actions)
        for (char*& action : set) {
            release_string(action);
            action = nullptr;
        }
}

int lookup_macro_pattern(const char* keys) {
    // The cast keeps keys of 128 and up from becoming negative indexes where char is signed.
    if (!keys || !*keys || !macro_first_keys[static_cast<uint8_t>(keys[0])]) return -1;
    for (int i = 0; i < macro_count; i++)
        if (std::strcmp(macro_patterns[i], keys) == 0) return i;
    return -1;
}

int define_macro(const char* pattern, const char* action) {
    if (!pattern || !*pattern || !action || !macro_patterns) return -1;
    int found = lookup_macro_pattern(pattern);
    if (found >= 0) {
        // A known pattern keeps its index and the count, so it can be redefined even when the
        // table is full.
        release_string(macro_actions[found]);
        macro_actions[found] = duplicate_string(action);
        return 0;
    }
    if (macro_count >= macro_limit) {
        show_warning("Too many macros!");
        return 1;
    }
    macro_patterns[macro_count] = duplicate_string(pattern);
    macro_actions[macro_count] = duplicate_string(action);
    macro_count++;
    macro_first_keys[static_cast<uint8_t>(pattern[0])] = 1;
    return 0;
}

int define_keymap(int set, uint8_t key, const char* action) {
    if (set < 0 || set >= keymap_set_count || !key) return -1;
    release_string(keymap_actions[set][key]);
    keymap_actions[set][key] = action ? duplicate_string(action) : nullptr;
    return 0;
}

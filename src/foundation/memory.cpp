/*
 * Wraps malloc and free so that a failed allocation ends the program through stop_with_error,
 * leaving null to mean a size of 0.
 */
#include "foundation/memory.h"

#include <cstdlib>
#include <cstring>

#include "foundation/errors.h"

void* allocate_memory(size_t size) {
    if (size == 0) return nullptr;
    void* p = std::malloc(size);
    if (!p) report_out_of_memory(size);
    return p;
}

void report_out_of_memory(size_t) {
    stop_with_error("Out of Memory!");
}

void* release_memory(void* memory) {
    if (memory) std::free(memory);
    return nullptr;
}

char* duplicate_string(const char* text) {
    if (!text) return nullptr;
    // At least 1 even for "", so the copy is not null.
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(allocate_memory(n));
    std::memcpy(copy, text, n);
    return copy;
}

int release_string(char* text) {
    release_memory(text);
    return 0;
}

#pragma once
// Counts the allocations a benchmark makes while counting is on: every allocation of the
// program goes through these. Include it in one benchmark file of a program only.
#include <cstdlib>

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* p, size_t size);

namespace allocation_count {
inline bool counting = false;
inline long allocations = 0;
}  // namespace allocation_count

extern "C" void* malloc(size_t size) {
    allocation_count::allocations += allocation_count::counting;
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    allocation_count::allocations += allocation_count::counting;
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, size_t size) {
    allocation_count::allocations += allocation_count::counting;
    return __libc_realloc(p, size);
}

#pragma once
// Allocation that never comes back empty, and owned string copies.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

void* allocate_memory(size_t size);
[[noreturn]] void report_out_of_memory(size_t size);
void* release_memory(void* memory);  // accepts null, always returns null

char* duplicate_string(const char* text);
int release_string(char* text);  // accepts null, returns 0

// Zeroed arrays of plain records, released with release_array.
template <typename T>
T* allocate_array(size_t count) {
    static_assert(std::is_trivially_copyable_v<T>, "plain records only");
    if (count > SIZE_MAX / sizeof(T)) report_out_of_memory(SIZE_MAX);  // the size would wrap
    T* p = static_cast<T*>(allocate_memory(count * sizeof(T)));
    if (p) std::memset(static_cast<void*>(p), 0, count * sizeof(T));
    return p;
}
template <typename T>
T* release_array(T* p) {
    release_memory(p);
    return nullptr;
}

#pragma once
// The one generic sort, driven by two hooks so that callers can sort parallel arrays.

using sort_compare_fn = bool (*)(void* a, void* b, int i, int j);  // true when i may stand before j
using sort_swap_fn = void (*)(void* a, void* b, int i, int j);

extern sort_compare_fn sort_compare_hook;
extern sort_swap_fn sort_swap_hook;

void sort_with_hooks(void* a, void* b, int count);
void sort_range_with_hooks(void* a, void* b, int first, int last);

#include "foundation/sort.h"

sort_compare_fn sort_compare_hook = nullptr;
sort_swap_fn sort_swap_hook = nullptr;

// Quicksort with the pivot named by its index p; the upper half is looped, not recursed.
void sort_range_with_hooks(void* a, void* b, int p, int q) {
    while (p < q) {
        int hi = q, lo = p;
        for (;;) {
            while (!sort_compare_hook(a, b, hi, p)) hi--;
            while (!sort_compare_hook(a, b, p, lo)) lo++;
            if (lo >= hi) break;
            sort_swap_hook(a, b, lo, hi);
            hi--;
            lo++;
        }
        sort_range_with_hooks(a, b, p, hi);
        p = hi + 1;
    }
}

void sort_with_hooks(void* a, void* b, int count) {
    sort_range_with_hooks(a, b, 0, count - 1);
}

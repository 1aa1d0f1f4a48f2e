#pragma once
// '/': what a map symbol stands for, and the seen monster races that use it (or all, the
// uniques, the others, those whose names hold a text), sorted and browsed with their recall.
#include <cstdint>

struct symbol_description {
    char symbol;
    const char* text;
};
extern const symbol_description symbol_descriptions[];
extern const int symbol_description_count;

// The description of a map symbol, none when the table lacks it.
const char* describe_symbol(uint8_t symbol);

// Sort hooks over a list of 16-bit race indexes (a) with the sort mode at b (a uint16_t):
// 0 by race index; from 1 by experience value, from 2 first by level, from 3 first by total
// kills, from 4 first by this life's kills; ties by race index. True when entry i may stay
// before entry j.
bool compare_recall_entries(void* a, void* b, int i, int j);
void swap_recall_entries(void* a, void* b, int i, int j);

void cmd_identify_symbol();

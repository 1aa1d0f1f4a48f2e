#pragma once
// Keys, held-key repeat and taps: platform key events become the term's keys.
#include <cstdint>

#include "platform/window.h"

// The handheld's hardware buttons (no PC key is one): they repeat while held.
constexpr int key_repeat_period_ms = 100;

// 1 when the key is a hardware button (its bit is set and the repeat starts), else -2.
int start_key_repeat(uint16_t virtual_key);
// 1 for a hardware button (every repeat stops), else -2.
int stop_key_repeat(uint16_t virtual_key);
// The repeat tick: each held button's key, in bit order; the next tick 100 ms on.
void repeat_held_keys();

// 1 for the virtual keys that send a trigger sequence.
extern uint8_t special_key_table[256];
void build_special_key_table();

void handle_key_down(const platform_event& event);
void handle_key_up(const platform_event& event);
void handle_typed_character(const platform_event& event);
// A tap at a pixel of the cells: a pointer event at its cell, once the term is linked.
void handle_tap(int x, int y, int button);

#pragma once
// Stand-ins for routines of the world tick that squelch calls before their owner exists. Each
// does the least that is true and goes when its owner lands:
// - classify_object_feeling_strong: the strong pseudo-identification feeling.
#include <cstdint>

struct object;

uint8_t classify_object_feeling_strong(const object* obj);

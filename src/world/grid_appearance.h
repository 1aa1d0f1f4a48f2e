#pragma once
// What each level grid looks like on the map.
#include <cstdint>

// Map draws left before hallucination shows the next nonsense glyph.
extern int32_t hallucination_countdown;

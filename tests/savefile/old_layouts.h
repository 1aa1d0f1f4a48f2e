#pragma once
// Files of older programs, made from a current file's plain bytes: an older program version
// (which lacks the seventh lore word) and, without the layout marker, the layout before the
// marker (no seen bytes of kinds, byte creation counts of random artifacts, no extras or notes,
// twelve bytes where objects now keep their depth, no trap layer).
#include "save_map.h"

struct old_layout {
    uint8_t version[3];
    bool marker;
};

bytes write_old_layout(const bytes& plain, const old_layout& layout);

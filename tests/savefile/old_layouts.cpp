/*
 * Rewrites a current savefile's plain bytes in an older layout. Offsets are mapped once, on the
 * current layout, and each cut or replacement is queued against them. The queue is applied only
 * after all edits are known.
 */
#include "old_layouts.h"

#include <algorithm>

#include "data/records.h"

namespace {

struct edit {
    size_t offset;
    size_t removed;
    bytes inserted;
};

}  // namespace

bytes write_old_layout(const bytes& plain_in, const old_layout& layout) {
    bytes plain = plain_in;
    save_map map = map_savefile(plain);
    for (int i = 0; i < 3; i++) plain[16 + i] = layout.version[i];
    std::vector<edit> edits;
    bool before_1_1 = layout.version[0] < 1 || (layout.version[0] == 1 && layout.version[1] < 1);
    if (before_1_1) {
        uint32_t races = plain_value(plain, map.lore, 2);
        // Seven flag words start at byte 20 of a 52-byte lore record, so the seventh is at 20 + 6
        // * 4 = 44.
        for (uint32_t r = 0; r < races; r++) edits.push_back({map.lore + 2 + r * 52 + 44, 4, {}});
    }
    if (!layout.marker) {
        set_plain_value(plain, 20, 4, 0);
        uint32_t kinds = plain_value(plain, map.kinds, 2);
        for (uint32_t k = 0; k < kinds; k++) edits.push_back({map.kinds + 2 + 2 * k + 1, 1, {}});
        uint32_t artifacts = plain_value(plain, map.artifacts, 2);
        size_t at = map.artifacts + 4;
        for (uint32_t a = 0; a < artifacts; a++) {
            // Entry sizes differ, so the offset is walked: entry 211 starts 4 + 210 * 4 + 47 = 891
            // bytes into the block.
            if (a < 210) {
                at += 4;
                continue;
            }
            edits.push_back({at + 39, 3, {}});  // the creation count's high bytes
            at += 47;
        }
        edits.push_back({map.extras, map.specialties - map.extras, bytes(39, 0)});
        edits.push_back({map.notes, map.pack - map.notes, {}});
        for (size_t start : map.object_starts) edits.push_back({start + 28, 4, bytes(12, 0)});
        size_t traps = 0, features = 0;
        for (const save_field& f : map.fields) {
            if (!traps && f.name == "traps run") traps = f.offset;
            if (!features && f.name == "features run") features = f.offset;
        }
        // With no trap runs mapped, traps stays 0 and nothing is cut.
        if (traps) edits.push_back({traps, features - traps, {}});
    }
    // Highest offset first, so a size change never shifts bytes that a waiting edit points at.
    std::sort(edits.begin(), edits.end(), [](const edit& a, const edit& b) { return a.offset > b.offset; });
    for (const edit& e : edits) {
        auto at = plain.begin() + static_cast<long>(e.offset);
        at = plain.erase(at, at + static_cast<long>(e.removed));
        plain.insert(at, e.inserted.begin(), e.inserted.end());
    }
    return plain;
}

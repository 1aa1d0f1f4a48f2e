/*
 * Gathers an object's flag words from its kind, artifact, ego type and extra power, writing
 * through the caller's three pointers. Order matters, because kind and artifact overwrite the
 * words while ego and extra power add bits to them. One entry point gathers everything, the other
 * stops early according to what is known.
 */
#include "objects/object_flags.h"

#include "objects/object_kinds.h"

namespace {

// The one bit an extra power sets, in the word it belongs to.
void add_extra_power(const object* obj, uint32_t* f1, uint32_t* f2, uint32_t* f3) {
    uint32_t* word = nullptr;
    int bit = obj->extra_index;
    switch (obj->extra_kind) {
        case extra_power_sustain: word = f2; break;
        case extra_power_high_resist:
            word = f2;
            bit += 20;
            break;
        case extra_power_ability: word = f3; break;
        case extra_power_weapon_quality:
            word = f1;
            bit += 26;
            break;
        default: return;
    }
    // Offsets place index 0 at the first bit of a group: high resist 0 is bit 20, RES_POIS, and 11
    // is bit 31, RES_DISEN. Index 12 would reach bit 32, an undefined shift, and is dropped.
    if (bit < 32) *word |= 1u << bit;
}

// The three words being gathered.
struct flag_target {
    uint32_t *f1, *f2, *f3;
    void set(uint32_t w1, uint32_t w2, uint32_t w3) const {
        *f1 = w1;
        *f2 = w2;
        *f3 = w3;
    }
    void set_kind(const object* obj) const {
        set(0, 0, 0);
        if (const object_kind* kind = kind_record(obj->kind)) set(kind->flags1, kind->flags2, kind->flags3);
    }
    void set_artifact(const object* obj) const {
        if (const artifact* art = artifact_record(obj->artifact)) set(art->flags1, art->flags2, art->flags3);
    }
    void add_ego(const object* obj) const {
        if (const ego_item* ego = ego_record(obj->ego)) set(*f1 | ego->flags1, *f2 | ego->flags2, *f3 | ego->flags3);
    }
};

}  // namespace

void collect_object_flags(const object* obj, uint32_t* f1, uint32_t* f2, uint32_t* f3) {
    const flag_target words{f1, f2, f3};
    words.set_kind(obj);
    words.set_artifact(obj);
    words.add_ego(obj);
    add_extra_power(obj, f1, f2, f3);
}

void collect_known_object_flags(const object* obj, uint32_t* f1, uint32_t* f2, uint32_t* f3) {
    const flag_target words{f1, f2, f3};
    // Cleared before the test, so an unknown object yields zeros instead of the caller's old
    // values.
    words.set(0, 0, 0);
    if (!object_is_known(obj)) return;
    words.set_kind(obj);
    words.add_ego(obj);
    if (!(obj->ident & ident_fully_known)) return;
    words.set_artifact(obj);
    add_extra_power(obj, f1, f2, f3);
}

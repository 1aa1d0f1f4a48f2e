#pragma once
// The data records an object refers to, or none for an index the loaded files do not hold.
#include "data/object_records.h"
#include "data/records.h"
#include "objects/object_record.h"

// Kinds 0..K-1 (kind 0 is the pile record).
inline object_kind* kind_record(int k) {
    return limits && object_kind_table && k >= 0 && k < limits->object_kind_count ? &object_kind_table[k] : nullptr;
}
// Artifacts and ego items 1..count-1; 0 means none.
inline artifact* artifact_record(int a) {
    return limits && artifact_table && a > 0 && a < limits->artifact_count ? &artifact_table[a] : nullptr;
}
inline const ego_item* ego_record(int e) {
    return limits && ego_item_table && e > 0 && e < limits->ego_item_count ? &ego_item_table[e] : nullptr;
}

// Known: the known bit, or a kind that is both easy-know and aware.
inline bool object_is_known(const object* obj) {
    if (obj->ident & ident_known) return true;
    const object_kind* kind = kind_record(obj->kind);
    return kind && kind->known_on_sight && kind->aware;
}

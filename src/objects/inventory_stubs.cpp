#include "objects/inventory_stubs.h"

#include "objects/object_record.h"

uint8_t classify_object_feeling_strong(const object* obj) {
    bool spoiled = obj->ident & (ident_cursed | ident_broken);
    if (obj->artifact) return spoiled ? 2 : 9;
    if (obj->ego) return spoiled ? 3 : 8;
    if (obj->ident & ident_cursed) return 4;
    if (obj->ident & ident_broken) return 1;
    if (obj->to_a > 0 || obj->to_h + obj->to_d > 0) return 7;
    return 6;
}

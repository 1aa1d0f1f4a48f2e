/*
 * Empties the caller's buffer when there is one with room; the other routines return constants or
 * do nothing.
 */
#include "objects/description_stubs.h"

void describe_object_text(char* buffer, size_t size, const object*, bool) {
    if (buffer && size) buffer[0] = 0;
}
const char* describe_object_extra(const object*) { return ""; }
const char* describe_object_activation(const object*) { return nullptr; }
void describe_object_abilities(const object*) {}
void describe_melee_damage(const object*) {}
void describe_missile_damage(const object*) {}

#pragma once
// Stand-ins for the description routines of the object information screen whose owner has not
// landed. Each does the least that is true and goes when its owner lands:
// - describe_object_text: an empty text; describe_object_extra: "";
//   describe_object_activation: none;
// - describe_object_abilities, describe_melee_damage, describe_missile_damage: emit nothing.
#include <cstddef>

struct object;

void describe_object_text(char* buffer, size_t size, const object* obj, bool without_flavour);
const char* describe_object_extra(const object* obj);
const char* describe_object_activation(const object* obj);
void describe_object_abilities(const object* obj);
void describe_melee_damage(const object* obj);
void describe_missile_damage(const object* obj);

#pragma once
// Stand-ins for the routines the death screens use that the game does not have yet. Each
// does the least that is true, and goes when its owner lands:
// - show_object_info: the object's name, its description, abilities and damage, and a key
//   to go on.
#include <cstdint>

#include "objects/object_record.h"

void show_object_info(const object* obj, int naming);

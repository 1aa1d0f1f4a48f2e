#pragma once
// The feelings pseudo-identification gives carried arms and armour: the strong sense tells
// artifacts and ego items apart from plain objects and good from average, the weak one only
// cursed, broken or good. Squelching uses the strong one for known objects.
#include <cstdint>

struct object;

// Feeling numbers, the index of object_feeling_names; 0 none.
enum object_feeling : uint8_t {
    feeling_none,
    feeling_broken,
    feeling_terrible,
    feeling_worthless,
    feeling_cursed,
    feeling_uncursed,
    feeling_average,
    feeling_good,
    feeling_excellent,
    feeling_special,
    feeling_weak_good,
};

uint8_t classify_object_feeling_strong(const object* obj);
uint8_t classify_object_feeling_weak(const object* obj);

#pragma once
// Inscriptions given to every object of a kind when it is noticed.
#include <cstdint>

constexpr int autoinscription_max = 216;

struct autoinscription {
    int16_t kind;   // object kind index
    uint16_t text;  // interned text
};

extern autoinscription* autoinscriptions;
extern int16_t autoinscription_count;

// Releases any list and starts a new empty one.
void reset_autoinscriptions();
void release_autoinscriptions();

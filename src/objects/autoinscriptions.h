#pragma once
// Inscriptions given to every object of a kind once the kind is recognised: the list of kind
// inscriptions, and their application to one object, the player's grid and the pack.
#include <cstdint>

struct object;

constexpr int autoinscription_max = 216;

struct autoinscription {
    int16_t kind;   // object kind index
    uint16_t text;  // interned text
};

// Entries 0..count-1 in the order they were added, one per kind.
extern autoinscription* autoinscriptions;
extern int16_t autoinscription_count;

// Releases any list and starts a new empty one.
void reset_autoinscriptions();
void release_autoinscriptions();

// The kind's entry, or -1.
int find_kind_autoinscription(int kind);
// The kind's text, or none.
const char* kind_autoinscription_text(int kind);
// Stores, replaces or (with an empty or missing text) deletes the kind's inscription; true
// when done. Refused: a kind outside 1..K-1, a text the interned texts cannot hold (the old
// entry stays), and a new kind while the list is full (said on the message line).
bool set_kind_autoinscription(int kind, const char* text);
// True when the kind had an entry; later entries move down one place.
bool delete_kind_autoinscription(int kind);

// Gives an object of an aware kind its kind's inscription; true when it changed.
bool autoinscribe_object(object* obj);
// The objects of the player's grid in pile order, and the occupied pack slots from 23 down.
void autoinscribe_floor_objects();
void autoinscribe_pack_objects();

// The pending work that autoinscribes the pack, then the floor.
void install_autoinscription_work();

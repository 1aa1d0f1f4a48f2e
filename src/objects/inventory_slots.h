#pragma once
// The inventory's slots as the player sees them: their labels (a..x in the pack, a..m for the
// equipment, 0..9 in the quiver), their names and use phrases, the equipment slot an object is
// worn in, and the item filter every prompt and list applies.
#include <cstdint>

struct object;

// Set by a command before it prompts. The prompt clears the tval and the hook; the accept-all
// flag is left to its setter.
using item_filter = bool (*)(const object* obj);
extern uint8_t item_filter_accept_all;  // every slot passes, empty ones and gold included
extern uint8_t item_filter_tval;        // 0 any class, else the one class that passes
extern item_filter item_filter_hook;    // none accepts every object

// The label of an inventory slot; '?' outside the 47 slots.
char slot_label(int slot);
// Slot 0..23 for a pack label a..x of an occupied slot, else -1.
int label_to_pack_slot(int label);
// Slot 24..46 of an occupied equipment or quiver slot: a digit d names 37 + d, a lower-case
// letter c names 24 + (c - 'a'), so n..w reach the quiver too; -1 otherwise.
int label_to_equip_slot(int label);
// Where the object is worn: the quiver for missiles, the free ring finger (right first);
// -1 for a class that is not worn.
int equipment_slot_for(const object* obj);

// A wielded weapon or held launcher is too heavy for the character's strength.
bool slot_is_too_heavy(int slot);
// "Wielding", "On back", "At ready", "In pack"...
const char* slot_name(int slot);
// "attacking monsters with", "carrying on your back", "have at the ready"...
const char* slot_use_phrase(int slot);

bool passes_item_filter(const object* obj);

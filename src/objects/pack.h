#pragma once
// The pack, the equipment and the quiver kept consistent: objects arrive in pack order and
// stack, counts change and emptied slots close up, worn objects come off into the pack and
// objects are dropped, with the carried weight and the slot counters kept right and the fixed
// messages that say what happened. Callers change a count, report, then tidy, in that order.
struct object;

// The book class of the player's realm; 0 for a class without one.
int realm_book_tval();

// Pack order: a goes before the occupied b. With realm_books_first, books of the player's
// realm lead; then classes descend, aware kinds come before unaware ones, sub-kinds ascend
// and known objects go by value.
bool goes_before_in_pack(const object* a, const object* b, bool realm_books_first);

// The pack slot that took the object (merged into a stack or placed in order; the overflow
// slot 23 once slots 0..22 are full), or -1 with the pack full; the object is not changed.
int add_to_pack(const object* obj);
// The pack has a free slot beside the quiver's, or a stack the object can join.
bool pack_has_room_for(const object* obj);

// A slot's number changes by delta, kept within 0..255, and the weight follows.
void adjust_pack_count(int slot, int delta);
// Removes a slot whose number reached 0 (pack slots close up); the slot's number otherwise.
int tidy_pack_slot(int slot);
// "You have ..." of what is left, or "You no longer have the ..." of a known artifact gone.
void report_pack_item(int slot);
// The charges of a known staff or wand.
void report_pack_charges(int slot);

// The same for a floor object (an object-list index); the new number.
int adjust_floor_count(int index, int delta);
void tidy_floor_item(int index);
void report_floor_item(int index);
void report_floor_charges(int index);

// Takes amount items of a worn or readied object into the pack with its message; 255 takes
// the whole stack. The pack slot, or -1 (nothing changed) for no amount or no room.
int unequip_item(int slot, int amount);
// Drops amount items of a slot at the player's feet; a worn object comes off first.
void drop_pack_item(int slot, int amount);

// Merges each stack of slots first..end-1 into the first earlier one of the range that takes
// it; the slots after a merged one close up and the last is cleared. How many merged.
int merge_stacks_in_range(int first, int end);

// The notice work: stacks that can join are merged, then the pack is put in order.
void merge_pack_stacks();
void sort_pack();

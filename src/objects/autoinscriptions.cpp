/*
 * Maps object kinds to interned texts in a fixed-capacity array and writes those texts into the
 * notes of matching objects. Live entries stay packed at the front, so the count alone bounds the
 * linear search. Storing an entry raises a notice flag, and the work installed for that flag later
 * runs over the pack and then the floor. Both passes hand objects one at a time to
 * autoinscribe_object, which decides whether anything changes.
 */
#include "objects/autoinscriptions.h"

#include <algorithm>

#include "data/records.h"
#include "foundation/memory.h"
#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_record.h"

autoinscription* autoinscriptions = nullptr;
int16_t autoinscription_count = 0;

// Two 16-bit fields make 4 bytes an entry, and 216 entries make 864; an added field or padding
// stops the build.
static_assert(sizeof(autoinscription) * autoinscription_max == 864);

namespace {

bool is_inscribable_kind(int kind) { return limits && kind > 0 && kind < limits->object_kind_count; }

void autoinscribe_pack_then_floor() {
    autoinscribe_pack_objects();
    autoinscribe_floor_objects();
}

}  // namespace

void reset_autoinscriptions() {
    release_autoinscriptions();
    autoinscriptions = allocate_array<autoinscription>(autoinscription_max);
}

void release_autoinscriptions() {
    autoinscriptions = release_array(autoinscriptions);
    autoinscription_count = 0;
}

int find_kind_autoinscription(int kind) {
    if (!autoinscriptions) return -1;
    for (int i = 0; i < autoinscription_count; i++)
        if (autoinscriptions[i].kind == kind) return i;
    return -1;
}

const char* kind_autoinscription_text(int kind) {
    int i = find_kind_autoinscription(kind);
    return i < 0 ? nullptr : get_interned_text(autoinscriptions[i].text);
}

bool set_kind_autoinscription(int kind, const char* text) {
    if (!autoinscriptions || !is_inscribable_kind(kind)) return false;
    // Deleting counts as done even when the kind had no entry.
    if (!text || !*text) {
        delete_kind_autoinscription(kind);
        return true;
    }
    // The lookup precedes the capacity test so that an existing entry can still be replaced in a
    // full list.
    int i = find_kind_autoinscription(kind);
    if (i < 0 && autoinscription_count >= autoinscription_max) {
        show_message_formatted("This inscription (%s) cannot be added because the inscription array is full!", text);
        return false;
    }
    // Interning comes before the count grows, so a failure leaves the list as it was.
    uint16_t interned = intern_text(text);
    if (!interned) return false;
    if (i < 0) {
        i = autoinscription_count++;
        autoinscriptions[i].kind = static_cast<int16_t>(kind);
    }
    autoinscriptions[i].text = interned;
    player->notice_flags |= notice_inscribe;
    return true;
}

bool delete_kind_autoinscription(int kind) {
    int i = find_kind_autoinscription(kind);
    if (i < 0) return false;
    // With 5 entries and i = 1, entries 2..4 move to 1..3, the count becomes 4 and slot 4 is
    // cleared.
    std::copy(autoinscriptions + i + 1, autoinscriptions + autoinscription_count, autoinscriptions + i);
    autoinscription_count--;
    autoinscriptions[autoinscription_count] = {};
    return true;
}

bool autoinscribe_object(object* obj) {
    int i = find_kind_autoinscription(obj->kind);
    const object_kind* kind = kind_record(obj->kind);
    if (i < 0 || !kind || !kind->aware) return false;
    uint16_t text = autoinscriptions[i].text;
    if (obj->note == text) return false;
    char name[object_name_size];
    // The name is built before the note changes, so the message describes the object as it was.
    describe_object(name, obj, true, 3);
    obj->note = *get_interned_text(text) ? text : 0;
    show_message_formatted("You autoinscribe %s.", name);
    return true;
}

void autoinscribe_floor_objects() {
    int steps = 0;
    // The step cap ends the walk even if the pile's links form a loop.
    for (int i = floor_pile_first(player->grid_row, player->grid_column); is_live_object_index(i) && steps < object_max;
         i = object_list[i].next_object, steps++)
        autoinscribe_object(&object_list[i]);
}

void autoinscribe_pack_objects() {
    if (!inventory || !autoinscription_count) return;
    bool changed = false;
    for (int slot = overflow_slot; slot >= 0; slot--)
        if (inventory[slot].kind && autoinscribe_object(&inventory[slot])) changed = true;
    if (changed) player->subwindow_flags |= window_pack;
}

void install_autoinscription_work() {
    set_pending_work(pending_set::notice, notice_inscribe, autoinscribe_pack_then_floor);
}

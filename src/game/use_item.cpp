/*
 * Carries an item command from the choice of the item to its removal. The index is negative for a
 * floor object and zero or more for a pack slot, and keeps that sign throughout. The effect runs
 * before anything is learnt or removed and may rearrange the pack, so the later steps read a copy
 * of the object and look the index up again by kind.
 */
#include "game/use_item.h"

#include "effects/experience.h"
#include "effects/timed_effects.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/pack.h"

namespace {

// The item the index names, of the class, from the pack or the floor.
const object* usable_object(int index, int tval) {
    // Slots from slot_weapon up are equipment and are refused; a negative floor index passes this
    // test.
    if (index >= slot_weapon) return nullptr;
    const object* obj = item_index_object(index);
    return obj && obj->kind && obj->tval == tval ? obj : nullptr;
}

// Effects run pending work, which may merge or sort the pack: the slot holding the kind now.
bool find_used_item(int* index, int kind) {
    const object* obj = item_index_object(*index);
    if (obj && obj->kind == kind) return true;
    // A floor object that no longer matches is given up, not replaced by one from the pack.
    if (*index < 0) return false;
    for (int slot = 0; slot < pack_slot_count; slot++) {
        if (inventory[slot].kind == kind) {
            *index = slot;
            return true;
        }
    }
    return false;
}

}  // namespace

bool choose_use_item(int* index, int tval, const char* prompt, const char* nothing) {
    player_record* p = player;
    if (p->command_item) {
        // A command_item of 0 means no choice was made, so pack slot 0 is passed as 100.
        const int given = p->command_item == 100 ? 0 : p->command_item;
        if (!usable_object(given, tval)) p->command_item = 0;
    }
    item_filter_tval = static_cast<uint8_t>(tval);
    const bool chosen = take_command_item(index, prompt, nothing, item_prompt_pack | item_prompt_floor);
    item_filter_tval = 0;
    return chosen && usable_object(*index, tval);
}

void learn_from_use(const object* obj, bool noticed) {
    player_record* p = player;
    p->notice_flags |= notice_combine | notice_reorder;
    mark_kind_tried(obj);
    const object_kind* kind = kind_record(obj->kind);
    if (noticed && kind && !kind->aware) {
        mark_kind_aware(obj);
        // The level is at least 1 to keep the division valid. Adding half of it rounds to nearest:
        // at character level 10, a level 5 kind gives 10 / 10 = 1 and a level 4 kind 9 / 10 = 0.
        const int level = p->character_level > 0 ? p->character_level : 1;
        gain_experience((kind->level + level / 2) / level);
    }
    p->subwindow_flags |= window_pack | window_equipment;
}

void use_up_item(int index) {
    if (index >= 0) {
        adjust_pack_count(index, -1);
        report_pack_item(index);
        tidy_pack_slot(index);
    } else {
        adjust_floor_count(-index, -1);
        report_floor_item(-index);
        tidy_floor_item(-index);
    }
}

void use_item(const use_command& command) {
    int index = 0;
    if (!choose_use_item(&index, command.tval, command.prompt, command.nothing)) return;
    // choose_use_item left the filter at 0, so it is set again for the effect.
    item_filter_tval = static_cast<uint8_t>(command.tval);
    player_record* p = player;
    // The effect may move or rewrite the object: the frame works from a copy.
    object used{};
    copy_object(&used, item_index_object(index));
    if (command.sound >= 0) play_message_sound(command.sound);
    p->energy_spent = 100;

    item_use use;
    const bool noticed = command.effect(used.sval, &use);
    // The energy was set before the effect ran, and abandoning the use does not take it back here.
    if (!use.abandoned) {
        learn_from_use(&used, noticed);
        if (command.feeds) set_food_level(p->nourishment + used.pval);
        if (use.used_up) {
            if (find_used_item(&index, used.kind)) use_up_item(index);
        }
    }
    item_filter_tval = 0;
}

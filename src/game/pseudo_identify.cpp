/*
 * Lets the player come to feel the quality of unidentified arms and armour he carries. One pass
 * makes a single draw for the whole inventory, then filters each slot, classifies what is left,
 * announces the feeling and marks the object so that later passes skip it.
 */
#include "game/pseudo_identify.h"

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_feelings.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "interface/options.h"

namespace {

bool takes_a_feeling(const object& obj) {
    bool arms = (obj.tval >= tval_shot && obj.tval <= tval_sword) || is_armour_tval(obj.tval);
    // An object already sensed or known is refused, which keeps a feeling from being announced
    // twice.
    if (!obj.kind || !arms || (obj.ident & (ident_sensed | ident_known))) return false;
    const object_kind* kind = kind_record(obj.kind);
    // A kind that is both aware and known on sight has nothing left to feel; a missing kind record
    // does not refuse the object.
    return !(kind && kind->aware && kind->known_on_sight);
}

void tell_feeling(int slot, const object& obj, uint8_t feeling) {
    if (option_on(opt_disturb_minor)) disturb_player(0);
    char name[object_name_size];
    describe_object(name, &obj, false, 0);
    const char* verb = obj.number == 1 ? "is" : "are";
    if (slot <= overflow_slot)
        show_message_formatted("You feel the %s (%c) in your pack %s %s...", name, slot_label(slot), verb,
                               object_feeling_names[feeling]);
    else
        show_message_formatted("You feel the %s (%c) you are %s %s %s...", name, slot_label(slot),
                               slot_use_phrase(slot), verb, object_feeling_names[feeling]);
}

}  // namespace

void pseudo_identify_pack() {
    player_record* p = player;
    if (p->timer_confusion > 0) return;
    bool strong = player_has_specialty(specialty_pseudo_id_heavy);
    uint32_t level = static_cast<uint32_t>(p->character_level);
    // At level 20 a rate of 9000 gives 9000 / 25 = 360 for the weak sense and 9000 / 440 = 20 for
    // the heavy one. The pass goes on only when the draw is 0, so a smaller quotient means more
    // frequent feelings.
    uint32_t divisor = strong ? level * level + 40 : level + 5;
    uint32_t rate = player_class_record ? static_cast<uint32_t>(player_class_record->sense_base) : 0;
    if (random_below(rate / divisor) != 0) return;

    for (int slot = 0; slot < inventory_size; slot++) {
        object& obj = inventory[slot];
        if (!takes_a_feeling(obj)) continue;
        if (slot <= overflow_slot && !one_in(5)) continue;
        uint8_t feeling = strong ? classify_object_feeling_strong(&obj) : classify_object_feeling_weak(&obj);
        // Nothing is marked here, so the object stays open to a later pass.
        if (feeling == feeling_none) continue;
        tell_feeling(slot, obj, feeling);
        obj.ident |= ident_sensed;
        obj.feeling = feeling;
        if (slot <= overflow_slot) p->notice_flags |= notice_squelch;
        p->notice_flags |= notice_combine | notice_reorder;
        p->subwindow_flags |= window_pack | window_equipment;
    }
}

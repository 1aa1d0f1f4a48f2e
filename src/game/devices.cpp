/*
 * Carries a staff, wand or rod from the choice of item to its lasting cost. Each command picks the
 * item, spends the turn in check_device_use, refuses an empty or charging device, then rolls
 * attunement and the boost and runs the effect from device_effects.cpp. An effect may rearrange
 * the pack, so the commands work on a copy called used and look the real item up again before
 * changing its charges or time. A negative item index means the floor, any other a pack slot.
 */
#include "game/devices.h"

#include <algorithm>
#include <cstdio>

#include "effects/aiming.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "game/use_item.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "data/record_cache.h"
#include "objects/object_description.h"
#include "objects/drops.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/pack.h"

namespace {

constexpr int device_sound = 12;


void discard_input_on_failure() {
    if (option_on(opt_flush_failure)) request_input_discard();
}

// The slot holding the kind after an effect that may have combined or sorted the pack.
object* find_device(int* index, int kind) {
    // The old place is tried first, and only if another kind is there now is the pack searched by
    // kind; *index then follows the item.
    object* obj = item_index_object(*index);
    if (obj && obj->kind == kind) return obj;
    // A floor item that has gone is not looked for in the pack, so the caller has nothing to
    // charge.
    if (*index < 0) return nullptr;
    for (int slot = 0; slot < pack_slot_count; slot++) {
        if (inventory[slot].kind == kind) {
            *index = slot;
            return &inventory[slot];
        }
    }
    return nullptr;
}

void report_charges(int index) {
    if (index >= 0) report_pack_charges(index);
    else report_floor_charges(-index);
}

// The known-empty mark on a device with no charges.
void mark_empty(object* obj) {
    discard_input_on_failure();
    obj->ident |= ident_known_empty;
    player->notice_flags |= notice_combine | notice_reorder;
}

// The sound, attunement and the boost roll of a use that goes ahead.
bool start_device_effect(const object* obj, int skill) {
    // The skill was worked out before the attunement attempt, so becoming attuned now helps the
    // next use and not this one's boost.
    play_message_sound(device_sound);
    if (!is_attuned_device(obj)) try_device_attunement(obj);
    return device_check_passes(skill);
}

// A device taken beforehand that is not of the class is no item.
bool choose_device(int* index, int tval, const char* prompt, const char* nothing) {
    return choose_use_item(index, tval, prompt, nothing);
}

// One charge off a staff; a staff of a pack stack is split off first.
void spend_staff_charge(int index, int kind) {
    object* staff = find_device(&index, kind);
    if (!staff) return;
    // Every staff in a stack has the stack's pval as its own charges, so the used one must part
    // from the rest: 3 staffs with 5 charges become 2 with 5 and 1 with 4. A floor staff is never
    // in a stack here, as cmd_use_staff refuses those.
    if (index >= 0 && staff->number > 1) {
        object single{};
        copy_object(&single, staff);
        single.number = 1;
        single.pval = static_cast<int16_t>(std::max(0, staff->pval - 1));
        staff->number--;
        player_record* p = player;
        // The split staff's weight comes off before add_to_pack is given it, so it also stays off
        // if the staff ends up on the floor.
        p->carried_weight = static_cast<int16_t>(p->carried_weight - single.weight);
        const int slot = add_to_pack(&single);
        show_message("You unstack your staff.");
        if (slot < 0) {
            // No room in the pack: the staff goes to the player's feet.
            drop_object_near(&single, 0, p->grid_row, p->grid_column);
            return;
        }
        report_pack_charges(slot);
        return;
    }
    if (staff->pval > 0) staff->pval--;
    report_charges(index);
}

}  // namespace

// The order counts: a skill of 60 becomes 170 when attuned, but 30 and then 110 when confused as
// well.
int device_use_skill(const object* obj) {
    const player_record* p = player;
    int skill = p->device_skill;
    if (p->timer_confusion) skill /= 2;
    if (is_attuned_device(obj)) skill = (skill + 25) * 2;
    return skill;
}

// A kind without a record counts as level 0. At level 60 an ordinary device has difficulty 50 and
// an easy one 30.
int device_difficulty(const object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    const int level = kind ? kind->level : 0;
    if (object_is_easy_to_activate(obj)) return level > 70 ? 35 : level / 2;
    return std::min(level, 50);
}

// With a margin h of 3 or more the chance is (h - 2) / h: skill 40 against 20 gives 18 in 20.
// Below 3, a first roll of one in 4 - h must pass before h is raised to 3, so a margin of 0
// succeeds 1/4 * 1/3 = 1 time in 12, and no margin is hopeless.
bool device_roll_succeeds(int skill, int difficulty) {
    int h = skill - difficulty;
    if (h < 3) {
        if (rand_below(4 - h) != 0) return false;
        h = 3;
    }
    return rand_below(h) + 1 >= 3;
}

bool check_device_use(const object* obj, const char* failure, int* skill) {
    // The turn is spent before the roll, so a failure costs it, and so does a device found empty
    // or charging afterwards.
    player->energy_spent = 100;
    *skill = device_use_skill(obj);
    if (device_roll_succeeds(*skill, device_difficulty(obj))) return true;
    discard_input_on_failure();
    show_message(failure);
    return false;
}

// The chance is skill / (skill + 800): a skill of 200 is boosted one time in five, and a skill of
// 0 never.
bool device_check_passes(int skill) { return skill >= rand_below(skill + 800) + 1; }

void try_device_attunement(const object* obj) {
    if (!player_has_specialty(specialty_attunement) || object_is_easy_to_activate(obj) || rand_below(3) != 0) return;
    player_record* p = player;
    // Only one sub-kind is held at a time: the new one replaces the old, and every device of the
    // same tval and sval benefits.
    p->attuned_tval = obj->tval;
    p->attuned_sval = obj->sval;
    char name[object_name_size];
    describe_object(name, obj, false, 0);
    show_message_formatted("You become attuned to the %s.", name);
}

void learn_device_lore(const object* obj, int chance) {
    object_kind* kind = kind_record(obj->kind);
    if (!kind || kind->fully_identified) return;
    if (!(obj->ident & ident_known) && !(kind->known_on_sight && kind->aware)) return;
    if (rand_below(chance) != 0) return;
    // The kind is marked even when there turns out to be no extra text to mention, so the roll is
    // not made again for it.
    kind->fully_identified = 1;
    const char* extra = describe_object_extra(obj);
    if (!extra || !*extra) return;
    const char* device = obj->tval == tval_staff ? "Staff" : obj->tval == tval_wand ? "Wand" : "Rod";
    const char* devices = obj->tval == tval_staff ? "staffs" : obj->tval == tval_wand ? "wands" : "rods";
    if (const artifact* a = artifact_record(obj->artifact)) {
        show_message_formatted("You feel you know more about the %s %s.", device, get_record_name(data_artifact, a->name));
    } else {
        show_message_formatted("You feel you know more about %s of %s.", devices, get_record_name(data_object, kind->name));
    }
}

void cmd_use_staff() {
    int index = 0;
    if (!choose_device(&index, tval_staff, "Use which staff? ", "You have no staff to use.")) return;
    object* staff = item_index_object(index);
    // Refused before the check, so no turn is lost; spend_staff_charge can only split stacks in
    // the pack.
    if (index < 0 && staff->number > 1) {
        show_message("You must first pick up the staffs.");
        return;
    }
    int skill = 0;
    if (!check_device_use(staff, "You failed to use the staff properly.", &skill)) return;
    player_record* p = player;
    if (staff->pval <= 0) {
        mark_empty(staff);
        show_message("The staff has no charges left.");
        p->subwindow_flags |= window_pack;
        return;
    }
    const bool boosted = start_device_effect(staff, skill);
    object used{};
    copy_object(&used, staff);
    item_use use;
    const bool noticed = use_staff_effect(used.sval, boosted, &use);
    p->subwindow_flags |= window_pack;
    learn_from_use(&used, noticed);
    if (use.used_up) spend_staff_charge(index, used.kind);
    learn_device_lore(&used, player_has_specialty(specialty_device_expert) ? 25 : 35);
}

void cmd_aim_wand() {
    int index = 0;
    if (!choose_device(&index, tval_wand, "Aim which wand? ", "You have no wand to aim.")) return;
    int direction = 0;
    if (!ask_aim_direction(&direction)) return;
    // The item is fetched after the direction has been given; cancelling that question costs no
    // turn.
    object* wand = item_index_object(index);
    int skill = 0;
    if (!check_device_use(wand, "You failed to use the wand properly.", &skill)) return;
    if (wand->pval <= 0) {
        mark_empty(wand);
        show_message("The wand has no charges left.");
        return;
    }
    const bool boosted = start_device_effect(wand, skill);
    object used{};
    copy_object(&used, wand);
    int sval = used.sval;
    // Only the local number changes: used keeps 24, so what is learned concerns the wand in hand
    // and not the effect it borrowed.
    if (sval == 24) sval = rand_below(24);
    const bool noticed = aim_wand_effect(sval, direction, boosted);
    learn_from_use(&used, noticed);
    if (object* after = find_device(&index, used.kind)) {
        // Wands in a stack share one pval, so the charge comes off the total without splitting the
        // stack.
        if (after->pval > 0) after->pval--;
        report_charges(index);
    }
    learn_device_lore(&used, player_has_specialty(specialty_device_expert) ? 30 : 40);
}

void cmd_zap_rod() {
    int index = 0;
    if (!choose_device(&index, tval_rod, "Zap which rod? ", "You have no rod to zap.")) return;
    object* rod = item_index_object(index);
    const object_kind* kind = kind_record(rod->kind);
    int direction = 0;
    // A rod whose kind the player does not know asks for a direction even if its effect ignores
    // it.
    const bool aimed = (rod->sval >= 12 && rod->sval <= 31) || rod->sval == 40 || !kind || !kind->aware;
    if (aimed && !ask_aim_direction(&direction)) return;
    int skill = 0;
    if (!check_device_use(rod, "You failed to use the rod properly.", &skill)) return;
    const int charge = kind ? std::max<int>(kind->pval, 0) : 0;
    // A stack can be zapped while one more charge fits under pval: with pval 30 and charge 10, a
    // timeout of 20 is allowed and 21 is refused. A single rod needs a timeout of 0.
    if (rod->number <= 1 ? rod->timeout != 0 : rod->timeout > rod->pval - charge) {
        discard_input_on_failure();
        show_message(rod->number <= 1 ? "The rod is still charging." : "The rods are all still charging.");
        return;
    }
    const bool boosted = start_device_effect(rod, skill);
    // The time is added before the effect, and held at 32767 so that it fits the 16-bit field.
    rod->timeout = static_cast<int16_t>(std::min(rod->timeout + charge, 32767));
    object used{};
    copy_object(&used, rod);
    item_use use;
    const bool noticed = zap_rod_effect(used.sval, direction, boosted, &use);
    learn_from_use(&used, noticed);
    if (use.abandoned) {
        if (object* after = find_device(&index, used.kind)) {
            // Takes back what was added, not below 0, on the rod wherever it now lies; no lore
            // roll is made for an abandoned zap.
            after->timeout = static_cast<int16_t>(std::max(after->timeout - charge, 0));
        }
        return;
    }
    learn_device_lore(&used, player_has_specialty(specialty_device_expert) ? 45 : 65);
}

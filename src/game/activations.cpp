/*
 * Carries out the activate command on a worn object. cmd_activate takes an item from the prompt,
 * charges its energy, rolls device skill against the item's level, tests the recharge, and only
 * then hands the object to run_activation. The margin and the roll are separate steps:
 * activation_margin works out a number that may be negative, and activation_roll_succeeds turns it
 * into chances. A carried-out effect may end by teaching the player about the object's kind.
 */
#include "game/activations.h"

#include <algorithm>

#include "foundation/random.h"
#include "game/activation_effects.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"

namespace {

constexpr int activate_sound = 12;
constexpr int lore_chance = 25;


// An artifact index past the table (a damaged save) counts as none throughout.
bool is_artifact(const object* obj) { return artifact_record(obj->artifact) != nullptr; }

bool is_plain_jewellery(const object* obj) {
    return !is_artifact(obj) && (obj->tval == tval_amulet || obj->tval == tval_ring);
}

// A worn object that may be activated, at an equipment or quiver slot.
bool activatable_slot(int index) {
    // is_activatable never looks at where an object lies, so without this bound a pack item would
    // pass.
    if (index < slot_weapon) return false;
    const object* obj = item_index_object(index);
    return obj && obj->kind && is_activatable(obj);
}

bool choose_activated_item(int* index) {
    player_record* p = player;
    if (p->command_item && !activatable_slot(p->command_item == 100 ? 0 : p->command_item)) p->command_item = 0;
    // The hook is a global read by the prompt; it has to be cleared afterwards or later item
    // prompts would inherit this filter.
    item_filter_hook = is_activatable;
    const bool chosen =
        take_command_item(index, "Activate which item? ", "You have nothing to activate.", item_prompt_equipment);
    item_filter_hook = nullptr;
    // The chosen slot is tested again, so true means that *index names an existing object.
    // cmd_activate relies on this and uses the pointer without a null test.
    return chosen && activatable_slot(*index);
}

}  // namespace

bool is_activatable(const object* obj) {
    return obj && object_is_known(obj) && obj->extra_kind == extra_power_activation;
}

int activation_level(const object* obj) {
    if (const artifact* a = artifact_record(obj->artifact)) return a->level;
    const object_kind* kind = kind_record(obj->kind);
    return kind ? kind->level : 0;
}

int activation_margin(const object* obj) {
    const player_record* p = player;
    int skill = p->device_skill;
    if (p->timer_confusion) skill /= 2;
    const int level = activation_level(obj);
    // The difficulty tops out at 40 for easy objects and 75 for others. At level 60 they lose 20
    // and 40; at level 120, 40 and 75.
    if (object_is_easy_to_activate(obj)) return level > 120 ? skill - 40 : skill - level / 3;
    return skill - std::min(2 * level / 3, 75);
}

// From a margin of 3 up, the chance is (h - 2) in h: 1/3 at 3, 8/10 at 10. Below 3, plain
// jewellery gets 2/3 times 4/6, or 4/9, however low the margin. Anything else must first pass a 1
// in (4 - h) roll and then succeed at 1/3, so a margin of 0 gives 1/12.
bool activation_roll_succeeds(const object* obj, int margin) {
    int h = margin;
    if (h < 3) {
        if (is_plain_jewellery(obj)) {
            if (rand_below(3) == 0) return false;
            h = 6;
        } else {
            if (rand_below(4 - h) != 0) return false;
            h = 3;
        }
    }
    return rand_below(h) + 1 >= 3;
}

void learn_activation_lore(const object* obj) {
    if (is_artifact(obj)) return;
    if (obj->tval != tval_dragon_armour && obj->tval != tval_amulet && obj->tval != tval_ring) return;
    object_kind* kind = kind_record(obj->kind);
    if (!kind || kind->fully_identified || rand_below(lore_chance) != 0) return;
    // The flag is set before the text is fetched, so the kind stays identified even when there is
    // nothing to describe and no message appears.
    kind->fully_identified = 1;
    const char* extra = describe_object_extra(obj);
    if (!extra || !*extra) return;
    char name[object_name_size];
    describe_object(name, obj, true, 1);
    show_message_formatted("You feel you know more about the effects of %s.", name);
}

void cmd_activate() {
    int index = 0;
    if (!choose_activated_item(&index)) return;
    object* obj = item_index_object(index);
    player_record* p = player;
    // Charged after the prompt, so escaping the item choice costs nothing, while a failed roll or
    // a recharging object costs as much as a success.
    p->energy_spent = 100;
    if (!activation_roll_succeeds(obj, activation_margin(obj))) {
        if (option_on(opt_flush_failure)) request_input_discard();
        show_message("You failed to activate it properly.");
        return;
    }
    if (obj->timeout > 0) {
        show_message("It whines, glows and fades...");
        return;
    }
    show_message_with_sound(activate_sound, "You activate it...");
    play_message_sound(activate_sound);
    // The effect may move the equipment about: the lore reads the object as it was.
    object used{};
    copy_object(&used, obj);
    // Only a cancelled effect leaves here; an unrecognised one still refreshes the windows and may
    // teach lore. Nothing below touches obj again.
    if (run_activation(obj, obj->extra_index) == activation_cancelled) return;
    p->subwindow_flags |= window_pack | window_equipment;
    learn_activation_lore(&used);
}

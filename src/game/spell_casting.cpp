/*
 * Carries out the cast command from the choice of a book to the payment. The command checks that
 * the player can read, gets a book and a spell, rolls against the fail chance and sends the spell
 * number to the function for its range. Nothing is paid until the effect has answered, so an
 * effect that reports a cancel costs neither energy nor mana. Failed casts skip the effect but are
 * paid for like the others. A class without a realm is sent to the probing routine instead.
 */
#include "game/spell_casting.h"

#include <algorithm>
#include <cstdint>

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "effects/aiming.h"
#include "effects/experience.h"
#include "effects/gauges.h"
#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/shapechanges.h"
#include "game/magic_spells.h"
#include "game/prayers_and_lore.h"
#include "game/rituals_and_techniques.h"
#include "game/specialties.h"
#include "game/spell_books.h"
#include "game/spell_info.h"
#include "game/spell_names.h"
#include "game/spell_power.h"
#include "game/spell_routines.h"
#include "game/tracking.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_record.h"
#include "world/level_layers.h"

namespace {

constexpr int tomes_tval = 93;
constexpr int lore_tval = 92;
constexpr int probing_level = 35;

// A class without books probes a monster once it has learnt how.
void probe_instead() {
    // The refusals come before the aiming prompt, and energy is set after the probe, so a refused
    // or escaped attempt costs no turn.
    player_record* p = player;
    if (!player_has_specialty(specialty_probe)) {
        show_message("You know no magical realm.");
        return;
    }
    if (p->character_level < probing_level) {
        show_message("You do not know how to probe monsters yet.");
        return;
    }
    if (p->timer_confusion || p->timer_hallucination) {
        show_message("You feel awfully confused.");
        return;
    }
    show_message("Target a monster to probe.");
    int direction = 0;
    if (!ask_aim_direction(&direction)) return;
    probe_monster();
    p->energy_spent = 100;
}

// Null for indexes from slot_weapon up, for an index without an object and for anything that is
// not a readable book. Callers need just one null test.
const object* readable_book_at(int index) {
    if (index >= slot_weapon) return nullptr;
    const object* obj = item_index_object(index);
    return is_readable_book(obj) ? obj : nullptr;
}

// The book chosen beforehand while it is still one, else asked for.
const object* choose_book(const spell_realm& realm) {
    player_record* p = player;
    if (p->command_item) {
        // Zero means that no item was chosen beforehand, so index 0 is handed over as 100 and
        // turned back here. If the item is not a readable book, the field is cleared so that the
        // old choice is not used.
        const int given = p->command_item == 100 ? 0 : p->command_item;
        if (!readable_book_at(given)) p->command_item = 0;
    }
    item_filter_hook = is_readable_book;
    int index = 0;
    const bool chosen = take_command_item(&index, realm.use_prompt, realm.use_nothing,
                                          item_prompt_pack | item_prompt_floor);
    // Cleared at once, chosen or not, because the filter is global and would otherwise narrow the
    // next item prompt.
    item_filter_hook = nullptr;
    return chosen ? readable_book_at(index) : nullptr;
}

// One bit per spell entry in 32-bit words. Entry 37 is bit 5 of word 1. spell_worked and
// look_of_spell_row use the same layout.
void set_spell_worked(int entry) {
    player->spells_worked_bits[entry / 32] |= 1u << (entry % 32);
}

bool spell_worked(int entry) {
    return (player->spells_worked_bits[entry / 32] >> (entry % 32)) & 1u;
}

}  // namespace

// The ranges are 0 to 63, 64 to 191 and 192 to spell_number_max. Negative numbers and numbers
// above the last fall through to undefined_spell, whose answer counts as a finished cast.
cast_outcome cast_spell_number(int spell_number, cast_context* cast) {
    if (spell_number >= 0 && spell_number < 64) return cast_magic_spell(spell_number, cast);
    if (spell_number >= 64 && spell_number < 192) return cast_prayer_or_lore_spell(spell_number, cast);
    if (spell_number >= 192 && spell_number <= spell_number_max)
        return cast_ritual_or_technique_spell(spell_number, cast);
    return undefined_spell();
}

int cast_energy(const magic_spell& entry) {
    // Shots a turn, in tenths; none (no launcher) counts as one.
    int shots = player->shots_per_turn;
    if (shots <= 0) shots = 10;
    switch (entry.energy_class) {
    case 0: {
        int energy = 100;
        if (player_has_specialty(specialty_fast_cast)) {
            const int d = player->character_level - entry.level;
            // The energy falls as the player outgrows the spell. At level 30 a level 10 spell has
            // d = 20 and costs 100 - 10 - 5 = 85. At level 50 a level 5 spell has d = 45 and costs
            // 100 - 22 - 5 = 73, less another 20, so 53. The result is held at 50 or more.
            energy = 100 - d / 2 - 5;
            if (d > 25) energy -= d - 25;
        }
        return std::max(energy, 50);
    }
    // Energy for one shot at the current rate: 25 tenths, or 2.5 shots a turn, gives 1000 / 25 =
    // 40. The next two classes take half and one and a half times that. The default of 10 set
    // above also keeps these divisions from dividing by zero.
    case 1: return 1000 / shots;
    case 2: return 500 / shots;
    case 3: return 1500 / shots;
    case 5: return 50;
    case 6: return 150;
    default: return 100;
    }
}

// The flag succeeded matters just for the healing. A failed cast pays the same mana and can bring
// on the same collapse.
void pay_spell_mana(int cost, int realm_tval, bool succeeded) {
    player_record* p = player;
    if (cost <= p->mana_now) {
        p->mana_now = static_cast<int16_t>(p->mana_now - cost);
        if (succeeded && player_has_specialty(specialty_harmony)) {
            // A cost of 12 heals 12 / 3 + 3 = 7 percent of maximum hit points, or 28 out of 400.
            // The cap of 10 percent is reached at a cost of 21, and a free spell still heals 3
            // percent.
            const int percent = std::min(cost / 3 + 3, 10);
            heal_player_hit_points(static_cast<int>(int64_t{percent} * p->hit_points_max / 100));
        }
        return;
    }
    // Mana below zero counts as zero, so the shortfall cannot exceed the cost.
    const int short_by = cost - std::max<int>(p->mana_now, 0);
    p->mana_now = 0;
    p->mana_remainder = 0;
    show_message(realm_tval == tomes_tval ? "You collapse after the ritual!" : "You faint from the effort!");
    // Adds to paralysis already running. A shortfall of 3 adds 1 to 16 turns, and the final + 1
    // makes sure at least one is added.
    set_timed_paralyzed(p->timer_paralysis + static_cast<int>(random_below(5 * short_by + 1)) + 1);
    // Half of the collapses harm constitution, and a quarter of those do so for good, which is one
    // in eight overall.
    if (random_below(100) < 50) {
        const bool permanent = random_below(100) < 25;
        show_message("You have damaged your health!");
        lower_player_stat(stat_con, static_cast<int>(random_below(10)) + 16, permanent);
    }
}

void cmd_cast() {
    player_record* p = player;
    const int tval = player_magic_record ? player_magic_record->book_tval : 0;
    const spell_realm* realm = find_spell_realm(tval);
    if (!tval || !realm) {
        probe_instead();
        return;
    }
    if (p->timer_blindness || player_grid_unlit()) {
        show_message("You cannot see!");
        return;
    }
    if (p->timer_confusion) {
        show_message("You are too confused!");
        return;
    }
    const object* book = choose_book(*realm);
    if (!book) return;
    const int sval = book->sval;
    track_object_kind(book->kind);
    handle_pending_updates();

    int entry = 0;
    if (!choose_spell(&entry, realm->verb, tval, sval)) {
        // Just -2, a book with nothing usable, needs a message here. For -1 the player left the
        // choice or has already been told why it ended.
        if (entry == -2)
            show_message_formatted("You don't know any %s%s in that %s.", realm->word, tval == lore_tval ? "" : "s",
                                   realm->book_word);
        return;
    }
    if (entry < 0 || entry >= magic_spell_max) return;
    const magic_spell spell = player_magic_record->spells[entry];

    // Too little mana is a warning and not a bar. If the player goes on, spell_fail_chance adds to
    // the risk and pay_spell_mana collects the price.
    if (spell.mana > p->mana_now) {
        show_message_formatted("You do not have enough mana to %s this %s.", realm->verb, realm->word);
        if (!ask_yes_no("Attempt it anyway? ")) return;
    }

    cast_context cast;
    cast.level = casting_level();
    cast.beam = beam_chance();
    // With a fail chance of 25, rolls from 25 to 99 succeed. The chance depends on current mana,
    // so it has to be read before the payment.
    const bool succeeded = random_below(100) >= spell_fail_chance(entry);
    if (!succeeded) {
        if (option_on(opt_flush_failure)) request_input_discard();
        show_message(realm->failure);
    } else {
        // Leaves before energy, mana and experience are touched. cast_done_though_cancelled is not
        // caught here, so it goes on and pays in full.
        if (cast_spell_number(spell.spell_number, &cast) == cast_cancelled) return;
        // Experience comes with the first successful cast alone. A level 5 spell with a factor of
        // 4 gives 20, and the bit set here stops it from being given again.
        if (!spell_worked(entry)) {
            set_spell_worked(entry);
            gain_experience(int32_t{spell.level} * spell.exp_factor);
        }
    }

    p->energy_spent = static_cast<int16_t>(cast_energy(spell));
    // Charges after failed casts as well, but just for spells of energy class 0.
    if (spell.energy_class == 0 && player_has_specialty(specialty_heighten_magic)) charge_spell_gauge(20);
    pay_spell_mana(spell.mana, tval, succeeded);
    // The effect merely notes the shape in the context, and the change is made here after the
    // costs are paid.
    if (cast.shape) set_player_shape(cast.shape);
    p->redraw_flags |= redraw_mana;
    p->subwindow_flags |= window_character | window_character_extra;
}

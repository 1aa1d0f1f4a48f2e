/*
 * Decides which objects the player does not want, and hides, destroys or drops them.
 * object_is_squelched is the single rule behind all three; it combines the marks on kind and ego
 * records with quality_squelch_levels, so a changed setting counts from the next question on.
 * Destroying borrows the global item filter to apply the rule to the floor and the pack, while
 * dropping calls the rule directly as pending notice work. That work has to be installed by
 * install_squelch_work before the notice_squelch flag can reach it.
 */
#include "objects/squelch.h"

#include <algorithm>

#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_feelings.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "interface/options.h"

// Indexed by quality group. It starts at zero, so nothing goes by quality until a level is set.
uint8_t quality_squelch_levels[quality_group_count];

const char* const quality_group_names[quality_group_count] = {
    "Swords", "Polearms", "Blunt weapons", "Missile weapons", "Sling ammunition",
    "Bow ammunition", "Crossbow ammunition", "Soft armor", "Hard armor", "Dragon Scale Mail",
    "Cloaks", "Shields", "Helms", "Crowns", "Gloves", "Boots", "Diggers", "Rings", "Amulets",
};
// Parallel to quality_group_names, and the inverse of quality_group_of_tval: a group's position
// must agree in all three.
const uint8_t quality_group_tvals[quality_group_count] = {
    tval_sword, tval_polearm, tval_hafted, tval_bow, tval_shot, tval_arrow, tval_bolt,
    tval_soft_armour, tval_hard_armour, tval_dragon_armour, tval_cloak, tval_shield, tval_helm,
    tval_crown, tval_gloves, tval_boots, tval_digging, tval_ring, tval_amulet,
};
const char* const quality_level_names[quality_level_count] = {
    "none", "cursed", "average", "good (strong pseudo-ID or identify)", "good (weak pseudo-ID)",
    "everything except artifacts",
};

// The main squelch menu shows its rows in this order. tval_in_kind_squelch_list names the same
// classes in a switch; a class added only here would get a menu, but its marks would have no
// effect.
const tval_entry kind_squelch_tvals[kind_squelch_tval_count] = {
    {tval_staff, "Staffs"},         {tval_wand, "Wands"},
    {tval_rod, "Rods"},             {tval_scroll, "Scrolls"},
    {tval_potion, "Potions"},       {tval_ring, "Rings"},
    {tval_amulet, "Amulets"},       {tval_food, "Food"},
    {tval_magic_book, "Magic books"}, {tval_prayer_book, "Prayer books"},
    {tval_lore_stone, "Stones of Lore"}, {tval_tome, "Necromantic tomes"},
    {tval_spike, "Spikes"},         {tval_light, "Lights"},
    {tval_skeleton, "Skeletons"},   {tval_bottle, "Bottles"},
    {tval_junk, "Junk"},
};

constexpr tval_entry tval_names[tval_name_count] = {
    {tval_skeleton, "Skeletons"},     {tval_bottle, "Bottles"},
    {tval_junk, "Junk"},              {tval_spike, "Spikes"},
    {tval_chest, "Chests"},           {tval_shot, "Shots"},
    {tval_arrow, "Arrows"},           {tval_bolt, "Bolts"},
    {tval_bow, "Launchers"},          {tval_digging, "Diggers"},
    {tval_hafted, "Blunt weapons"},   {tval_polearm, "Polearms"},
    {tval_sword, "Swords"},           {tval_boots, "Boots"},
    {tval_gloves, "Gloves"},          {tval_helm, "Helmets"},
    {tval_crown, "Crowns"},           {tval_shield, "Shields"},
    {tval_cloak, "Cloaks"},           {tval_soft_armour, "Soft Armor"},
    {tval_hard_armour, "Hard Armor"}, {tval_dragon_armour, "DSMails"},
    {tval_light, "Lights"},           {tval_amulet, "Amulets"},
    {tval_ring, "Rings"},             {tval_staff, "Staves"},
    {tval_wand, "Wands"},             {tval_rod, "Rods"},
    {tval_scroll, "Scrolls"},         {tval_potion, "Potions"},
    {tval_flask, "Flaskes"},          {tval_food, "Food"},
    {tval_magic_book, "Magic Books"}, {tval_prayer_book, "Prayer Books"},
    {tval_lore_stone, "Stones of Lore"}, {tval_tome, "Necromantic Tomes"},
};

namespace {

// The comparison is strict, so a duplicate tval fails as well as one out of order. It is evaluated
// at compile time, and a misplaced entry stops the build.
constexpr bool sorted_by_tval(const tval_entry* table, int count) {
    for (int i = 1; i < count; i++)
        if (table[i - 1].tval >= table[i].tval) return false;
    return true;
}

// The table is kept in tval order so that lookups can halve it.
static_assert(sorted_by_tval(tval_names, tval_name_count));

// The inscription asks for confirmation before the command key (or any command, "!*").
bool inscription_guards(uint16_t note, char key) {
    // Note 0 stands for no inscription.
    if (!note) return false;
    // Looking at s[1] stays inside the string, since s[0] is not the terminator. Only the
    // character right after the '!' counts: "!dk" guards 'd' but not 'k'.
    for (const char* s = get_interned_text(note); *s; s++)
        if (s[0] == '!' && (s[1] == key || s[1] == '*')) return true;
    return false;
}

// Whether a quality level squelches an object of the feeling.
bool level_takes_feeling(int level, int feeling) {
    // Each level takes all that the level below it takes. Feeling 7, for example, is spared at
    // level 2 and taken at levels 3, 4 and 5; level 5 ignores the feeling altogether.
    bool bad = feeling >= 1 && feeling <= 4;
    switch (level) {
        case 1: return bad;
        case 2: return bad || feeling == 6;
        case 3: return bad || feeling == 6 || feeling == 7;
        case 4: return bad || feeling == 6 || feeling == 7 || feeling == 10;
        case 5: return true;
        default: return false;
    }
}

// Only raises flags, so calling it does not itself move any pack slot.
void request_pack_tidying() { player->notice_flags |= notice_combine | notice_reorder; }

// The first objects under the player that pass the item filter, hidden ones included: hiding
// squelched objects must not keep them from being destroyed.
int collect_squelched_floor_objects(int* list) {
    // The step count ends the walk even if the next_object links formed a loop, and the other
    // bound keeps the result within floor_list_limit entries, which the caller's array must hold.
    int count = 0, steps = 0;
    for (int i = floor_pile_first(player->grid_row, player->grid_column);
         is_live_object_index(i) && steps < object_max && count < floor_list_limit;
         i = object_list[i].next_object, steps++)
        if (passes_item_filter(&object_list[i])) list[count++] = i;
    return count;
}

}  // namespace

int quality_group_of_tval(int tval) {
    switch (tval) {
        case tval_sword: return 0;
        case tval_polearm: return 1;
        case tval_hafted: return 2;
        case tval_bow: return 3;
        case tval_shot: return 4;
        case tval_arrow: return 5;
        case tval_bolt: return 6;
        case tval_soft_armour: return 7;
        case tval_hard_armour: return 8;
        case tval_dragon_armour: return 9;
        case tval_cloak: return 10;
        case tval_shield: return 11;
        case tval_helm: return 12;
        case tval_crown: return 13;
        case tval_gloves: return 14;
        case tval_boots: return 15;
        case tval_digging: return 16;
        case tval_ring: return quality_group_rings;
        case tval_amulet: return quality_group_amulets;
        default: return -1;
    }
}

const char* tval_name(int tval) {
    const tval_entry* end = tval_names + tval_name_count;
    // The search yields the first entry not below tval, which may belong to another class or be
    // the end, hence the equality test afterwards.
    const tval_entry* found = std::lower_bound(
        tval_names, end, tval, [](const tval_entry& e, int t) { return e.tval < t; });
    return found != end && found->tval == tval ? found->name : "????";
}

bool tval_in_kind_squelch_list(int tval) {
    switch (tval) {
        case tval_staff: case tval_wand: case tval_rod: case tval_scroll: case tval_potion:
        case tval_ring: case tval_amulet: case tval_food: case tval_magic_book:
        case tval_prayer_book: case tval_lore_stone: case tval_tome: case tval_spike:
        case tval_light: case tval_skeleton: case tval_bottle: case tval_junk:
            return true;
        default:
            return false;
    }
}

bool tval_any_kind_seen(int tval) {
    if (!limits || !object_kind_table) return false;
    // Starts at 1 because kind 0 marks an empty object.
    for (int k = 1; k < limits->object_kind_count; k++) {
        const object_kind& kind = object_kind_table[k];
        if (kind.tval == tval && kind.name && kind.seen) return true;
    }
    return false;
}

bool object_is_squelched(const object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    if (!obj->kind || !kind) return false;
    // These protections come before every squelch reason, so neither a mark nor level 5 can take
    // an artifact or an object inscribed "!k" or "!*".
    if (obj->artifact || inscription_guards(obj->note, 'k')) return false;
    // A chest with pval 0 goes without any setting being made.
    if (obj->tval == tval_chest && obj->pval == 0) return true;
    // A mark on a flavoured kind waits until the player is aware of the kind; otherwise hiding the
    // object would tell what the flavour is.
    if (kind->squelch && (!kind->flavor_index || kind->aware) && tval_in_kind_squelch_list(obj->tval))
        return true;
    bool known = object_is_known(obj);
    // An ego mark counts only for a known object. If it does not apply, the quality test below may
    // still take the object.
    if (known && obj->ego) {
        const ego_item* ego = ego_record(obj->ego);
        if (ego && ego->squelch) return true;
    }
    // Quality may be used only once the player has learned something of it.
    if (!known && !(obj->ident & ident_sensed)) return false;
    int group = quality_group_of_tval(obj->tval);
    if (group < 0) return false;
    // A known object is rated afresh, while a sensed one goes by its stored feeling. With swords
    // at level 2, a sensed sword of feeling 6 is squelched and one of feeling 7 is kept.
    int feeling = known ? classify_object_feeling_strong(obj) : obj->feeling;
    return level_takes_feeling(quality_squelch_levels[group], feeling);
}

bool object_is_hidden_by_squelch(const object* obj) {
    return options && option_on(opt_hide_squelchable) && object_is_squelched(obj);
}

void destroy_squelched_objects() {
    // Only the squelch rule chooses: a flag another command left set must not let every
    // object through.
    uint8_t accept_all = item_filter_accept_all;
    // The filter is global state. Only the accept-all flag is put back at the end; the class and
    // the hook are left cleared, so a caller must not expect its own filter to survive.
    item_filter_accept_all = 0;
    item_filter_tval = 0;
    item_filter_hook = object_is_squelched;
    int count = 0;
    int floor[floor_list_limit];
    // The indexes are gathered first, so the walk along next_object is over before any object is
    // removed.
    int listed = collect_squelched_floor_objects(floor);
    for (int i = 0; i < listed; i++) {
        const object& obj = object_list[floor[i]];
        if (obj.artifact || !passes_item_filter(&obj)) continue;
        // The whole stack goes: a pile of 5 is adjusted by -5, then tidied.
        adjust_floor_count(floor[i], -obj.number);
        tidy_floor_item(floor[i]);
        count++;
    }
    // Going from the last slot down means that, should later objects move up into an emptied slot,
    // none is skipped.
    for (int slot = pack_slot_count - 1; inventory && slot >= 0; slot--) {
        const object& obj = inventory[slot];
        if (!obj.kind || obj.artifact || !passes_item_filter(&obj)) continue;
        adjust_pack_count(slot, -obj.number);
        tidy_pack_slot(slot);
        count++;
    }
    item_filter_hook = nullptr;
    item_filter_accept_all = accept_all;
    // With nothing destroyed there is neither a message nor a request to tidy the pack.
    if (count <= 0) return;
    show_message_with_sound_formatted(0, "%d item%s squelched.", count, count == 1 ? "" : "s");
    request_pack_tidying();
}

void drop_squelched_pack_objects() {
    for (int slot = pack_slot_count - 1; inventory && slot >= 0; slot--) {
        const object& obj = inventory[slot];
        // An object inscribed "!k" already fails the squelch rule, so it stays in the pack too;
        // "!d" keeps it from being dropped but not from being destroyed.
        if (!obj.kind || !object_is_squelched(&obj) || inscription_guards(obj.note, 'd')) continue;
        drop_pack_item(slot, obj.number);
    }
    request_pack_tidying();
}

void install_squelch_work() { set_pending_work(pending_set::notice, notice_squelch, drop_squelched_pack_objects); }

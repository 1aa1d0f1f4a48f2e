/*
 * Turns an object into the text shown to the player. The describe functions pass through
 * name_object to build_name, which picks a pattern for the object's class, expands its marks, then
 * appends artifact or ego name, combat figures, device details and inscription as far as the mode
 * asks. The text grows in a fixed name_text and is cut to the limit only when copied out. Naming
 * is not free of effects: it can mark kinds and ego items as seen and set a kind to be squelched.
 * The kind name functions at the end work from a kind alone and write within a size given by the
 * caller.
 */
#include "objects/object_names.h"

#include <algorithm>
#include <cstring>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "foundation/colour.h"
#include "foundation/text.h"
#include "game/specialties.h"
#include "interface/display_flags.h"
#include "interface/intern.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/chest_traps.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/squelch.h"
#include "interface/options.h"

namespace {

// Food with a sub-kind below this is a mushroom and is named by flavour; other food uses its
// kind's name.
constexpr int mushroom_sval_limit = 32;
constexpr uint8_t conjured_discount = 80;  // never shown
// If any of these flags is set on a known object, add_device_details prints the pval as a bonus.
constexpr uint32_t pval_flag_bits = 0x1FFF;  // STR .. SPEED
// Inscription characters stop at these lengths; the closing brace still follows.
constexpr size_t inscription_limit = 78;
constexpr size_t narrow_inscription_limit = 46;

// The name as it grows: more room than any finished name keeps, so that cutting it at the end
// gives what an unbounded text would; characters beyond the room are dropped.
struct name_text {
    static constexpr size_t capacity = 160;
    char text[capacity];
    size_t length = 0;

    void add(char c) {
        if (length < capacity) text[length++] = c;
    }
    void add(const char* s) {
        for (; *s; s++) add(*s);
    }
    // Characters only while the name is shorter than the limit.
    void add_within(const char* s, size_t n, size_t limit) {
        // The limit counts the whole name, not the characters added here: with 70 already present
        // and a limit of 78, at most 8 more go in.
        for (size_t i = 0; i < n && s[i]; i++)
            if (length < limit) add(s[i]);
    }
    void add_number(long n) {
        char digits[24];
        int count = 0;
        // Negated as unsigned, because the lowest long has no positive counterpart.
        unsigned long v = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
        if (n < 0) add('-');
        // Digits come out lowest first and are then added in reverse; the body runs once even for
        // 0, which gives "0".
        do {
            digits[count++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        while (count) add(digits[--count]);
    }
    void add_signed(long n) {
        if (n >= 0) add('+');
        add_number(n);
    }
    char last() const { return length ? text[length - 1] : 0; }
};

// The patterns of a class named by its flavour until its kind is known.
struct class_patterns {
    // In a pattern "&" marks where the article or count goes, "#" takes the modifier and "~" takes
    // the plural ending.
    const char* plain;
    const char* flavoured;
    const char* narrow;            // aware, in the narrow form
    const char* narrow_flavoured;  // aware with its flavour shown, narrow; none: as narrow
};

constexpr class_patterns amulet_patterns{"& Amulet~", "& # Amulet~", "& \"", nullptr};
constexpr class_patterns ring_patterns{"& Ring~", "& # Ring~", "& =", nullptr};
constexpr class_patterns staff_patterns{"& Staff~", "& # Staff~", "& _", nullptr};
constexpr class_patterns wand_patterns{"& Wand~", "& # Wand~", "& -", nullptr};
constexpr class_patterns rod_patterns{"& Rod~", "& # Rod~", "& -", nullptr};
constexpr class_patterns scroll_patterns{"& Scroll~", "& Scroll~ titled \"#\"", "& ?", "& ? \"#\""};
constexpr class_patterns potion_patterns{"& Potion~", "& # Potion~", "& !", nullptr};
constexpr class_patterns mushroom_patterns{"& Mushroom~", "& # Mushroom~", "& ,", nullptr};

constexpr const char* narrow_book_pattern = "& ? #";

const char* book_pattern(int tval) {
    switch (tval) {
        case tval_magic_book: return "& Book~ of Magic Spells #";
        case tval_prayer_book: return "& Holy Book~ of Prayers #";
        case tval_lore_stone: return "& Stone~ of Nature Lore #";
        default: return "& Tome~ of Necromancy #";
    }
}

// The class must be tested too, since sub-kind numbers are reused by other classes.
bool is_mushroom(int tval, int sval) { return tval == tval_food && sval < mushroom_sval_limit; }

const char* kind_name_of(const object_kind* kind) { return get_record_name(data_object, kind->name); }

const char* flavour_text_of(const flavor* flav) { return flav ? get_record_text(data_flavor, flav->text) : nullptr; }

// How the name begins: the pattern, what "#" stands for, and whether the kind's name follows
// after " of ".
struct name_pattern {
    const char* pattern = nullptr;
    const char* modifier = "";
    bool kind_name_follows = false;
    bool device_artifact = false;  // a staff, wand or rod artifact of an aware kind
};

// An unaware kind shows its flavour whenever it has one, an aware kind only under
// opt_show_flavors. The narrow patterns apply to aware kinds alone; an unaware scroll keeps the
// full "titled" form on a small screen. The modifier is set even if the chosen pattern has no "#",
// where it is simply not used.
name_pattern choose_flavoured(const class_patterns& patterns, const char* flavour_text, bool aware, bool narrow) {
    name_pattern p;
    bool flavoured = flavour_text && (!aware || option_on(opt_show_flavors));
    if (narrow && aware)
        p.pattern = flavoured && patterns.narrow_flavoured ? patterns.narrow_flavoured : patterns.narrow;
    else
        p.pattern = flavoured ? patterns.flavoured : patterns.plain;
    if (flavour_text) p.modifier = flavour_text;
    // Only an aware kind adds its real name, as in "Potion of ..."; otherwise the flavour is all
    // the player learns.
    p.kind_name_follows = aware;
    return p;
}

// No pattern for a class that has no name.
name_pattern choose_pattern(const object* obj, const object_kind* kind, bool narrow) {
    bool aware = kind->aware != 0;
    const char* flavour_text = flavour_text_of(kind_flavour(kind));
    name_pattern p;
    switch (obj->tval) {
        case tval_skeleton:
        case tval_bottle:
        case tval_junk:
        case tval_spike:
        case tval_chest:
        case tval_light:
        case tval_flask:
            p.pattern = kind_name_of(kind);
            return p;
        case tval_food:
            if (is_mushroom(obj->tval, obj->sval)) return choose_flavoured(mushroom_patterns, flavour_text, aware, narrow);
            p.pattern = kind_name_of(kind);
            return p;
        case tval_amulet:
        case tval_ring:
            // An aware artifact of this class takes its kind's own name; until then it looks like
            // any other flavoured item.
            if (obj->artifact && aware) {
                p.pattern = kind_name_of(kind);
                return p;
            }
            return choose_flavoured(obj->tval == tval_ring ? ring_patterns : amulet_patterns, flavour_text, aware,
                                    narrow);
        case tval_staff:
        case tval_wand:
        case tval_rod:
            if (obj->artifact && aware) {
                p.pattern = kind_name_of(kind);
                // Lets build_name add "The" and the artifact's name even while the object itself
                // is not known.
                p.device_artifact = true;
                return p;
            }
            return choose_flavoured(obj->tval == tval_staff  ? staff_patterns
                                    : obj->tval == tval_wand ? wand_patterns
                                                             : rod_patterns,
                                    flavour_text, aware, narrow);
        case tval_scroll:
            // The title of the sub-kind; a sub-kind beyond the titles has none.
            return choose_flavoured(scroll_patterns, flavour_text ? scroll_title_of(obj->sval) : nullptr, aware,
                                    narrow);
        case tval_potion:
            return choose_flavoured(potion_patterns, flavour_text, aware, narrow);
        case tval_magic_book:
        case tval_prayer_book:
        case tval_lore_stone:
        case tval_tome:
            p.pattern = narrow && aware ? narrow_book_pattern : book_pattern(obj->tval);
            // A book's kind name fills the "#" of its pattern, so it does not also follow after "
            // of ".
            p.modifier = kind_name_of(kind);
            return p;
        default:
            // Any other class leaves the pattern null, which build_name shows as "(nothing)". Gold
            // never gets this far.
            if (is_weapon_tval(obj->tval) || is_armour_tval(obj->tval)) p.pattern = kind_name_of(kind);
            return p;
    }
}

// The sign of pval carries the state: 0 is empty, a positive value is still locked, a negative one
// has been opened up, with its size still telling whether there had been a trap.
const char* chest_state(int pval) {
    if (pval == 0) return " (empty)";
    if (pval < 0) return chest_trap_set(-pval) ? " (disarmed)" : " (unlocked)";
    // Each case matches a whole trap set, so a set equal to none of the listed values falls
    // through to "Multiple Traps".
    switch (chest_trap_set(pval)) {
        case 0: return " (Locked)";
        case chest_trap_lose_str:
        case chest_trap_lose_con: return " (Poison Needle)";
        case chest_trap_poison:
        case chest_trap_paralyze: return " (Gas Trap)";
        case chest_trap_explode: return " (Explosion Device)";
        case chest_trap_summon:
        case chest_trap_elementals:
        case chest_trap_birds:
        case chest_trap_greater_summon: return " (Summoning Runes)";
        case chest_trap_scatter: return " (A Strange Rune)";
        case chest_trap_dispel: return " (Gleaming Black Runes)";
        default: return " (Multiple Traps)";
    }
}

// Chest state, dice and combat bonuses.
void add_combat_details(name_text& name, const object* obj, const object_flag_words& flags, bool known,
                        bool shield_slot) {
    int tval = obj->tval;
    if (tval == tval_chest && known) name.add(chest_state(obj->pval));
    // Having both bonuses non-zero is enough to show the pair, even on something that is not a
    // weapon.
    bool weapon_shown = is_weapon_tval(tval) || (flags.f3 & obj3_SHOW_MODS) || (obj->to_h && obj->to_d);
    bool armour_shown = is_armour_tval(tval) || obj->ac;
    if (tval == tval_bow) {
        // The base multiplier shows even on an unknown bow, but the might flags count only once it
        // is known. A base of 2 with both flags reads (x5).
        int might = obj->dd;
        if (known && (flags.f1 & obj1_MIGHT1)) might += 1;
        if (known && (flags.f1 & obj1_MIGHT2)) might += 2;
        name.add(" (x");
        name.add_number(might);
        name.add(')');
    } else if (is_weapon_tval(tval)) {
        name.add(" (");
        name.add_number(obj->dd);
        name.add('d');
        name.add_number(obj->ds);
        name.add(')');
    }
    // Bonuses are kept back until the object is known; an unknown piece of armour shows its base
    // value alone.
    if (known) {
        if (weapon_shown) {
            name.add(" (");
            name.add_signed(obj->to_h);
            name.add(',');
            name.add_signed(obj->to_d);
            name.add(')');
        } else if (obj->to_h || obj->to_d) {
            name.add(" (");
            // At most one of the two is non-zero here, since both together would have set
            // weapon_shown. With to_h 0 and to_d 5 this gives (+5).
            name.add_signed(obj->to_h ? obj->to_h : obj->to_d);
            name.add(')');
        }
        // A shield on the back shows a third of its base and half its bonus, with the full figures
        // in parentheses. Base 8 and bonus +5 read [2(8),+2(+5)], both divisions dropping the
        // fraction.
        if (armour_shown && shield_slot && player->shield_on_back) {
            name.add(" [");
            name.add_number(obj->ac / 3);
            name.add('(');
            name.add_number(obj->ac);
            name.add("),");
            name.add_signed(obj->to_a / 2);
            name.add('(');
            name.add_signed(obj->to_a);
            name.add(")]");
        } else if (armour_shown) {
            name.add(" [");
            name.add_number(obj->ac);
            name.add(',');
            name.add_signed(obj->to_a);
            name.add(']');
        } else if (obj->to_a) {
            name.add(" [");
            name.add_signed(obj->to_a);
            name.add(']');
        }
    } else if (armour_shown) {
        name.add(" [");
        name.add_number(obj->ac);
        name.add(']');
    }
}

// The first match wins, so an object with both stealth and speed is labelled "to stealth". Other
// pval flags add no word.
const char* pval_word(uint32_t f1) {
    if (f1 & obj1_STEALTH) return " to stealth";
    if (f1 & obj1_SEARCH) return " to searching";
    if (f1 & obj1_INFRA) return " to infravision";
    if (f1 & obj1_SPEED) return " to speed";
    return "";
}

// Charges, recharging, light and the pval.
void add_device_details(name_text& name, const object* obj, const object_kind* kind, const object_flag_words& flags,
                        bool known, bool narrow) {
    int tval = obj->tval;
    if (is_attuned_device(obj)) name.add(" [attuned]");
    if (known && (tval == tval_staff || tval == tval_wand)) {
        name.add(" (");
        // A stack of staffs gives the count before the charges: two with pval 5 read (2x 5
        // charges). Wands print pval alone.
        if (tval == tval_staff && obj->number >= 2) {
            name.add_number(obj->number);
            name.add("x ");
        }
        name.add_number(obj->pval);
        name.add(narrow ? "ch" : " charge");
        if (obj->pval != 1) name.add('s');
        name.add(')');
    } else if (known && tval == tval_rod && obj->timeout) {
        if (obj->number > 1) {
            // A kind pval of 0 or less counts as 1, which keeps the division below from dividing
            // by zero.
            long per_rod = kind->pval > 0 ? kind->pval : 1;
            // Rounds up, so a partly recharged rod still counts as charging: 5 rods with timeout
            // 25 and a kind pval of 10 give (25 + 9) / 10 = 3. The result never exceeds the stack.
            long charging = std::min<long>(obj->number, (obj->timeout + per_rod - 1) / per_rod);
            name.add(" (");
            name.add_number(charging);
            name.add(narrow ? "chg)" : " charging)");
        } else {
            name.add(narrow ? "(chg)" : " (charging)");
        }
    }
    // Does not depend on the object being known. Here pval means turns left, while an artifact
    // light shows no turns.
    if (tval == tval_light && !obj->artifact) {
        name.add(narrow ? "(" : " (with ");
        name.add_number(obj->pval);
        name.add(narrow ? "trns)" : " turns of light)");
    }
    if (known && (flags.f1 & pval_flag_bits)) {
        name.add(" (");
        name.add_signed(obj->pval);
        if (!(flags.f3 & obj3_HIDE_TYPE) && !narrow) name.add(pval_word(flags.f1));
        name.add(')');
    }
    // Rods are left out because their timeout was reported above.
    if (known && tval != tval_rod && obj->timeout) name.add(narrow ? "(chg)" : " (charging)");
}

// The note and the status word in braces.
void add_inscription(name_text& name, const object* obj, const object_kind* kind, const char* note,
                     const char* custom, bool known, bool narrow) {
    // The note counts only up to its "#". For "abc#Foo" custom points at "F", so the length is 4 -
    // 1 = 3; "Foo" was already made part of the name.
    size_t note_length = custom ? static_cast<size_t>(custom - 1 - note) : std::strlen(note);
    const char* status = nullptr;
    char discount_text[12];
    // One status at most is shown, and the order of the tests is the priority: a feeling hides a
    // curse, and a discount appears only when nothing else applies. A feeling beyond the table
    // falls through to the later tests.
    if (obj->feeling && obj->feeling < object_feeling_count) {
        status = object_feeling_names[obj->feeling];
    } else if (known && (obj->ident & ident_cursed)) {
        status = "cursed";
    } else if (!known && (obj->ident & ident_known_empty)) {
        status = "empty";
    } else if (!kind->aware && kind->tried) {
        status = "tried";
    } else if (obj->discount && obj->discount != conjured_discount) {
        name_text t;
        t.add_number(obj->discount);
        t.add("% off");
        // Copied out because t ends with this block while status is still read after it.
        std::memcpy(discount_text, t.text, t.length);
        discount_text[t.length] = 0;
        status = discount_text;
    }
    if (!note_length && !status) return;
    size_t limit = narrow ? narrow_inscription_limit : inscription_limit;
    name.add(" {");
    name.add_within(note, note_length, limit);
    if (note_length && status) name.add_within(", ", 2, limit);
    if (status) name.add_within(status, std::strlen(status), limit);
    name.add('}');
}

// Step 1: what naming an aware kind tells the knowledge records.
void note_kind_named(object_kind* kind, const object* obj) {
    if (!kind->aware) return;
    // Only the first naming of an aware kind can set squelch, so a player who later turns it off
    // is not overruled. That is why seen is set after this test.
    if (!kind->seen && option_on(opt_squelch_worthless) && price_object(obj) == 0) {
        kind->squelch = 1;
        player->notice_flags |= notice_squelch;
    }
    kind->seen = 1;
}

// The order of the steps is the order of the words. The function returns early for a missing kind,
// for gold and for a class without a pattern, before any record is marked as seen.
void build_name(name_text& name, const object* obj, bool with_prefix, int mode, bool narrow, bool shield_slot) {
    object_kind* kind = obj->kind ? kind_record(obj->kind) : nullptr;
    if (!kind) {
        name.add("(nothing)");
        return;
    }
    if (obj->tval == tval_gold) {
        name.add(kind_name_of(kind));
        return;
    }
    name_pattern p = choose_pattern(obj, kind, narrow);
    if (!p.pattern) {
        name.add("(nothing)");
        return;
    }
    note_kind_named(kind, obj);

    bool known = object_is_known(obj);
    bool known_artifact = obj->artifact && known;
    const char* note = get_interned_text(obj->note);
    const char* hash = std::strchr(note, '#');
    const char* custom = hash ? hash + 1 : nullptr;
    object_flag_words flags = object_flags_of(obj);

    const char* s = p.pattern;
    // The mark is dropped from the text in any case; it only decides whether "a" or "an" may be
    // used below.
    bool article_mark = *s == '&';
    if (article_mark) {
        s++;
        if (*s == ' ') s++;
    }
    if (with_prefix) {
        // The branches exclude each other: none left, a count, "The" for a single named object,
        // then an ordinary article. The narrow form leaves out only the last.
        if (obj->number == 0) {
            name.add("no more ");
        } else if (obj->number > 1) {
            name.add_number(obj->number);
            name.add(' ');
        } else if (known_artifact || p.device_artifact || custom) {
            name.add("The ");
        } else if (article_mark && !narrow) {
            // A pattern that opens with "#" really begins with its modifier, so "& # Potion~" with
            // the flavour Azure gives "an Azure Potion".
            char first = *s == '#' ? p.modifier[0] : *s;
            name.add(is_vowel_letter(first) ? "an " : "a ");
        }
    }
    constexpr uint32_t balanced = obj1_PERFECT_BALANCE | obj1_THROWING;
    // Both bits are required, so the flags are compared with the whole mask and not just tested
    // for a non-zero result.
    if ((flags.f1 & balanced) == balanced && known && !obj->artifact) name.add("Well-balanced ");

    for (; *s; s++) {
        if (*s == '#') {
            name.add(p.modifier);
        } else if (*s == '~') {
            // Zero takes the plural as well, as in "no more Potions". A known artifact keeps the
            // singular whatever its number.
            if (obj->number != 1 && !known_artifact) {
                char before = name.last();
                // The ending is judged from the text written so far: "Knife" loses "fe" and gains
                // "ves", "Torch" takes "es", and the rest take "s".
                if (before == 'e' && name.length >= 2 && name.text[name.length - 2] == 'f') {
                    name.length -= 2;  // knife, knives
                    name.add("ves");
                } else {
                    name.add(before == 's' || before == 'h' ? "es" : "s");
                }
            }
        } else {
            name.add(*s);
        }
    }
    if (p.kind_name_follows) {
        name.add(narrow ? " " : " of ");
        name.add(kind_name_of(kind));
    }
    if (known || p.device_artifact) {
        // An artifact name takes precedence over an ego name. Record 0 yields null, so an ordinary
        // object passes on to the ego test.
        if (const artifact* a = artifact_record(obj->artifact)) {
            name.add(' ');
            name.add(get_record_name(data_artifact, a->name));
        } else if (ego_record(obj->ego)) {
            // Taken from the table directly, because ego_record gives a const record and seen must
            // be written.
            ego_item& ego = ego_item_table[obj->ego];
            name.add(' ');
            name.add(get_record_name(data_ego_item, ego.name));
            ego.seen = 1;
        }
    }
    if (custom) {
        name.add(' ');
        name.add(custom);
    }

    // Modes are compared as thresholds, so each higher level keeps the additions of those below
    // it.
    if (mode >= name_mode_combat) add_combat_details(name, obj, flags, known, shield_slot);
    if (mode >= name_mode_details) add_device_details(name, obj, kind, flags, known, narrow);
    if (mode >= name_mode_full) add_inscription(name, obj, kind, note, custom, known, narrow);
    // Added in every mode, but only while squelchable objects are being displayed and therefore
    // need a mark.
    if (!option_on(opt_hide_squelchable) && object_is_squelched(obj)) name.add(" (squelch)");
}

size_t name_object(char* buffer, const object* obj, bool with_prefix, int mode, bool shield_slot) {
    // The narrow form needs both the mode and a small screen; if asked for without one, it becomes
    // the full name.
    bool narrow = mode == name_mode_narrow && small_screen_flag;
    if (mode == name_mode_narrow && !narrow) mode = name_mode_full;
    name_text name;
    build_name(name, obj, with_prefix, mode, narrow, shield_slot);
    // The buffer must have room for the limit in force plus the closing zero, as no size is passed
    // in.
    size_t length = std::min(name.length, narrow ? narrow_name_limit : object_name_limit);
    std::memcpy(buffer, name.text, length);
    buffer[length] = 0;
    return length;
}

// Compares addresses, so a copy of the worn shield does not count as being in the slot.
bool in_shield_slot(const object* obj) { return inventory && obj == &inventory[slot_shield]; }

// Writes into a caller's buffer of a given size, at most size - 1 characters.
struct bounded_text {
    char* buffer;
    size_t size;
    size_t length = 0;
    bounded_text(char* b, size_t s) : buffer(b), size(s) {
        if (size) buffer[0] = 0;
    }
    void add(char c) {
        // Written as length + 1 so that a size of 0 admits nothing; size - 1 would wrap round. The
        // text is closed after each character, so it is valid at any point.
        if (length + 1 < size) {
            buffer[length++] = c;
            buffer[length] = 0;
        }
    }
    void add(const char* s) {
        for (; *s; s++) add(*s);
    }
};

// The kind's name without leading blanks and "&"; not empty when the kind has a name.
const char* strip_article(const char* s) {
    while (*s == ' ' || *s == '&') s++;
    return s;
}

}  // namespace

size_t describe_object(char* buffer, const object* obj, bool with_prefix, int mode) {
    return name_object(buffer, obj, with_prefix, mode, in_shield_slot(obj));
}

size_t describe_object_known(char* buffer, const object* obj, bool with_prefix, int mode) {
    // The known bit is set on a copy, leaving the real object untouched. The shield test below
    // still uses the original's address, since the copy lies outside the inventory.
    object copy = *obj;
    copy.ident |= ident_known;
    return name_object(buffer, &copy, with_prefix, mode, in_shield_slot(obj));
}

size_t describe_object_aware(char* buffer, const object* obj, bool with_prefix, int mode) {
    object_kind* kind = obj->kind ? kind_record(obj->kind) : nullptr;
    if (!kind) return describe_object(buffer, obj, with_prefix, mode);
    // The naming code reads awareness and flavour from the shared kind record, so they are changed
    // for the call and put back afterwards. An early return added in between would leave the kind
    // altered. Marks such as seen, set during the call, are not undone.
    uint8_t aware = kind->aware;
    uint16_t flavour = kind->flavor_index;
    kind->aware = 1;
    kind->flavor_index = 0;
    size_t length = describe_object_known(buffer, obj, with_prefix, mode);
    kind->aware = aware;
    kind->flavor_index = flavour;
    return length;
}

// Gives a bare name without article or plural mark. An unaware flavoured kind yields only its
// flavour text unless ignore_flavour is set, and an invalid kind leaves an empty string if size is
// above 0.
void kind_base_name(char* buffer, size_t size, int k, bool ignore_flavour) {
    bounded_text out(buffer, size);
    const object_kind* kind = kind_record(k);
    if (!kind) return;
    const flavor* flav = kind_flavour(kind);
    if (!ignore_flavour && !kind->aware && flav) {
        out.add(flavour_text_of(flav));
        return;
    }
    for (const char* s = strip_article(kind_name_of(kind)); *s; s++)
        if (*s != '~') out.add(*s);
}

void kind_name_for_menu(char* buffer, size_t size, int k, bool ignore_flavour) {
    bounded_text out(buffer, size);
    const object_kind* kind = kind_record(k);
    if (!kind) return;
    bool mushroom = is_mushroom(kind->tval, kind->sval);
    const flavor* flav = kind_flavour(kind);
    if (!ignore_flavour && !kind->aware && flav) {
        // A scroll whose sub-kind has no title falls back to its flavour text.
        const char* title = kind->tval == tval_scroll ? scroll_title_of(kind->sval) : nullptr;
        if (title) {
            out.add('"');
            out.add(title);
            out.add('"');
        } else {
            out.add(flavour_text_of(flav));
            if (mushroom) out.add(" Mushroom");
        }
        return;
    }
    if (mushroom) out.add("Mushroom of ");
    for (const char* s = strip_article(kind_name_of(kind)); *s; s++) {
        if (*s == '~') continue;
        // "|Knife|Knives| of Wood" comes out as "Knife of Wood": the first form is copied, the
        // second stepped over, and the outer loop then moves past the last bar.
        if (*s != '|') {
            out.add(*s);
            continue;
        }
        // |first|second|: the first is kept, the second skipped; a missing bar ends the name.
        for (s++; *s && *s != '|'; s++) out.add(*s);
        if (!*s) return;
        for (s++; *s && *s != '|'; s++) {
        }
        // Without this return the outer loop's increment would step over the terminating zero and
        // read past the end.
        if (!*s) return;
    }
}

int object_display_colour(const object* obj) {
    const p_magic* magic = player_magic_record;
    if (magic && magic->book_tval && obj->tval == magic->book_tval) {
        // A book beyond the list's ranges holds none of the realm's spells either.
        int first = obj->sval + 1;
        // The entries at sval + 1 and sval + 2 bound the book's spells, so equal values mean it
        // has none for this player. The bound is tested first to keep both reads inside
        // book_starts.
        if (first + 1 >= magic_book_max || magic->book_starts[first] == magic->book_starts[first + 1])
            return colour_slate;
    }
    // The mask keeps the index within 0 to 127 whatever the class number.
    return object_class_colours[obj->tval & 0x7F];
}

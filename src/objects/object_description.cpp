/*
 * Builds the description paragraph in a caller's buffer, and writes the damage paragraphs through
 * emit_text. A description is either an artifact's own text or a class sentence expanded character
 * by character around the kind text, with the flavour word and device note filled in. For damage,
 * a totals function works out a scaled 64-bit figure from the object and the current player
 * fields, and one shared printer scales it down. The melee paragraph changes the weapon slot and
 * the player's bonuses for a while, so its totals must be taken before these are put back.
 */
#include "objects/object_description.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>

#include "data/record_cache.h"
#include "effects/bonuses.h"
#include "foundation/colour.h"
#include "game/deadliness.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "objects/artifact_names.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"

namespace {

// The description buffer, filled up to its size less the terminator.
struct bounded_text {
    char* out;
    size_t size;
    size_t length = 0;

    void put(char c) {
        // One byte stays free for the terminator: with size 8, seven characters are kept and later
        // ones are dropped silently. With size 0 nothing is stored.
        if (length + 1 < size) out[length++] = c;
    }
    void put(const char* text) {
        for (; text && *text; text++) put(*text);
    }
    void finish() {
        if (size) out[length] = 0;
    }
};

// %s marks the place of the kind text, # the flavour word and a leading "& " an article chosen
// later. The plain sentences carry a fixed article.
struct flavour_sentence {
    uint8_t tval;
    const char* with_flavour;
    const char* without_flavour;
};

const flavour_sentence flavour_sentences[] = {
    {tval_amulet, "& # amulet %s", "An amulet %s"},
    {tval_ring, "& # ring %s", "A ring %s"},
    {tval_staff, "& # staff %s", "A staff %s"},
    {tval_wand, "& # wand %s", "A wand %s"},
    {tval_rod, "& # rod %s", "A rod %s"},
    {tval_scroll, "A parchment scroll %s It is titled \"#\".", "A parchment scroll %s"},
    {tval_potion, "& # potion %s", "A potion %s"},
};

const char* sentence_for(int tval, bool without_flavour) {
    for (const flavour_sentence& s : flavour_sentences)
        if (s.tval == tval) return without_flavour ? s.without_flavour : s.with_flavour;
    return "%s";
}

bool is_vowel(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'a': case 'e': case 'i': case 'o': case 'u': return true;
        default: return false;
    }
}

// One character of the sentence or of the kind text: the modifier and note marks expand.
void copy_description_char(bounded_text& out, char c, const char* modifier, const char* note) {
    // Inserted text is written directly, so a # or ~ inside it is not expanded again. Without a
    // note, ~ vanishes together with its space.
    if (c == '#') {
        for (const char* m = modifier; m && *m; m++)
            out.put(static_cast<char>(std::tolower(static_cast<unsigned char>(*m))));
    } else if (c == '~') {
        if (note && *note) {
            out.put(' ');
            out.put(note);
        }
    } else {
        out.put(c);
    }
}

struct extra_note {
    uint8_t tval, sval;
    const char* text;
};

// Keyed by raw class and sub-kind numbers: 38 is dragon armour, 45 rings, 55 staffs, 65 wands and
// 66 rods.
const extra_note extra_notes[] = {
    {38, 1, "(It can breathe acid for 150 damage)"},
    {38, 2, "(It can breathe lightning for 130 damage)"},
    {38, 3, "(It can breathe frost for 140 damage)"},
    {38, 4, "(It can breathe fire for 160 damage)"},
    {38, 5, "(It can breathe poison for 150 damage)"},
    {38, 6, "(It can breathe any of various elements for 190 damage)"},
    {38, 10, "(It can breathe light or darkness for 160 damage)"},
    {38, 12, "(It can breathe sound or shards for 190 damage)"},
    {38, 14, "(It can breathe confusion for 130 damage)"},
    {38, 16, "(It can breathe sound for 130 damage)"},
    {38, 18, "(It can breathe chaos or disenchantment for 180 damage)"},
    {38, 20, "(It can breathe sound, shards, chaos, or disenchantment for 210 damage)"},
    {38, 30, "(It can breathe just about anything for 240 damage)"},
    {45, 15, "(damage: 45 - 120)"},
    {45, 17, "(damage: 45 - 120)"},
    {45, 18, "(damage: 45 - 120)"},
    {45, 19, "(damage: 45 - 120)"},
    {55, 7, "(damage: 12 - 60+)"},
    {55, 16, "(heal: 10 - 30)"},
    {55, 18, "(heal: 300)"},
    {55, 24, "(damage: 55)"},
    {55, 25, "(damage: 90)"},
    {55, 26, "(damage: 110)"},
    {55, 31, "(damage: 110 - 180)"},
    {55, 32, "(damage: 90 - 150)"},
    {55, 40, "(damage: 30 - 90+)"},
    {55, 41, "(damage: 100 - 200)"},
    {65, 3, "(distance: 55-80)"},
    {65, 4, "(chance: 95%)"},
    {65, 7, "(damage: 4 - 20)"},
    {65, 12, "(damage: 45 - 90)"},
    {65, 14, "(damage: 12)"},
    {65, 15, "(damage: 2 - 12)"},
    {65, 16, "(damage: 5 - 70)"},
    {65, 17, "(damage: 3 - 42)"},
    {65, 18, "(damage: 6 - 84)"},
    {65, 19, "(damage: 4 - 56)"},
    {65, 20, "(damage: 55 - 80)"},
    {65, 21, "(damage: 35 - 60)"},
    {65, 22, "(damage: 60 - 85)"},
    {65, 23, "(damage: 45 - 70)"},
    {65, 25, "(damage: 90 - 265)"},
    {65, 26, "(damage: 145)"},
    {65, 27, "(damage: 145)"},
    {65, 28, "(damage: 160 - 190)"},
    {65, 29, "(damage: 10 - 208)"},
    {65, 30, "(damage: 23 - 124)"},
    {65, 31, "(damage: 4 - 49)"},
    {65, 41, "(damage ~55 - 280.  hurt 30.)"},
    {65, 43, "(various chaotic effects)"},
    {65, 44, "((damage: 3 * plev + d80)"},
    {66, 9, "(Heal: 500)"},
    {66, 13, "(distance: 45-60+)"},
    {66, 14, "(chance: 95%)"},
    {66, 15, "(damage: 4 - 20)"},
    {66, 18, "(damage: 45 - 107)"},
    {66, 20, "(damage: 6 - 77)"},
    {66, 21, "(damage: 4 - 49)"},
    {66, 22, "(damage: 7 - 91)"},
    {66, 23, "(damage: 5 - 63)"},
    {66, 24, "(damage: 55 - 92)"},
    {66, 25, "(damage: 35 - 72)"},
    {66, 26, "(damage: 60 - 97)"},
    {66, 27, "(damage: 45 - 82)"},
    {66, 28, "(damage: 18 - 238)"},
    {66, 29, "(damage: 21 - 259)"},
    {66, 30, "(damage: 24 - 280)"},
    {66, 31, "(damage: 27 - 301)"},
};

// Sub-kinds with a note stop below this.
constexpr int extra_note_svals = 50;

}  // namespace

const char* describe_object_extra(const object* obj) {
    // Sub-kinds from 50 up skip the search, so a table entry with such a number would not be found
    // unless extra_note_svals is raised too.
    if (!obj || obj->sval >= extra_note_svals) return "";
    for (const extra_note& n : extra_notes)
        if (n.tval == obj->tval && n.sval == obj->sval) return n.text;
    return "";
}

void describe_object_text(char* buffer, size_t size, const object* obj, bool without_flavour) {
    bounded_text out{buffer, size};
    if (!buffer || !size) return;
    if (!obj) {
        out.finish();
        return;
    }
    const bool known = object_is_known(obj);
    const artifact* art = artifact_record(obj->artifact);
    // A known artifact below first_invented_artifact has its own text, copied without mark
    // expansion, note or ego text. Others go on to the kind text.
    if (art && obj->artifact < first_invented_artifact && known) {
        out.put(get_record_text(data_artifact, art->text));
        out.finish();
        return;
    }
    const object_kind* kind = kind_record(obj->kind);
    const char* kind_text = kind ? get_record_text(data_object, kind->text) : "";
    // A missing kind gives an empty text as well, so this return also ensures that kind is not
    // null where fully_identified is read below.
    if (!*kind_text) {
        out.finish();
        return;
    }
    const char* modifier = object_info_kind_text(obj->tval, obj->sval);
    const bool show_note = (obj->ident & ident_fully_known) || kind->fully_identified;
    const char* note = show_note ? describe_object_extra(obj) : "";

    // A leading "& " of the sentence, or of a kind text the sentence starts with, takes the
    // article the modifier asks for.
    const char* sentence = sentence_for(obj->tval, without_flavour);
    const bool text_first = sentence[0] == '%' && sentence[1] == 's';
    const char* lead = text_first ? kind_text : sentence;
    // The article depends on the flavour word, so it is chosen here: "azure" turns "& # potion %s"
    // into "An azure potion ...", "red" into "A red potion ...". The mark is then skipped in
    // whichever text held it. Without a modifier the article is "A".
    if (lead[0] == '&' && lead[1] == ' ') {
        out.put(modifier && is_vowel(modifier[0]) ? "An " : "A ");
        if (text_first) kind_text += 2;
        else sentence += 2;
    }
    // The kind text goes through the same mark expansion as the sentence. No sentence in the table
    // holds a ~, so the note appears only where the kind text has one.
    for (const char* s = sentence; *s; s++) {
        if (s[0] == '%' && s[1] == 's') {
            for (const char* k = kind_text; *k; k++) copy_description_char(out, *k, modifier, note);
            s++;
        } else {
            copy_description_char(out, *s, modifier, note);
        }
    }
    const ego_item* ego = ego_record(obj->ego);
    if (ego && known) {
        out.put('\n');
        out.put(small_screen_flag ? "                    ---" : "                                   ---");
        out.put('\n');
        out.put(get_record_text(data_ego_item, ego->text));
    }
    out.finish();
}

// Damage text.

namespace {

constexpr uint8_t ego_fire_strike = 77;

// Multipliers are in tenths: 17 means 1.7 times the dice. The second one is for objects with
// obj1_THROWING. Entries are printed in table order.
struct damage_entry {
    uint32_t flag;
    const char* label;
    uint8_t multiplier, throwing_multiplier;
};

const damage_entry damage_entries[] = {
    {obj1_SLAY_ANIMAL, "animals", 17, 20},
    {obj1_SLAY_EVIL, "evil creatures", 15, 17},
    {obj1_SLAY_ORC, "orcs", 20, 25},
    {obj1_SLAY_TROLL, "trolls", 20, 25},
    {obj1_SLAY_GIANT, "giants", 20, 25},
    {obj1_SLAY_DRAGON, "dragons", 20, 25},
    {obj1_SLAY_UNDEAD, "undead", 20, 25},
    {obj1_SLAY_DEMON, "demons", 20, 25},
    {obj1_BRAND_FIRE, "non fire resistant creatures", 17, 17},
    {obj1_BRAND_COLD, "non cold resistant creatures", 17, 17},
    {obj1_BRAND_ELEC, "non lightning resistant creatures", 17, 17},
    {obj1_BRAND_ACID, "non acid resistant creatures", 17, 17},
    {obj1_BRAND_POIS, "non poison resistant creatures", 17, 17},
};

// The factor a deadliness stands for, 100 plus or minus its percent (0 at 100 or more).
int64_t deadliness_factor(int t) {
    // The clamp keeps the table index within the limit on both sides. A table value of 30 gives
    // the factor 130 for a positive deadliness and 70 for a negative one.
    if (t > deadliness_limit) t = deadliness_limit;
    if (t < -deadliness_limit) t = -deadliness_limit;
    if (t >= 0) return 100 + deadliness_percent_table[t];
    const int percent = deadliness_percent_table[-t];
    return percent >= 100 ? 0 : 100 - percent;
}

const object* known_bow() {
    // The inventory must exist before this is called. An empty slot or an unknown bow gives null,
    // which keeps its bonuses out of the figures.
    const object* bow = &inventory[slot_bow];
    return bow->kind && object_is_known(bow) ? bow : nullptr;
}

bool is_thrown(const object* obj) { return obj->tval > tval_bolt; }

// Slays and brands show for a known object that is no artifact or is fully known.
bool lists_slays(const object* obj) {
    return object_is_known(obj) && (!obj->artifact || (obj->ident & ident_fully_known));
}

void emit_damage_value(int64_t total, int multiplier, const char* label, bool& first) {
    if (!first) emit_text(", ");
    first = false;
    char value[32];
    // The total carries a scale of 100000, and a multiplier above 10 adds its excess as flat
    // points: a total of 1530000 at multiplier 17 shows as 15 + 7 = 22. Such an entry therefore
    // gets a number however small its total is.
    if (total > 50000 || multiplier > 10) {
        const int64_t shown = total / 100000 + (multiplier > 10 ? multiplier - 10 : 0);
        std::snprintf(value, sizeof value, "%" PRId64, shown);
        emit_coloured_text(colour_light_green, value);
    } else {
        emit_coloured_text(colour_light_red, "0");
    }
    char against[96];
    std::snprintf(against, sizeof against, " against %s", label);
    emit_text(against);
}

// The slay and brand entries the object has, then the last one for everything else.
void emit_damage_entries(const object* obj, bool melee, bool balanced) {
    // Besides placing the commas, first records whether a slay or brand was printed, so the
    // closing entry reads "all monsters" without a list and "other monsters" after one.
    bool first = true;
    if (lists_slays(obj)) {
        // These are the real flags, not the known ones, so the lists_slays test must come first to
        // keep hidden powers out of the text.
        const uint32_t f1 = object_flags_of(obj).f1;
        const bool throwing = f1 & obj1_THROWING;
        for (const damage_entry& e : damage_entries) {
            if (!(f1 & e.flag)) continue;
            int m = throwing ? e.throwing_multiplier : e.multiplier;
            // In melee this ego type's fire brand counts as 3.0 times, whichever table column was
            // chosen.
            if (melee && e.flag == obj1_BRAND_FIRE && obj->ego == ego_fire_strike) m = 30;
            if (melee) describe_damage_vs(obj, m, e.label, first);
            else describe_missile_damage_vs(obj, m, e.label, first, balanced);
        }
    }
    const char* label = first ? "all monsters" : "other monsters";
    if (melee) describe_damage_vs(obj, 10, label, first);
    else describe_missile_damage_vs(obj, 10, label, first, balanced);
}

}  // namespace

int64_t melee_damage_total(const object* obj, int multiplier) {
    const bool known = object_is_known(obj);
    // Half of ds + 1 is the average of one die, kept in tenths: ds 8 gives 45. With the multiplier
    // in tenths, the deadliness factor in hundredths and the dice in tenths, the scale becomes 10
    // * 10 * 100 * 10 = 100000.
    int64_t d = (obj->ds + 1) * 10 / 2;
    d *= multiplier;
    const int t = player->shown_to_dam + (known ? obj->to_d : 0);
    d *= deadliness_factor(t);
    const int64_t skill = player->melee_skill + player->shown_to_hit + (known ? obj->to_h : 0);
    // Skill acts as extra dice in tenths: skill 100 adds 14, or 1.4 dice. Without skill, 2d8 at
    // multiplier 10 and factor 100 totals 45 * 10 * 100 * 20 = 900000, shown as 9.
    const int64_t s = skill * 143 / 1000 + obj->dd * 10;
    return d * s;
}

int64_t missile_damage_total(const object* obj, int multiplier, bool balanced) {
    const bool known = object_is_known(obj);
    const bool thrown = is_thrown(obj);
    const object* bow = known_bow();
    int64_t d = (obj->ds + 1) * 10 / 2;
    if (!thrown) d *= player->launcher_multiplier;
    d *= multiplier;
    const int t = player->shown_to_dam + (known ? obj->to_d : 0) + (bow ? bow->to_d : 0);
    d *= deadliness_factor(t);
    int64_t skill = player->missile_skill + player->shown_to_hit + (known ? obj->to_h : 0);
    if (!thrown && bow) skill += bow->to_h;
    // Perfect balance doubles the dice of a thrown object before the skill part is added, so that
    // part is not doubled.
    const int dice = obj->dd * (balanced && thrown ? 2 : 1);
    int64_t s = skill * 63 / 1800 + dice * 10;
    // Integer division makes the throwing factor rise in steps: 2 below level 12, 3 from level 12,
    // 4 from level 24.
    if (thrown) s *= player->character_level / 12 + 2;
    return d * s;
}

void describe_damage_vs(const object* obj, int multiplier, const char* label, bool& first) {
    emit_damage_value(melee_damage_total(obj, multiplier), multiplier, label, first);
}

void describe_missile_damage_vs(const object* obj, int multiplier, const char* label, bool& first,
                                bool balanced) {
    emit_damage_value(missile_damage_total(obj, multiplier, balanced), multiplier, label, first);
}

void describe_melee_damage(const object* obj) {
    if (!obj || !inventory) return;
    // The slot is saved by value, so obj may point at the weapon slot itself. After the recompute,
    // the blows and shown bonuses are those of a player wielding obj, and the totals below read
    // them.
    object held = inventory[slot_weapon];
    inventory[slot_weapon] = *obj;
    compute_player_bonuses(true);

    emit_text("\nWielding it you would have ");
    char number[32];
    std::snprintf(number, sizeof number, "%d ", player->blows_per_turn);
    emit_coloured_text(colour_light_green, number);
    emit_text(player->blows_per_turn == 1 ? "blow and do an average damage per blow of "
                                          : "blows and do an average damage per blow of ");
    emit_damage_entries(obj, true, false);
    emit_text(".  Your + to Skill would be ");
    const int skill = player->shown_to_hit + (object_is_known(obj) ? obj->to_h : 0);
    std::snprintf(number, sizeof number, "%d", skill);
    emit_coloured_text(colour_light_green, number);
    emit_text(". ");

    // Both steps are needed: the slot gets its object back, then the second pass brings the
    // player's derived fields in line. A return added before this point would leave the trial
    // weapon in place.
    inventory[slot_weapon] = held;
    compute_player_bonuses(true);
}

void describe_missile_damage(const object* obj) {
    if (!obj || !inventory) return;
    const bool balanced = lists_slays(obj) && (object_flags_of(obj).f1 & obj1_PERFECT_BALANCE);
    if (is_thrown(obj)) {
        // No trial in a slot happens here; the player's current fields are used. Ammunition of a
        // class other than launcher_ammo_tval ends the paragraph without figures.
        emit_text("\nThrowing it you would do an average damage of ");
    } else if (obj->tval != player->launcher_ammo_tval) {
        emit_text("\nYou cannot use this missile with your current launcher. ");
        return;
    } else {
        emit_text("\nUsing it with your current launcher you would do an average damage per shot of ");
    }
    emit_damage_entries(obj, false, balanced);
    emit_text(". ");
}

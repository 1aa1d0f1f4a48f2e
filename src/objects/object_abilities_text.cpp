// The abilities paragraphs and the activation texts of the object information screen.
#include <cstdio>

#include "foundation/colour.h"
#include "interface/screen_text.h"
#include "objects/object_core.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"

namespace {

// One activation number and the phrase shown for it. The number is a byte, so a row can't describe
// an activation above 255.
struct activation_row {
    uint8_t number;
    const char* text;
};

// Searched from the top by activation_text, so rows needn't be in order and gaps are allowed; were
// a number repeated, the first row would win. Each phrase follows "Activation: " and gets its
// newline from describe_activation, so it carries neither a capital for the sentence nor a closing
// stop.
const activation_row activation_rows[] = {
    {1, "illumination (2d15 damage) every 10+d10 turns"},
    {2, "magic mapping every 40+d40 turns"},
    {3, "clairvoyance every 120+d120 turns"},
    {4, "protection from evil every 225+d225 turns"},
    {5, "dispel evil (x4) every 300+d300 turns"},
    {7, "frighten monsters every 40+d40 turns"},
    {8, "dispel small life (damage 8) every 55+d55 turns"},
    {10, "haste self (75+d75 turns) every 150+d150 turns"},
    {11, "large fire ball (225) every 275+d275 turns"},
    {12, "large frost ball (250) every 325+d325 turns"},
    {13, "large lightning ball (275) every 375+d375 turns"},
    {14, "bizarre things every 450+d450 turns"},
    {15, "perilous identify every turn"},
    {22, "Assume Dragonform; Activation in Dragonform: star ball (150) every 1000 turns"},
    {23, "Assume Dragonform; Activation in Dragonform: heroism, bless, and resistance every 400 turns"},
    {24, "heal (1000) every 888 turns"},
    {25, "phase door every 2 turns"},
    {26, "genocide every 500 turns"},
    {27, "door destruction every turn"},
    {28, "protection from evil every 200 + d200 turns"},
    {32, "protection from the elements every 160 turns"},
    {33, "curing every 100 turns"},
    {34, "blinding light (75) every 250 turns"},
    {37, "detection every 55+d55 turns"},
    {38, "heal (500) every 500 turns"},
    {41, "resistance (20+d20 turns) every 200 turns"},
    {42, "Sleep II every 55 turns"},
    {43, "recharge magical device every 90 turns"},
    {44, "teleport (100) every 45 turns"},
    {45, "restore life levels every 450 turns"},
    {52, "magic missile (2d6) every turn"},
    {53, "mana bolt (9d8) every 7+d7 turns"},
    {54, "add cold damage to your melee attacks (50 turns) every 100+d50 turns"},
    {55, "add lightning damage to your melee attacks (40 turns) every 100+d50 turns"},
    {56, "add acid damage to your melee attacks (30 turns) every 100+d50 turns"},
    {57, "instant tunnelling every 3+d3 turns"},
    {61, "haste self (20+d20 turns) every 200 turns"},
    {62, "remove fear and cure poison every 5 turns"},
    {63, "magic mapping every 35+d35 turns"},
    {66, "fire bolt (6d8) every 7+d7 turns"},
    {67, "frost bolt (5d8) every 6+d6 turns"},
    {68, "lightning bolt (4d8) every 5+d5 turns"},
    {69, "stinking cloud (12) every 4+d4 turns"},
    {70, "frost ball (3 * level / 2) every 5+d5 turns"},
    {71, "frost bolt (12d8) every 300 turns"},
    {72, "frost cone (250) every 200 turns"},
    {73, "fire ball (150) every 200 turns"},
    {78, "drain life (120) every 400 turns"},
    {79, "frost ball (100) every 500 turns"},
    {80, "stone to mud every 5 turns"},
    {81, "mass genocide every 1000 turns"},
    {82, "cure wounds (4d12) every 3+d3 turns"},
    {83, "teleport away every 75 turns (distance: 45-60+)"},
    {84, "word of recall every 200 turns"},
    {89, "confuse monster every 15 turns"},
    {90, "large fire ball (125) every 150 turns"},
    {91, "haste self (20+d20 turns) every 100+d100 turns"},
    {92, "identify every 10 turns"},
    {93, "probing every 20 turns"},
    {94, "drain life (90) every 70 turns"},
    {99, "a deadly shot every 200+d200 turns"},
    {100, "fire branding of bolts every 999 turns"},
    {101, "elemental branding of shots every 1500 turns"},
    {135, "fire bolt (3 + level / 8)d8 every 7+d7 turns"},
    {136, "sphere of fire (90) every 250 turns"},
    {137, "fire storm (150) every 600 turns"},
    {138, "frost bolt (3 + level / 8)d8 every 7+d7 turns"},
    {139, "sphere of frost (90) every 250 turns"},
    {140, "frost storm (150) every 600 turns"},
    {141, "acid bolt (3 + level / 8)d8 every 7+d7 turns"},
    {142, "sphere of acid (90) every 300 turns"},
    {143, "acid storm (160) every 800 turns"},
    {144, "electricity bolt (3 + level / 8)d8 every 7+d7 turns"},
    {145, "ball lightning (100) every 300 turns"},
    {146, "lightning strike (130+25) every 800 turns"},
    {147, "poison dart (3 + level / 10)d8 every 22+d22 turns"},
    {148, "poison cloud (110) every 300 turns"},
    {149, "blinding ball of light (50+10) every 250 turns"},
    {150, "dispel light-hating (175) every 600 turns"},
    {151, "dispel undead (100) every 300 turns"},
    {152, "dispel evil (100) every 400 turns"},
    {153, "dispel an undead (level / 4)d33 every 200 turns"},
    {154, "dispel a demon (level / 4)d33 every 200 turns"},
    {155, "dispel a dragon (level / 4)d33 every 200 turns"},
    {156, "holy orb (60) every 175 turns"},
    {157, "blessing (24+d24) every 200 turns"},
    {158, "frighten adversaries every 120+d120 turns"},
    {159, "heal (5d20) every 85 turns"},
    {160, "heal (7d40) every 225 turns"},
    {161, "heal (10d60) every 500 turns"},
    {162, "cure ailments every 500 turns"},
    {163, "protection from evil (24+d24) every 250 turns"},
    {164, "chaos ball (d300) every 600 turns"},
    {165, "shard or sound ball (150) every 600 turns"},
    {166, "nether orb (100) every 400 turns"},
    {167, "ray of light (4d5) every 6+d6 turns"},
    {168, "starlight (4d5) every 8+d8 turns"},
    {169, "earthquake (radius 10) every 40+d40 turns"},
    {170, "identify every 30 turns"},
    {171, "haste self (20+d20) every 120+d120 turns"},
    {172, "teleport away every 110 turns (distance: 45-60+)"},
    {173, "heroism every 200 turns"},
    {174, "storm dance every 300 turns"},
    {175, "resistance to the elements every 400 turns"},
    {176, "resistance every 400 turns"},
    {177, "teleport self (30) every 10+d10 turns"},
    {178, "major displacement (200) every 80 turns"},
    {179, "recall every 350 turns"},
    {180, "restore level every 800 turns"},
    {181, "restore stats every 800 turns"},
    {182, "magic shield every 400 turns"},
    {183, "brand missiles every 1750 turns"},
    {184, "an especially deadly shot every 200+d200 turns"},
    {185, "detect monsters every 4+d4 turns"},
    {186, "detect evil every 4+d4 turns"},
    {187, "detection every 30+d30 turns"},
    {188, "sense surroundings every 30+d30 turns"},
    {189, "detect traps, doors, and stairs every 10+d10 turns"},
    {190, "strong confuse monster every 250 turns"},
    {191, "strong sleep monster every 250 turns"},
    {192, "strong frighten monster every 250 turns"},
    {193, "strong slow monster every 250 turns"},
    {194, "banish evil every 400 turns"},
    {195, "disarming every 7+d7 turns"},
    {196, "confuse monsters every 300 turns"},
    {197, "sleep monsters every 300 turns"},
    {198, "frighten monsters every 300 turns"},
    {199, "slow monsters every 300 turns"},
    {200, "assume dragon form; Activation in dragon form: breathe lightning (130) every 350+d350 turns"},
    {201, "assume dragon form; Activation in dragon form: breathe frost (140) every 350+d350 turns"},
    {202, "assume dragon form; Activation in dragon form: breathe acid (150) every 350+d350 turns"},
    {203, "assume dragon form; Activation in dragon form: breathe poison gas (150) every 350+d350 turns"},
    {204, "assume dragon form; Activation in dragon form: breathe fire (160) every 350+d350 turns"},
    {205, "assume dragon form; Activation in dragon form: breathe an element or poison (190) every 350+d350 turns"},
    {206, "assume dragon form; Activation in dragon form: breathe confusion (130) every 300+d300 turns"},
    {207, "assume dragon form; Activation in dragon form: breathe sound (130) every 300+d300 turns"},
    {208, "assume dragon form; Activation in dragon form: breathe chaos/disenchant (180) every 300+d300 turns"},
    {209, "assume dragon form; Activation in dragon form: breathe sound/shards (190) every 300+d300 turns"},
    {210, "assume dragon form; Activation in dragon form: breathe balance (210) every 300+d300 turns"},
    {211, "assume dragon form; Activation in dragon form: breathe light/darkness (160) every 300+d300 turns"},
    {212, "assume dragon form; Activation in dragon form: breathe the elements (240) every 300+d300 turns"},
    {220, "cast a acid ball(80) and oppose acid every 50+d100 turns"},
    {221, "cast a electricity ball(80) and oppose electricity every 50+d100 turns"},
    {222, "cast a fire ball(80) and oppose fire every 50+d100 turns"},
    {223, "cast a cold ball(80) and oppose cold every 50+d100 turns"},
    {224, "teleport(40) every 40+d40 turns"},
    {225, "become lion every 40+d40 turns"},
    {245, "lash out at at range 2 for base weapon damage (unless target resists fire)"},
};

// The light source every artifact lamp but this kind gives forever.
constexpr int kind_plain_artifact_lamp = 477;

// One candidate phrase of a sentence. The describers fill a fixed array with every candidate and
// let the flag bits decide presence, so the order of the array is the order on screen. The text
// begins with its own space, because emit_list puts none between words; text may be null when
// present is false.
struct list_item {
    bool present;
    const char* text;
    uint8_t colour;
};

// Taking the array by reference keeps its length in N, so a list can grow without a separate count
// to update. A plain pointer would not compile here.
template <size_t N>
int count_present(const list_item (&items)[N]) {
    int n = 0;
    // A bool adds as 0 or 1, so the sum is the number of phrases that will be written.
    for (const list_item& item : items) n += item.present;
    return n;
}

// The items present, in order: "," before each after the first when more than two, and the
// conjunction before the last when more than one.
template <size_t N>
void emit_list(const list_item (&items)[N], const char* conjunction = " and") {
    // The total has to be known before anything is written, since the separators depend on it.
    // With acid, fire and frost present n is 3, and the output is " acid, fire, and frost"; with
    // two it is " acid and fire"; with one, just " acid".
    const int n = count_present(items);
    int i = 0;
    for (const list_item& item : items) {
        // Absent items are passed over before i moves or the text is read, so i counts written
        // phrases only and a null text is never used.
        if (!item.present) continue;
        i++;
        // For the last of three or more both tests hold, which gives the comma before the
        // conjunction. Separators go out uncoloured; only the phrase itself takes the item's
        // colour.
        if (n > 2 && i > 1) emit_text(",");
        if (n > 1 && i == n) emit_text(conjunction);
        emit_coloured_text(item.colour, item.text);
    }
}

// Callers ask this before writing the opening words, so that an empty list leaves no half sentence
// such as "It slays.".
template <size_t N>
bool any_present(const list_item (&items)[N]) {
    return count_present(items) > 0;
}

// The format must hold exactly one int conversion. Sixteen bytes fit a leading space, a sign, ten
// digits and the terminator; a longer format would be cut short.
void emit_number(uint8_t colour, const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    emit_coloured_text(colour, text);
}

// Writes nothing for an object without an activation. Otherwise the text takes a line of its own,
// ahead of the running paragraph that the later describers build.
void describe_activation(const object* obj) {
    const char* text = describe_object_activation(obj);
    if (!text) return;
    // The prefix, newline and terminator take 14 bytes, leaving 146 for the phrase. A longer table
    // entry would be truncated and lose its newline, so the next sentence would run on from it.
    char line[160];
    std::snprintf(line, sizeof line, "Activation: %s\n", text);
    emit_coloured_text(colour_yellow, line);
}

// Chooses by artifact first and by sval second. Sentences end in two spaces and no newline, so
// that the next describer can continue the same paragraph.
void describe_light(const object* obj) {
    if (obj->tval != tval_light) return;
    // An artifact light other than the plain kind gets the radius 3 text whatever its sval. An
    // artifact of the plain kind falls through and is described by sval like an ordinary light; an
    // sval above 1 then writes nothing.
    if (obj->artifact && obj->kind != kind_plain_artifact_lamp)
        emit_text("It provides light (radius 3) forever.  ");
    else if (obj->sval == 1)
        emit_text("It provides light (radius 2) when fueled.  ");
    else if (obj->sval == 0)
        emit_text("It provides light (radius 1) when fueled.  ");
}

// Describes the stat flags with one shared amount p, since an object has a single pval for all of
// them. With p = 2 and the strength and constitution flags it writes "It increases your strength
// and constitution by 2.".
void describe_stats(uint32_t f1, int p) {
    // Zero is turned away below before anything is written, so in the text p < 1 means a negative
    // pval: orange and "decreases".
    const uint8_t colour = p < 1 ? colour_orange : colour_light_green;
    const list_item stats[] = {
        {(f1 & obj1_STR) != 0, " strength", colour},      {(f1 & obj1_INT) != 0, " intelligence", colour},
        {(f1 & obj1_WIS) != 0, " wisdom", colour},        {(f1 & obj1_DEX) != 0, " dexterity", colour},
        {(f1 & obj1_CON) != 0, " constitution", colour},  {(f1 & obj1_CHR) != 0, " charisma", colour},
    };
    // A stat flag with a pval of 0 changes nothing, so it gets no sentence.
    if (!p || !any_present(stats)) return;
    // The mask must match in full, not just overlap, for the short wording; with five of the six
    // stats the list is used. The wordings differ in their trailing space because list items bring
    // their own.
    if ((f1 & obj1_pval_stats) == obj1_pval_stats) {
        emit_text(p < 1 ? "It decreases " : "It increases ");
        emit_coloured_text(colour, "all your stats");
    } else {
        emit_text(p < 1 ? "It decreases your" : "It increases your");
        emit_list(stats);
    }
    emit_text(" by ");
    emit_number(colour, "%d", p);
    emit_text(".  ");
}

// Sustains depend on the flags alone, so no pval is passed and the sentence has no amount.
void describe_sustains(uint32_t f2) {
    constexpr uint32_t all = obj2_SUST_STR | obj2_SUST_INT | obj2_SUST_WIS | obj2_SUST_DEX |
                             obj2_SUST_CON | obj2_SUST_CHR;
    const uint8_t c = colour_light_green;
    const list_item sustains[] = {
        {(f2 & obj2_SUST_STR) != 0, " strength", c},     {(f2 & obj2_SUST_INT) != 0, " intelligence", c},
        {(f2 & obj2_SUST_WIS) != 0, " wisdom", c},       {(f2 & obj2_SUST_DEX) != 0, " dexterity", c},
        {(f2 & obj2_SUST_CON) != 0, " constitution", c}, {(f2 & obj2_SUST_CHR) != 0, " charisma", c},
    };
    if (!any_present(sustains)) return;
    // All six bits are needed for the short form; any fewer are named one by one.
    if ((f2 & all) == all) {
        emit_text("It sustains ");
        emit_coloured_text(c, "all your stats");
    } else {
        emit_text("It sustains your");
        emit_list(sustains);
    }
    emit_text(".  ");
}

// Companion to describe_stats for the other flags that scale with the same pval. Both can write a
// sentence for one object, and then both state the same amount.
void describe_skills(uint32_t f1, int p) {
    const uint8_t colour = p < 1 ? colour_orange : colour_light_green;
    const list_item skills[] = {
        {(f1 & obj1_MAGIC_MASTERY) != 0, " magical device skill", colour},
        {(f1 & obj1_STEALTH) != 0, " stealth", colour},
        {(f1 & obj1_SEARCH) != 0, " searching", colour},
        {(f1 & obj1_INFRA) != 0, " infravision", colour},
        {(f1 & obj1_TUNNEL) != 0, " tunnelling ability", colour},
        {(f1 & obj1_SPEED) != 0, " speed", colour},
    };
    // As with stats, a pval of 0 silences the sentence even when skill flags are set.
    if (!p || !any_present(skills)) return;
    emit_text(p < 1 ? "It decreases your" : "It increases your");
    emit_list(skills);
    emit_text(" by");
    // The space belongs to the format here, whereas describe_stats writes it with " by "; having
    // it in both places would double it.
    emit_number(colour, " %d", p);
    emit_text(".  ");
}

// Chooses at most one sentence, so combined effects are tested before single ones. The amounts are
// left out and only the kind of effect is told.
void describe_launcher(const object* obj, uint32_t f1) {
    if (obj->tval != tval_bow) return;
    const bool shots = f1 & obj1_SHOTS;
    // The stronger might flag is tested first: with shots and both might flags set, the text says
    // "greatly affects". Putting a single-flag test ahead of these would hide the combined
    // wordings.
    if (shots && (f1 & obj1_MIGHT2))
        emit_text("It affects your shooting speed, and greatly affects your shooting power.  ");
    else if (shots && (f1 & obj1_MIGHT1))
        emit_text("It affects both your shooting speed and power.  ");
    else if (f1 & obj1_MIGHT1)
        emit_text("It affects your shooting power.  ");
    else if (shots)
        emit_text("It affects your shooting speed.  ");
}

// Writes up to four sentences in a fixed order: slays, brands, then the two about throwing. Each
// list is tested on its own, so a weapon with brands and no slays starts at the brands.
void describe_slays_and_brands(uint32_t f1) {
    const uint8_t r = colour_red;
    const list_item slays[] = {
        {(f1 & obj1_SLAY_ANIMAL) != 0, " animals", r}, {(f1 & obj1_SLAY_EVIL) != 0, " evil", r},
        {(f1 & obj1_SLAY_UNDEAD) != 0, " undead", r},  {(f1 & obj1_SLAY_DEMON) != 0, " demons", r},
        {(f1 & obj1_SLAY_ORC) != 0, " orcs", r},       {(f1 & obj1_SLAY_TROLL) != 0, " trolls", r},
        {(f1 & obj1_SLAY_GIANT) != 0, " giants", r},   {(f1 & obj1_SLAY_DRAGON) != 0, " dragons", r},
    };
    if (any_present(slays)) {
        // The throwing flag changes only the opening words; the listed creatures are the same.
        // Both openings end without a space, since the items bring theirs.
        emit_text(f1 & obj1_THROWING ? "It is a great bane of" : "It slays");
        emit_list(slays);
        emit_text(".  ");
    }
    const uint8_t u = colour_light_umber;
    const list_item brands[] = {
        {(f1 & obj1_BRAND_ACID) != 0, " acid", u},  {(f1 & obj1_BRAND_ELEC) != 0, " electricity", u},
        {(f1 & obj1_BRAND_FIRE) != 0, " fire", u},  {(f1 & obj1_BRAND_COLD) != 0, " frost", u},
        {(f1 & obj1_BRAND_POIS) != 0, " poison", u},
    };
    if (any_present(brands)) {
        emit_text("It does extra damage from");
        emit_list(brands);
        emit_text(".  ");
    }
    // Balance is mentioned only on a throwing weapon, and then ahead of the general sentence; the
    // flag alone writes nothing here.
    if (f1 & obj1_THROWING) {
        if (f1 & obj1_PERFECT_BALANCE) emit_text("It can be thrown hard and fast.  ");
        emit_text("It can be thrown effectively.  ");
    }
}

// Immunities, minor resistance and full resistances are read from separate bits and none
// suppresses another. An object with both immunity and resistance to fire is therefore listed
// under both.
void describe_immunities_and_resistances(uint32_t f2) {
    const list_item immunities[] = {
        {(f2 & obj2_IM_ACID) != 0, " acid", colour_slate},
        {(f2 & obj2_IM_ELEC) != 0, " electricity", colour_blue},
        {(f2 & obj2_IM_FIRE) != 0, " fire", colour_red},
        {(f2 & obj2_IM_COLD) != 0, " frost", colour_light_slate},
    };
    if (any_present(immunities)) {
        emit_text("It provides ");
        emit_coloured_text(colour_blue, "immunity ");
        emit_text("to");
        emit_list(immunities);
        emit_text(".  ");
    }
    // One flag covers four elements, so this is a fixed sentence and not a list. It ends in a
    // newline, which starts the resistances below on a fresh line.
    if (f2 & obj2_RES_BASE_MINOR) emit_text("It provides minor resistance to acid, electricity, fire, and frost. \n");
    // The elements shared with the immunities keep the same colours there and here, so a change to
    // one table should be matched in the other.
    const list_item resistances[] = {
        {(f2 & obj2_RES_ACID) != 0, " acid", colour_slate},
        {(f2 & obj2_RES_ELEC) != 0, " electricity", colour_blue},
        {(f2 & obj2_RES_FIRE) != 0, " fire", colour_red},
        {(f2 & obj2_RES_COLD) != 0, " frost", colour_light_slate},
        {(f2 & obj2_RES_POIS) != 0, " poison", colour_green},
        {(f2 & obj2_RES_LITE) != 0, " light", colour_orange},
        {(f2 & obj2_RES_DARK) != 0, " darkness", colour_light_dark},
        {(f2 & obj2_RES_SOUND) != 0, " sound", colour_yellow},
        {(f2 & obj2_RES_SHARD) != 0, " shards", colour_umber},
        {(f2 & obj2_RES_NEXUS) != 0, " nexus", colour_light_red},
        {(f2 & obj2_RES_NETHR) != 0, " nether", colour_light_green},
        {(f2 & obj2_RES_CHAOS) != 0, " chaos", colour_violet},
        {(f2 & obj2_RES_DISEN) != 0, " disenchantment", colour_violet},
    };
    if (any_present(resistances)) {
        emit_text("It provides resistance to");
        emit_list(resistances);
        emit_text(".  ");
    }
}

// Joins three flags into one sentence by hand, because the verb changes between fear and the other
// two and emit_list can't express that. All three give "It renders you fearless, and provides
// resistance to blindness and confusion."
void describe_fear_blindness_confusion(uint32_t f2) {
    const bool fear = f2 & obj2_RES_FEAR, blind = f2 & obj2_RES_BLIND, confu = f2 & obj2_RES_CONFU;
    // The count tells a flag that stands alone from one that needs joining words: fear by itself
    // closes its sentence, while fear with another leaves it open for the next branch.
    const int c = fear + blind + confu;
    if (fear) emit_text(c == 1 ? "It renders you fearless.  " : "It renders you fearless, and");
    if (blind) {
        // After fear the sentence is already open, so the subject "It" is dropped.
        emit_text(c > 1 && fear ? " provides resistance to blindness" : "It provides resistance to blindness");
        // Either hands over to confusion or closes the sentence. The confusion branch relies on
        // this: after blindness it adds just its own word.
        emit_text(confu ? " and" : ". \n");
    }
    if (confu) {
        // Confusion alone supplies the whole sentence. With blindness the verb has already been
        // written; with fear only, the verb still has to be added.
        if (c == 1) emit_text("It provides resistance to confusion.\n");
        else emit_text(blind ? " confusion.\n" : " provides resistance to confusion.\n");
    }
}

// Writes up to three sentences: helpful powers, drawbacks with the curse, and what can't harm the
// object. It needs the object as well as the flags because the curse state is kept in ident.
void describe_powers(const object* obj, uint32_t f3) {
    const uint8_t w = colour_white;
    // Each phrase carries its own verb, so the opening is a bare "It". Slow digestion and
    // regeneration give "It slows your metabolism and speeds your regenerative powers.".
    const list_item abilities[] = {
        {(f3 & obj3_SLOW_DIGEST) != 0, " slows your metabolism", w},
        {(f3 & obj3_FEATHER) != 0, " induces feather falling", w},
        {(f3 & obj3_LITE) != 0, " provides permanent light", w},
        {(f3 & obj3_REGEN) != 0, " speeds your regenerative powers", w},
        {(f3 & obj3_TELEPATHY) != 0, " gives telepathic powers", w},
        {(f3 & obj3_SEE_INVIS) != 0, " allows you to see invisible monsters", w},
        {(f3 & obj3_FREE_ACT) != 0, " provides immunity to paralysis", w},
        {(f3 & obj3_HOLD_LIFE) != 0, " provides resistance to life draining", w},
        {(f3 & obj3_IMPACT) != 0, " induces earthquakes", w},
        {(f3 & obj3_BLESSED) != 0, " has been blessed by the gods", w},
    };
    if (any_present(abilities)) {
        emit_text("It");
        emit_list(abilities);
        emit_text(".  ");
    }

    // The curse flags describe how strong a curse is; this bit says whether one is on the object
    // now. Without it the flags write no curse phrase, though teleportation, aggravation and
    // draining are still listed.
    const bool cursed = obj->ident & ident_cursed;
    const bool teleport = f3 & obj3_TELEPORT, aggravate = f3 & obj3_AGGRAVATE, drain = f3 & obj3_DRAIN_EXP;
    const char* curse = nullptr;
    if (cursed) {
        // Strongest first, so an object with several curse flags gets one phrase, the gravest.
        if (f3 & obj3_PERMA_CURSE) curse = " is permanently cursed";
        else if (f3 & obj3_HEAVY_CURSE) curse = " is heavily cursed";
        else if ((f3 & obj3_LIGHT_CURSE) || !(teleport || aggravate || drain)) curse = " is cursed";
    }
    // Only the items written are counted, so the last of them gets its " and".
    const list_item bad[] = {
        {teleport, " induces random teleportation", w},
        {aggravate, " aggravates nearby creatures", w},
        {drain, " drains experience", w},
        {curse != nullptr, curse, w},
    };
    if (any_present(bad)) {
        emit_text("It");
        emit_list(bad);
        emit_text(".  ");
    }

    const list_item ignores[] = {
        {(f3 & obj3_IGNORE_ACID) != 0, " acid", w},
        {(f3 & obj3_IGNORE_ELEC) != 0, " electricity", w},
        {(f3 & obj3_IGNORE_FIRE) != 0, " fire", w},
        {(f3 & obj3_IGNORE_COLD) != 0, " frost", w},
    };
    if (any_present(ignores)) {
        emit_text("It cannot be damaged by");
        // The negative sentence takes "or": acid and fire give "It cannot be damaged by acid or
        // fire.".
        emit_list(ignores, " or");
        emit_text(".  ");
    }
}

}  // namespace

// Never returns null, so the result can go straight into a format. The strings are literals that
// last for the whole run and mustn't be freed or changed.
const char* activation_text(int number) {
    for (const activation_row& row : activation_rows)
        if (row.number == number) return row.text;
    // Reached for any number without a row, such as 6 or 9, so a new activation shows this until
    // it is added to the table.
    return "an undocumented activation";
}

// Null means there is nothing to describe: no object, or an extra power of some other sort.
// extra_index is taken as an activation number only after extra_kind has been checked, as its
// meaning depends on that field.
const char* describe_object_activation(const object* obj) {
    if (!obj || obj->extra_kind != extra_power_activation) return nullptr;
    return activation_text(obj->extra_index);
}

// Fixes the order of the paragraphs. The describers write straight to the screen text and return
// nothing, so moving a call moves its sentence. They only read the object.
void describe_object_abilities(const object* obj) {
    if (!obj) return;
    // The flags are gathered once and shared, so all the sentences describe the same state.
    const object_flag_words f = object_flags_of(obj);
    // One pval serves both the stats and the skills, which is why each names the same amount.
    const int p = obj->pval;
    describe_activation(obj);
    describe_light(obj);
    describe_stats(f.f1, p);
    describe_sustains(f.f2);
    describe_skills(f.f1, p);
    describe_launcher(obj, f.f1);
    describe_slays_and_brands(f.f1);
    describe_immunities_and_resistances(f.f2);
    describe_fear_blindness_confusion(f.f2);
    describe_powers(obj, f.f3);
}

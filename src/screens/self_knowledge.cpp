/*
 * Lists what currently affects the player as sentences and shows them page by page.
 * self_knowledge_sentences builds the list from the player record and from the flag words of the
 * equipment, merged into one pair; show_self_knowledge lays it out and waits for input. The texts
 * stand in tables beside their conditions, so the order of the rows is the order on the screen.
 * Neither the player record nor the inventory is changed.
 */
#include "screens/self_knowledge.h"

#include "effects/resist_table.h"
#include "foundation/term.h"
#include "interface/input.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"

namespace {

// Row n belongs to shape_index n + 1: 1 is the mouse and 11 the bear, and 0 has no sentence. A new
// row also needs a wider range test in self_knowledge_sentences.
const char* const shape_sentences[] = {
    "You are wearing the body of a mouse.",    "You are wearing the body of a ferret.",
    "You are wearing the body of a hound.",    "You are wearing the body of a gazelle.",
    "You are wearing the body of a lion.",     "You are wearing the body of a treant.",
    "You are wearing the body of a bat.",      "You are wearing the body of a werewolf.",
    "You are wearing the body of a vampire.",  "You are wearing the body of a dragon.",
    "You are wearing the body of a bear.",
};

struct ability_sentence {
    uint8_t ability;
    const char* text;
};
const ability_sentence power_sentences[] = {
    {ability_slow_digest, "Your appetite is small."},
    {ability_feather, "You land gently."},
    {ability_lite, "You are glowing with light."},
    {ability_regen, "You regenerate quickly."},
    {ability_telepathy, "You have ESP."},
    {ability_see_invis, "You can see invisible creatures."},
    {ability_free_act, "You have free action."},
    {ability_hold_life, "You have a firm hold on your life force."},
};
// Kept apart from power_sentences because the elemental resistances are listed between the two.
const ability_sentence protection_sentences[] = {
    {ability_res_fear, "You are completely fearless."},
    {ability_res_blind, "Your eyes are resistant to blindness."},
    {ability_sust_str, "Your strength is sustained."},
    {ability_sust_int, "Your intelligence is sustained."},
    {ability_sust_wis, "Your wisdom is sustained."},
    {ability_sust_con, "Your constitution is sustained."},
    {ability_sust_dex, "Your dexterity is sustained."},
    {ability_sust_chr, "Your charisma is sustained."},
};

// Immune, exceptional, resistant, vulnerable; by element.
const char* const resist_sentences[player_element_count][4] = {
    {"You are immune to acid.", "You resist acid exceptionally well.", "You resist acid.",
     "You are vulnerable to acid."},
    {"You are immune to lightning.", "You resist lightning exceptionally well.", "You resist lightning.",
     "You are vulnerable to lightning."},
    {"You are immune to fire.", "You resist fire exceptionally well.", "You resist fire.",
     "You are vulnerable to fire."},
    {"You are immune to cold.", "You resist cold exceptionally well.", "You resist cold.",
     "You are vulnerable to cold."},
    {"You are immune to poison.", "You resist poison exceptionally well.", "You resist poison.",
     "You are vulnerable to poison."},
    {"You are immune to light.", "You resist light exceptionally well.", "You resist light.",
     "You are vulnerable to light."},
    {"You are immune to darkness.", "You resist darkness exceptionally well.", "You resist darkness.",
     "You are vulnerable to darkness."},
    {"You are immune to confusion.", "You resist confusion exceptionally well.", "You resist confusion.",
     "You are vulnerable to confusion."},
    {"You are immune to sound.", "You resist sound exceptionally well.", "You resist sound.",
     "You are vulnerable to sound."},
    {"You are immune to blasts of shards.", "You resist blasts of shards exceptionally well.",
     "You resist blasts of shards.", "You are vulnerable to blasts of shards."},
    {"You are immune to nexus attacks.", "You resist nexus attacks exceptionally well.",
     "You resist nexus attacks.", "You are vulnerable to nexus attacks."},
    {"You are immune to nether forces.", "You resist nether forces exceptionally well.",
     "You resist nether forces.", "You are vulnerable to nether forces."},
    {"You are immune to chaos.", "You resist chaos exceptionally well.", "You resist chaos.",
     "You are vulnerable to chaos."},
    {"You are immune to disenchantment.", "You resist disenchantment exceptionally well.",
     "You resist disenchantment.", "You are vulnerable to disenchantment."},
};

// One bit of a flag word and its sentence. A word other than 1 is looked up in f3, so flags of a
// further word would need a change in add_flag_sentences too.
struct flag_sentence {
    uint8_t word;  // 1 or 3
    uint32_t bit;
    const char* text;
};
const flag_sentence equipment_sentences[] = {
    {1, obj1_STR, "Your strength is affected by your equipment."},
    {1, obj1_INT, "Your intelligence is affected by your equipment."},
    {1, obj1_WIS, "Your wisdom is affected by your equipment."},
    {1, obj1_DEX, "Your dexterity is affected by your equipment."},
    {1, obj1_CON, "Your constitution is affected by your equipment."},
    {1, obj1_CHR, "Your charisma is affected by your equipment."},
    {1, obj1_STEALTH, "Your stealth is affected by your equipment."},
    {1, obj1_SEARCH, "Your searching ability is affected by your equipment."},
    {1, obj1_INFRA, "Your infravision is affected by your equipment."},
    {1, obj1_TUNNEL, "Your digging ability is affected by your equipment."},
    {1, obj1_SPEED, "Your speed is affected by your equipment."},
    {1, obj1_SHOTS, "Your shooting speed is affected by your equipment."},
    {1, obj1_MIGHT1, "Your shooting might is affected by your equipment."},
    {1, obj1_MIGHT2, "Your shooting might is affected by your equipment."},
};
const flag_sentence weapon_sentences[] = {
    {1, obj1_BRAND_ACID, "Your weapon melts your foes."},
    {1, obj1_BRAND_ELEC, "Your weapon shocks your foes."},
    {1, obj1_BRAND_FIRE, "Your weapon burns your foes."},
    {1, obj1_BRAND_COLD, "Your weapon freezes your foes."},
    {1, obj1_BRAND_POIS, "Your weapon poisons your foes."},
    {1, obj1_SLAY_ANIMAL, "Your weapon strikes at animals with extra force."},
    {1, obj1_SLAY_EVIL, "Your weapon strikes at evil with extra force."},
    {1, obj1_SLAY_UNDEAD, "Your weapon strikes at undead with holy wrath."},
    {1, obj1_SLAY_DEMON, "Your weapon strikes at demons with holy wrath."},
    {1, obj1_SLAY_ORC, "Your weapon is especially deadly against orcs."},
    {1, obj1_SLAY_TROLL, "Your weapon is especially deadly against trolls."},
    {1, obj1_SLAY_GIANT, "Your weapon is especially deadly against giants."},
    {1, obj1_SLAY_DRAGON, "Your weapon is especially deadly against dragons."},
    {3, obj3_BLESSED, "Your weapon has been blessed by the gods."},
    {3, obj3_IMPACT, "Your weapon can induce earthquakes."},
};

// The search runs from slot_weapon to slot_weapon + 11, both included.
constexpr int equipment_slot_count = 12;

// Appends the text of each row whose bit is set, in table order. What out already holds stays, so
// several tables can be chained into one list.
void add_flag_sentences(std::vector<const char*>& out, const flag_sentence* rows, int count, uint32_t f1,
                        uint32_t f3) {
    for (int i = 0; i < count; i++)
        if ((rows[i].word == 1 ? f1 : f3) & rows[i].bit) out.push_back(rows[i].text);
}

}  // namespace

// The vector holds pointers to string literals, so they stay valid after the return and must not
// be freed. player must be set, as it is read without a test. A null inventory is allowed: the
// loop does not run, both flag words stay zero and no equipment sentence appears. The list can be
// empty.
std::vector<const char*> self_knowledge_sentences(bool all_flags) {
    const player_record* p = player;
    std::vector<const char*> out;
    uint32_t f1 = 0, f3 = 0;
    for (int slot = slot_weapon; slot < slot_weapon + equipment_slot_count && inventory; slot++) {
        const object* obj = &inventory[slot];
        if (!obj->kind) continue;
        // all_flags chooses only which flags of the objects count; the player's states, abilities
        // and resistances below are listed the same way in both cases.
        const object_flag_words w = all_flags ? object_flags_of(obj) : known_object_flags_of(obj);
        // Merging with OR means that a bit found on several items still gives its sentence once.
        f1 |= w.f1;
        f3 |= w.f3;
    }

    if (p->shape_index >= 1 && p->shape_index <= 11) out.push_back(shape_sentences[p->shape_index - 1]);

    // Filled at each call from the current record. The conditions come from timers, severities,
    // abilities and counts, so each row stores a finished bool instead of an index as the ability
    // tables do.
    const struct {
        bool holds;
        const char* text;
    } states[] = {
        {p->timer_blindness != 0, "You cannot see."},
        {p->timer_confusion != 0, "You are confused."},
        {p->timer_fear != 0, "You are terrified."},
        {p->cut_severity != 0, "You are bleeding."},
        {p->stun_severity != 0, "You are stunned."},
        {p->timer_poison != 0, "You are poisoned."},
        {p->timer_hallucination != 0, "You are hallucinating."},
        {p->ability_bytes[ability_aggravate] != 0, "You aggravate monsters."},
        {p->ability_bytes[ability_teleport] != 0, "Your position is very uncertain."},
        {p->timer_blessing != 0, "You feel righteous."},
        {p->timer_heroism != 0, "You feel heroic."},
        {p->timer_berserk != 0, "You are in a battle rage."},
        {p->timer_evil_protection != 0, "You are protected from evil."},
        {p->timer_mystic_shield != 0, "You are protected by a mystic shield."},
        {p->timer_magic_defence != 0, "You have enhanced protection from the spells of others."},
        {p->search_mode_on != 0, "You are looking around very carefully."},
        {p->learnable_spells != 0, "You can learn some spells/prayers."},
        {p->free_specialty_slots > 0, "You can learn some specialty abilities."},
        {p->recall_countdown != 0, "You will soon be recalled."},
        {p->infravision_range != 0, "Your eyes are sensitive to infrared light."},
    };
    for (const auto& s : states)
        if (s.holds) out.push_back(s.text);

    for (const ability_sentence& s : power_sentences)
        if (p->ability_bytes[s.ability]) out.push_back(s.text);

    for (int e = 0; e < player_element_count; e++) {
        const int level = p->resist_levels[e];
        // A level past the end of the table is not looked up and counts as 100 percent, which
        // reads as immune.
        const int percent = level < resist_level_count ? resist_percent_table[level] : 100;
        // Tested from the top down, so each range ends where the one before begins: 100 and more
        // is immune, 80 to 99 exceptional, 1 to 79 plain resistance, below 0 vulnerable. Thus 85
        // picks column 1 and -50 column 3. Exactly 0 gives -1, and nothing is said about that
        // element.
        const int form = percent >= 100 ? 0 : percent >= 80 ? 1 : percent >= 1 ? 2 : percent < 0 ? 3 : -1;
        if (form >= 0) out.push_back(resist_sentences[e][form]);
    }

    for (const ability_sentence& s : protection_sentences)
        if (p->ability_bytes[s.ability]) out.push_back(s.text);

    add_flag_sentences(out, equipment_sentences, sizeof equipment_sentences / sizeof equipment_sentences[0], f1, f3);
    // The null test must come before the index. With an empty weapon slot these sentences would
    // speak of a weapon that is not there.
    if (inventory && inventory[slot_weapon].kind)
        add_flag_sentences(out, weapon_sentences, sizeof weapon_sentences / sizeof weapon_sentences[0], f1, f3);
    return out;
}

void show_self_knowledge(bool all_flags) {
    const std::vector<const char*> sentences = self_knowledge_sentences(all_flags);
    int width = 80, height = 24;
    term_query_size(&width, &height);
    save_screen();
    term_clear_screen();
    const char* const heading = "     Your Attributes:";
    erase_and_draw_white_text(heading, 1, 0);
    int row = 2;
    term_event event{};
    // On 24 lines the sentences fill rows 2 to 21, which makes 20 a page, and the prompt goes on
    // row 22. The 21st sentence starts a new page under a repeated heading.
    for (size_t i = 0; i < sentences.size(); i++) {
        erase_and_draw_white_text(sentences[i], row, 0);
        // A page holds rows 2 .. height - 3; on a very small term a sentence a page.
        if (row >= height - 3 && i + 1 < sentences.size()) {
            // Asked only while another sentence follows. A list that exactly fills its page goes
            // straight to the closing prompt, with no empty page in between.
            erase_and_draw_white_text("-- more --", row + 1, 0);
            read_input_event(&event);
            term_clear_screen();
            erase_and_draw_white_text(heading, 1, 0);
            row = 2;
        } else {
            row++;
        }
    }
    // row is one past the last sentence here, so the prompt overwrites nothing. An empty list puts
    // it on row 2, directly under the heading.
    erase_and_draw_white_text("[Press any key to continue]", row, 0);
    read_input_event(&event);
    restore_screen();
}

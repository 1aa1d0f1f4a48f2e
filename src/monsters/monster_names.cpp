/*
 * Turns a monster slot into the words a message uses for it, and picks the message that tells how
 * a hurt monster reacts. Naming first settles whether the monster counts as seen, then takes
 * either a table pronoun or a name built piece by piece in the caller's buffer. The pain report
 * names the monster with mode 0 and chooses its text by race symbol and share of hit points kept.
 */
#include "monsters/monster_names.h"

#include <cstring>

#include "foundation/text.h"
#include "interface/message_line.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "world/map_panel.h"

namespace {

// Pronouns by sex offset (0 neuter, 16 male, 32 female) plus the mode's low three bits.
constexpr int pronoun_male = 16;
constexpr int pronoun_female = 32;
// The blank rows keep the sex offsets 16 and 32 aligned. The highest index is 32 + 7 = 39, so a
// new sex or mode bit needs a larger table.
const char* const pronouns[40] = {
    "it",  "it",  "its", "itself",  "something", "something", "something's", "itself",
    "",    "",    "",    "",        "",          "",          "",            "",
    "he",  "him", "his", "himself", "someone",   "someone",   "someone's",   "himself",
    "",    "",    "",    "",        "",          "",          "",            "",
    "she", "her", "her", "herself", "someone",   "someone",   "someone's",   "herself",
};

struct name_writer {
    char* buf;
    char* end;
    void add(const char* text) { end = append_bounded(buf, end, text, monster_name_size); }
};

bool off_panel(const monster& m) {
    return m.row < panel_first_row || m.row > panel_last_row || m.column < panel_first_col ||
           m.column > panel_last_col;
}

// Pain messages: a column by the race's symbol, a row by the percent of hit points kept.
constexpr int pain_band_count = 7;
// Lowest percent for each band but the last: 96 stays in band 0, 95 falls to band 1, and 10 or
// less, even a negative percent, reaches band 6.
constexpr int pain_band_floor[pain_band_count - 1] = {96, 76, 51, 36, 21, 11};
const char* const pain_columns[] = {"jmvQ", "CZ", "FIKMRSXabclqrst"};
const char* const pain_messages[4][pain_band_count] = {
    {"%^s barely notices.", "%^s flinches.", "%^s squelches.", "%^s quivers in pain.", "%^s writhes about.",
     "%^s writhes in agony.", "%^s jerks limply."},
    {"%^s shrugs off the attack.", "%^s snarls with pain.", "%^s yelps in pain.", "%^s howls in pain.",
     "%^s howls in agony.", "%^s writhes in agony.", "%^s yelps feebly."},
    {"%^s ignores the attack.", "%^s grunts with pain.", "%^s squeals in pain.", "%^s shrieks in pain.",
     "%^s shrieks in agony.", "%^s writhes in agony.", "%^s cries out feebly."},
    {"%^s shrugs off the attack.", "%^s grunts with pain.", "%^s cries out in pain.", "%^s screams in pain.",
     "%^s screams in agony.", "%^s writhes in agony.", "%^s cries out feebly."},
};

int pain_column(int symbol) {
    // strchr would match the terminator for symbol 0, so a missing race is kept out and gets the
    // last column.
    for (int c = 0; c < 3; c++)
        if (symbol && std::strchr(pain_columns[c], symbol)) return c;
    return 3;
}

int pain_band(long percent) {
    int band = 0;
    while (band < pain_band_count - 1 && percent < pain_band_floor[band]) band++;
    return band;
}

}  // namespace

void format_monster_name(char* dst, int index, uint32_t mode) {
    name_writer out{dst, dst};
    dst[0] = '\0';
    const monster* m = is_live_monster(index) ? &monster_list[index] : nullptr;
    const monster_race* race = m ? race_record(m->race) : nullptr;
    uint32_t flags1 = race ? race->flags1 : 0;
    bool seen = (mode & name_assume_visible) || (!(mode & name_assume_hidden) && m && m->visible);
    // Without a race even name_assume_visible yields a pronoun, so the code past the early return
    // can use m and race freely.
    if (!race) seen = false;
    bool pronoun = seen ? (mode & name_pronoun_visible) : (mode & name_pronoun_hidden);
    if (!seen || pronoun) {
        int sex = 0;
        // Sex is shown only when a pronoun was asked for; otherwise an unseen female is still "it"
        // or "something".
        if (pronoun) sex = (flags1 & mon1_FEMALE) ? pronoun_female : (flags1 & mon1_MALE) ? pronoun_male : 0;
        out.add(pronouns[sex + (mode & 0x07)]);
        return;
    }
    if ((mode & name_possessive) && (mode & name_objective)) {
        out.add((flags1 & mon1_FEMALE) ? "herself" : (flags1 & mon1_MALE) ? "himself" : "itself");
        return;
    }
    const char* name = race_name(m->race);
    if (race->flags2 & mon2_PLAYER_GHOST) {
        out.add(ghost_name);
        out.add(", the ");
    } else if (!(flags1 & mon1_UNIQUE)) {
        out.add(!(mode & name_indefinite_visible) ? "the " : is_vowel_letter(name[0]) ? "an " : "a ");
    }
    out.add(name);
    if (mode & name_possessive) out.add("'s");
    // Added after the possessive, giving "the wolf's (offscreen)".
    if (off_panel(*m)) out.add(" (offscreen)");
}

size_t copy_race_name(char* dst, size_t size, int race) { return copy_bounded(dst, race_name(race), size); }

void report_monster_pain(int index, int damage) {
    if (!is_live_monster(index)) return;
    const monster& m = monster_list[index];
    char name[monster_name_size];
    format_monster_name(name, index, 0);
    if (damage == 0) {
        show_message_formatted("%^s is unharmed.", name);
        return;
    }
    // Hit points must already be reduced by the damage: 30 left after 10 gives 100 * 30 / 40 = 75,
    // band 2.
    long kept = m.hit_points, before = kept + damage;
    long percent = before > 0 ? 100 * kept / before : 0;
    const monster_race* race = race_record(m.race);
    show_message_formatted(pain_messages[pain_column(race ? race->default_char : 0)][pain_band(percent)], name);
}

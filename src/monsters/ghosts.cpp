/*
 * Turns a ghost monster race into the ghost of a dead character by reshaping the shared race
 * record in place from what a bones file says. read_bones_into_ghost drives the work: it puts the
 * race back to its loaded fields, takes the snapshot that undo_ghost_setup restores, finds and
 * parses a file, then applies the race template and after it the class template. The name, speech
 * and bones number land in globals that outlive the call. Because the record itself is changed,
 * loaded_races keeps its fields from before and after the reshaping, so the next ghost does not
 * build on the last one.
 */
#include "monsters/ghosts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/flag_names.h"
#include "data/startup.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_record.h"
#include "monsters/monster_races.h"
#include "platform/files.h"
#include "world/level_layers.h"

uint8_t bones_number = 0;
char ghost_name[ghost_name_size] = "";
int16_t ghost_race = 0;
uint8_t ghost_spoke = 0;
int32_t ghost_speech_type = 0;
char ghost_speech_text[ghost_speech_size] = "";

namespace {

// One planned number at the first try, then up to 39 random ones.
constexpr int bones_attempts = 40;
constexpr int bones_line_size = 256;
constexpr int class_count = 9;
// The ceiling of raise_speed: 128 plus 5 gives 130, not 133.
constexpr int speed_cap = 130;

constexpr uint8_t effect_HURT = 1, effect_POISON = 2, effect_BLIND = 13, effect_CONFUSE = 14;

// The fields the templates change.
struct template_fields {
    // A field that a template starts to change must be added here, to the comparison, and to
    // take_fields and put_fields; left out, its change would carry over into the next ghost of the
    // race.
    uint32_t flags[3];
    uint32_t spells[4];
    uint8_t spell_freq, vision, hit_dice, mana, spell_power;
    int16_t ac;
    monster_blow blows[monster_blow_max];
    bool operator==(const template_fields& o) const {
        // Compared member by member, because padding bytes between the members have no dependable
        // value.
        return std::memcmp(flags, o.flags, sizeof flags) == 0 && std::memcmp(spells, o.spells, sizeof spells) == 0 &&
               spell_freq == o.spell_freq && vision == o.vision && hit_dice == o.hit_dice && mana == o.mana &&
               spell_power == o.spell_power && ac == o.ac && std::memcmp(blows, o.blows, sizeof blows) == 0;
    }
};

template_fields take_fields(const monster_race& r) {
    template_fields f{};
    f.flags[0] = r.flags1, f.flags[1] = r.flags2, f.flags[2] = r.flags3;
    f.spells[0] = r.spells1, f.spells[1] = r.spells2, f.spells[2] = r.spells3, f.spells[3] = r.spells4;
    f.spell_freq = r.spell_freq, f.vision = r.vision, f.hit_dice = r.hit_dice, f.mana = r.mana;
    f.spell_power = r.spell_power, f.ac = r.ac;
    std::memcpy(f.blows, r.blows, sizeof f.blows);
    return f;
}

void put_fields(monster_race& r, const template_fields& f) {
    r.flags1 = f.flags[0], r.flags2 = f.flags[1], r.flags3 = f.flags[2];
    r.spells1 = f.spells[0], r.spells2 = f.spells[1], r.spells3 = f.spells[2], r.spells4 = f.spells[3];
    r.spell_freq = f.spell_freq, r.vision = f.vision, r.hit_dice = f.hit_dice, r.mana = f.mana;
    r.spell_power = f.spell_power, r.ac = f.ac;
    std::memcpy(r.blows, f.blows, sizeof r.blows);
}

// Each ghost race as loaded, and as the last ghost left it: a race found as the last ghost
// left it is rebuilt from its loaded fields; one found otherwise (a race file loaded since)
// is taken as loaded.
struct loaded_ghost_race {
    // The key: an entry belongs to the race record at this address.
    const monster_race* record;
    template_fields loaded, reshaped;
};
std::vector<loaded_ghost_race> loaded_races;

// The returned reference points into the vector, so it holds only until another entry is added or
// the vector is cleared.
loaded_ghost_race& rebuild_from_loaded(monster_race& r) {
    const template_fields now = take_fields(r);
    for (loaded_ghost_race& g : loaded_races) {
        if (g.record != &r) continue;
        // Without this step a race used twice would be scaled twice: 70 hit dice at 6/7 would
        // become 60 and then 51.
        if (now == g.reshaped) put_fields(r, g.loaded);
        else g.loaded = now;
        return g;
    }
    // Both copies start out equal; the caller overwrites reshaped once it has finished changing
    // the race.
    loaded_races.push_back({&r, now, now});
    return loaded_races.back();
}

// The level state a ghost changes, as it was before. There is one such snapshot, so just the
// latest setup can be undone.
struct undo_record {
    uint8_t bones_number;
    int16_t level_rating;
    uint8_t level_is_special;
};
undo_record undo{};

// Takes a long so that the sum or product is formed in full before it is cut to 0..255: 300
// becomes 255 and -4 becomes 0 instead of wrapping.
uint8_t clamp_byte(long v) { return static_cast<uint8_t>(std::clamp(v, 0L, 255L)); }
int16_t clamp_word(long v) { return static_cast<int16_t>(std::clamp(v, -32768L, 32767L)); }

// Sets or clears a monster flag or spell by its data file name.
void set_named(monster_race& r, const char* name, bool on = true) {
    int table = 0;
    const int bit = find_flag_in_tables(monster_flag_names, monster_flag_word_count + monster_spell_word_count,
                                        name, &table);
    // With no such name the race stays as it is, without any report, so a misspelt name in a
    // template shows up only as a missing ability.
    if (bit < 0) return;
    // The table index picks the word, so this order must match the order of the tables in
    // monster_flag_names: flag words first, then spell words.
    uint32_t* const words[] = {&r.flags1, &r.flags2, &r.flags3, &r.spells1, &r.spells2, &r.spells3, &r.spells4};
    if (on) *words[table] |= 1u << bit;
    else *words[table] &= ~(1u << bit);
}
void clear_named(monster_race& r, const char* name) { set_named(r, name, false); }

// Multiplies before dividing and drops the fraction: 10 hit dice at 6/7 give 60 / 7 = 8.
void scale_hit_dice(monster_race& r, long num, long den) { r.hit_dice = clamp_byte(r.hit_dice * num / den); }
void scale_sides(monster_blow& b, long num, long den) { b.sides = clamp_byte(b.sides * num / den); }
void scale_all_sides(monster_race& r, long num, long den) {
    for (monster_blow& b : r.blows) scale_sides(b, num, den);
}
// A frequency of 0 stays 0, so this does not turn a race without spells into a caster; freq_or
// does that.
void add_freq(monster_race& r, int n) {
    if (r.spell_freq) r.spell_freq = clamp_byte(long{r.spell_freq} + n);
}
// freq 0 -> v, else +n.
void freq_or(monster_race& r, int v, int n) {
    if (!r.spell_freq) r.spell_freq = clamp_byte(v);
    else add_freq(r, n);
}
void add_vision(monster_race& r, int small, int plain) {
    r.vision = clamp_byte(long{r.vision} + (option_on(opt_adult_small_device) ? small : plain));
}
// Adds a tenth of the race's level, rounded down, on top of extra: level 37 with extra 5 adds 8.
void add_ac(monster_race& r, int extra) { r.ac = clamp_word(long{r.ac} + r.level / 10 + extra); }
// The divisor comes first here, unlike in scale_hit_dice, and the division is done first too: 50
// mana with (3, 4) gives 16 * 4 = 64, and (2, 3) raises it to 75.
void scale_mana(monster_race& r, long den, long num) { r.mana = clamp_byte(long{r.mana} / den * num); }
void raise_speed(monster& m, int n) {
    m.current_speed = clamp_byte(std::min(long{m.current_speed} + n, long{speed_cap}));
}

// One decimal integer with optional sign and spaces, the whole line.
bool parse_number_line(const char* line, int* out) {
    const char* p = line;
    while (*p == ' ') p++;
    // An empty or blank line is no number. The caller's value is written only on success.
    if (!*p) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would otherwise reject
    // a good number.
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    // No digits, a value too big for long, or one outside the accepted int range fails; the range
    // check matters where long is wider than int.
    if (end == p || errno == ERANGE || v < -2147483647L || v > 2147483647L) return false;
    while (*end == ' ') end++;
    if (*end) return false;
    *out = static_cast<int>(v);
    return true;
}

// "flag:text"; anything else is no speech.
void parse_speech_line(const char* line) {
    // Cleared first, so every early return below leaves the ghost silent.
    ghost_speech_type = 0;
    ghost_speech_text[0] = 0;
    const char* colon = std::strchr(line, ':');
    // Splits at the first colon; later ones stay in the text: "1:Beware: traps" gives type 1 and
    // "Beware: traps".
    if (!colon || !colon[1]) return;
    char number[bones_line_size];
    const size_t length = static_cast<size_t>(colon - line);
    // The line comes from a buffer of the same size as number, so the part before the colon and
    // its terminator fit.
    std::memcpy(number, line, length);
    number[length] = 0;
    int flag = 0;
    if (!parse_number_line(number, &flag)) return;
    ghost_speech_type = flag;
    copy_bounded(ghost_speech_text, colon + 1, sizeof ghost_speech_text);
}

// Keeps what stands before the first comma, at most 16 characters, and capitalises it: "aldo, the
// brave" becomes "Aldo". An empty result becomes "Nobody".
void take_name(const char* line) {
    size_t n = 0;
    while (line[n] && line[n] != ',' && n < ghost_name_size - 1) n++;
    std::memcpy(ghost_name, line, n);
    ghost_name[n] = 0;
    if (!ghost_name[0]) copy_bounded(ghost_name, "Nobody", sizeof ghost_name);
    if (ghost_name[0] >= 'a' && ghost_name[0] <= 'z') ghost_name[0] = static_cast<char>(ghost_name[0] - 'a' + 'A');
}

struct bones_contents {
    int sex, race, player_class;
};

// Reads an open bones file; false for a short file or bad numbers.
bool read_bones(FILE* file, bones_contents* out) {
    char line[bones_line_size];
    const int first = read_text_line(file, line, sizeof line);
    if (first == text_line_end) return false;
    // A name line that is too long counts as an empty one, but the line is used up, so the numbers
    // after it are still read from the right place.
    take_name(first == text_line_too_long ? "" : line);
    int* const numbers[3] = {&out->sex, &out->race, &out->player_class};
    // The file holds sex, race and class in this order, one to a line. If any is missing, too long
    // or not a number, the whole file is refused, though ghost_name has been replaced by then.
    for (int* number : numbers) {
        if (read_text_line(file, line, sizeof line) != text_line_read || !parse_number_line(line, number))
            return false;
    }
    ghost_speech_type = 0;
    ghost_speech_text[0] = 0;
    // The speech line is optional: without a usable one the ghost is still good and has nothing to
    // say.
    if (read_text_line(file, line, sizeof line) == text_line_read) parse_speech_line(line);
    return true;
}

FILE* open_bones(const char* folder, int number) {
    char path[1024];
    // The number is padded to three digits: 7 gives bone.007.
    format_to_buffer(path, sizeof path, "%s/bone.%03d", folder, number);
    return std::fopen(path, "r");
}

// The file of the level's ghost: bones_number or the depth first, then random numbers.
FILE* find_bones_file(const char* folder, bool force) {
    // On success bones_number is the number of the file that was opened. A forced search ends
    // after its first try and leaves bones_number alone; an unforced one that fails leaves it at
    // 0.
    for (int k = 0; k < bones_attempts; k++) {
        int number;
        if (k == 0) {
            if (force && !bones_number) return nullptr;  // a saved ghost without a file
            if (!bones_number) bones_number = clamp_byte(player->current_depth);
            number = bones_number;
        } else {
            if (force) return nullptr;
            // Random numbers run from 1 to 127.
            number = static_cast<int>(random_below(127)) + 1;
            bones_number = static_cast<uint8_t>(number);
        }
        // At depth 0 the planned number is 0, which names no ghost, so the search goes straight on
        // to random ones.
        if (number > 0) {
            if (FILE* file = open_bones(folder, number)) return file;
        }
        if (force) return nullptr;
        bones_number = 0;
    }
    return nullptr;
}

}  // namespace

// Runs before the class template, which then works on these results: case 3 gives a race without
// spells a frequency of 4, so a class that fills in 8 only for 0 leaves the 4.
void apply_ghost_race_template(monster_race& r, monster& m, int player_race) {
    switch (player_race) {
    case 1: add_freq(r, 3); add_vision(r, 1, 2); scale_hit_dice(r, 6, 7); break;
    case 2: add_freq(r, 5); add_vision(r, 2, 4); scale_hit_dice(r, 4, 5); clear_named(r, "HURT_LITE"); break;
    case 3:
        scale_hit_dice(r, 4, 5);
        // At most one blow changes: the third is looked at only if the second does not have the
        // plain hurt effect.
        if (r.blows[1].effect == effect_HURT) r.blows[1].effect = blow_EAT_GOLD;
        else if (r.blows[2].effect == effect_HURT) r.blows[2].effect = blow_EAT_ITEM;
        if (!r.spell_freq) r.spell_freq = 4;
        set_named(r, "SHOT");
        break;
    case 4: set_named(r, "BLINK"); set_named(r, "NO_SLEEP"); scale_hit_dice(r, 5, 6); break;
    case 5: scale_hit_dice(r, 6, 5); break;
    case 6: set_named(r, "ORC"); break;
    case 7:
        // 0 becomes 5, 1 to 5 stay, and higher values shrink to two thirds: 9 becomes 6.
        if (!r.spell_freq) r.spell_freq = 5;
        else if (r.spell_freq > 5) r.spell_freq = clamp_byte(r.spell_freq * 2L / 3);
        set_named(r, "BOULDER");
        set_named(r, "TROLL");
        scale_hit_dice(r, 3, 2);
        add_vision(r, -1, -2);
        add_ac(r, 10);
        // Speed is changed on the monster and not on the race, so it is no part of
        // template_fields.
        m.current_speed = clamp_byte(long{m.current_speed} - 2);
        scale_all_sides(r, 4, 3);
        break;
    case 8: add_ac(r, 5); scale_sides(r.blows[1], 6, 5); scale_sides(r.blows[3], 6, 5); break;
    case 9: add_ac(r, 2); add_freq(r, 8); add_vision(r, 2, 5); clear_named(r, "HURT_LITE"); break;
    case 10: add_freq(r, 5); add_ac(r, 5); add_vision(r, 2, 4); scale_hit_dice(r, 5, 4); break;
    case 11:
        set_named(r, r.level < 15 ? "BLIND" : "INVISIBLE");
        scale_hit_dice(r, 3, 4);
        set_named(r, "HURT_LITE");
        break;
    case 12: set_named(r, "ANIMAL"); scale_hit_dice(r, 4, 3); clear_named(r, "IM_FIRE"); break;
    default: break;
    }
}

void apply_ghost_class_template(monster_race& r, monster& m, int player_class) {
    // The tests below are "greater than", so L > 24 takes effect from level 25.
    const int L = r.level;
    auto add_if = [&](bool condition, const char* name) {
        if (condition) set_named(r, name);
    };
    switch (player_class) {
    case 0:
        // 0 to 10 become 5 and higher values lose 5, so 12 becomes 7; the frequency is nonzero
        // from here on.
        r.spell_freq = r.spell_freq <= 10 ? 5 : static_cast<uint8_t>(r.spell_freq - 5);
        add_if(L > 24 && r.spell_freq, "BOLT");
        add_if(L > 54 && r.spell_freq, "ARCHER");
        r.spell_power = clamp_byte(r.spell_power * 2L / 3);
        scale_hit_dice(r, 4, 3);
        add_ac(r, 5);
        scale_all_sides(r, 3, 2);
        break;
    case 1:
        freq_or(r, 10, 10);
        // The missile spells go before the magic ones are added, so a loaded race does not keep
        // them.
        clear_named(r, "SHOT");
        clear_named(r, "ARROW");
        clear_named(r, "BOLT");
        set_named(r, "BOLT_MANA");
        add_if(L > 11, "BALL_POIS");
        // Some weaker spells have an upper level too: BOLT_ELEC is given at 14 to 24, and
        // BALL_ELEC takes over at 25.
        add_if(L > 13 && L < 25, "BOLT_ELEC");
        add_if(L > 16 && L < 35, "BEAM_ICE");
        add_if(L > 24, "BALL_ELEC");
        add_if(L > 34, "BALL_COLD");
        add_if(L > 44, "BALL_ACID");
        add_if(L > 64, "BALL_MANA");
        add_if(L > 19, "SLOW");
        add_if(L > 19, "HASTE");
        add_if(L > 39, "HOLD");
        if (L > 39) raise_speed(m, 5);
        set_named(r, "BLINK");
        set_named(r, "BLIND");
        add_if(L > 26, "TPORT");
        add_if(L > 55, "TELE_AWAY");
        scale_hit_dice(r, 3, 4);
        scale_all_sides(r, 2, 3);
        scale_mana(r, 2, 3);
        break;
    case 2:
        freq_or(r, 10, 5);
        set_named(r, "WOUND");
        add_if(L > 34, "BALL_LITE");
        add_if(L > 64, "BEAM_NETHR");
        add_if(L > 29, "BLINK");
        set_named(r, "SCARE");
        add_if(L > 44, "HOLD");
        add_if(L > 54, "FORGET");
        set_named(r, "HEAL");
        add_if(L > 24, "CURE");
        add_if(L > 29, "S_MONSTER");
        add_if(L > 49, "S_MONSTERS");
        scale_hit_dice(r, 4, 5);
        scale_mana(r, 3, 4);
        break;
    case 3:
        if (!r.spell_freq) r.spell_freq = 8;
        add_if(L > 24, "HASTE");
        if (L > 34) raise_speed(m, 5);
        scale_hit_dice(r, 4, 5);
        add_if(L > 11, "SHOT");
        add_if(L > 44 && r.spell_freq, "ARCHER");
        add_if(L > 24, "BALL_POIS");
        set_named(r, "DARKNESS");
        add_if(L > 16, "TRAPS");
        add_if(L > 34, "TELE_TO");
        add_if(L > 19, "BLINK");
        add_if(L > 24, "BLIND");
        // Levels 20 to 39 get WEIRD_MIND, and from 40 on EMPTY_MIND is given in its place.
        if (L > 39) set_named(r, "EMPTY_MIND");
        else add_if(L > 19, "WEIRD_MIND");
        add_if(L > 39, "INVISIBLE");
        add_if(L > 44, "S_THIEF");
        if (r.blows[0].effect == effect_HURT) r.blows[0].effect = blow_EAT_GOLD;
        if (r.blows[1].effect == effect_HURT && r.blows[2].method) r.blows[2].effect = blow_EAT_ITEM;
        scale_mana(r, 4, 5);
        break;
    case 4:
        if (!r.spell_freq) r.spell_freq = 8;
        add_vision(r, 2, 5);
        set_named(r, "ARROW");
        add_if(L > 24 && r.spell_freq, "ARCHER");
        set_named(r, "BLINK");
        add_if(L > 34, "CURE");
        add_if(L > 44, "HOLD");
        add_if(L > 54, "HEAL");
        scale_mana(r, 4, 5);
        break;
    case 5:
        if (!r.spell_freq) r.spell_freq = 8;
        clear_named(r, "SHOT");
        clear_named(r, "ARROW");
        clear_named(r, "BOLT");
        add_if(L > 59, "BALL_LITE");
        set_named(r, "SHRIEK");
        set_named(r, "SCARE");
        add_if(L > 5, "WOUND");
        add_if(L > 24, "CURE");
        add_if(L > 29, "HEAL");
        add_if(L > 34, "BLINK");
        add_if(L > 44, "HOLD");
        for (const char* immunity : {"IM_ACID", "IM_ELEC", "IM_FIRE", "IM_COLD"}) set_named(r, immunity);
        scale_mana(r, 4, 5);
        break;
    case 6:
        freq_or(r, 10, 5);
        // In these pairs the ball takes the bolt's or beam's place from its own level on. Level 36
        // gets BALL_ELEC and BALL_COLD, but still BOLT_FIRE, BOLT_ACID, BOLT_POIS and BOLT_WATER.
        set_named(r, L > 29 ? "BALL_ELEC" : "BEAM_ELEC");
        if (L > 34) set_named(r, "BALL_COLD");
        else add_if(L > 9, "BOLT_COLD");
        if (L > 39) set_named(r, "BALL_FIRE");
        else add_if(L > 14, "BOLT_FIRE");
        if (L > 39) set_named(r, "BALL_ACID");
        else add_if(L > 19, "BOLT_ACID");
        if (L > 44) set_named(r, "BALL_POIS");
        else add_if(L > 24, "BOLT_POIS");
        add_if(L > 29, "BOLT_PLAS");
        if (L > 49) set_named(r, "BALL_STORM");
        else add_if(L > 34, "BOLT_WATER");
        add_if(L > 54, "BALL_CONFU");
        add_if(L > 54, "BALL_SOUND");
        add_if(L > 59, "ARC_FORCE");
        add_if(L > 24, "CURE");
        add_if(L > 54, "HEAL");
        add_if(L < 40, "S_ANT");
        add_if(L < 40, "S_SPIDER");
        add_if(L > 20, "S_HOUND");
        add_if(L > 20, "S_ANIMAL");
        scale_hit_dice(r, 4, 5);
        scale_mana(r, 3, 4);
        break;
    case 7:
        freq_or(r, 10, 10);
        add_if(L > 49, "SHADOW_MAGIC");
        set_named(r, "BOLT_MANA");
        add_if(L > 4, "BALL_POIS");
        set_named(r, "DARKNESS");
        set_named(r, "WOUND");
        add_if(L > 14, "BALL_DARK");
        add_if(L > 44, "BALL_NETHR");
        add_if(L > 54, "BALL_MANA");
        add_if(L > 54, "ARC_HFIRE");
        for (const char* spell : {"BLINK", "SCARE", "BLIND"}) add_if(L > 9, spell);
        add_if(L > 19, "CONF");
        add_if(L > 29, "TPORT");
        add_if(L > 39, "HOLD");
        if (L > 49) set_named(r, "BRAIN_SMASH");
        else add_if(L > 29, "MIND_BLAST");
        add_if(L > 19, "S_DEMON");
        add_if(L > 69, "S_HI_DEMON");
        add_if(L > 29, "S_UNDEAD");
        add_if(L > 79, "S_HI_UNDEAD");
        scale_hit_dice(r, 3, 4);
        scale_all_sides(r, 2, 3);
        scale_mana(r, 2, 3);
        break;
    case 8: {
        // From level 10 a race without spells gets 6 and another keeps three quarters: 8 becomes
        // 6. Below that the frequency is untouched.
        if (L > 9) r.spell_freq = r.spell_freq ? clamp_byte(r.spell_freq * 3L / 4) : 6;
        add_if(L > 11 && L < 45, "MISSL");
        add_if(L > 44, "PMISSL");
        add_if(L > 49, "ARCHER");
        add_if(L > 54, "SHADOW_MAGIC");
        add_if(L > 14, "BOLT_POIS");
        add_if(L > 24, "BOLT_MANA");
        add_if(L > 54, "BOLT_NETHR");
        add_if(L > 9, "DARKNESS");
        add_if(L > 14, "SCARE");
        add_if(L > 14, "SLOW");
        add_if(L > 24, "BLINK");
        add_if(L > 29, "BLIND");
        add_if(L > 39, "TRAPS");
        add_if(L > 49, "TPORT");
        add_if(L > 59, "HOLD");
        add_if(L > 34, "WEIRD_MIND");
        add_if(L > 44, "INVISIBLE");
        if (L > 29) {
            // The new effect goes by the blow's position, and only plain hurt blows change; one
            // with a special effect keeps it.
            const uint8_t effects[monster_blow_max] = {effect_POISON, effect_BLIND, effect_CONFUSE, blow_EAT_ITEM};
            for (int i = 0; i < monster_blow_max; i++)
                if (r.blows[i].effect == effect_HURT) r.blows[i].effect = effects[i];
        }
        scale_mana(r, 4, 5);
        break;
    }
    default: break;
    }
}

bool read_bones_into_ghost(int race, monster* record, bool force) {
    monster_race* r = race_record(race);
    if (!r || !(r->flags2 & mon2_PLAYER_GHOST)) return true;
    const int depth = player->current_depth;
    // Refuses a race more than 5 levels below the depth: at depth 30 it must be level 25 or
    // higher. This return comes before the snapshot, so nothing has changed and there is nothing
    // to undo.
    if (!force && r->level < depth - 5) return false;
    ghost_race = static_cast<int16_t>(race);
    // Must come before any template, which would otherwise work on the last ghost's fields.
    loaded_ghost_race& loaded = rebuild_from_loaded(*r);
    // Taken before the file search, which changes bones_number, and before the rating is raised.
    undo = {bones_number, level_rating, level_is_special};
    ghost_speech_type = 0;
    ghost_speech_text[0] = 0;
    // Takes the speed changes when the caller passes no monster, so the templates need no null
    // test.
    monster spare{};
    monster& m = record ? *record : spare;
    // A speed of 0 counts as not set yet; the templates add to and subtract from it, so it needs
    // the race's speed as a base.
    if (!m.current_speed) m.current_speed = r->speed;

    char folder[1024];
    // Without the folder no file can be there: nothing is tried.
    const bool folder_found = bones_folder_path(folder, sizeof folder) && platform_is_folder(folder);
    FILE* file = folder_found ? find_bones_file(folder, force) : nullptr;
    bones_contents bones{};
    const bool read = file && read_bones(file, &bones);
    if (file) std::fclose(file);
    if (!read) {
        if (force) {
            // The saved ghost stays, nameless, its file gone.
            copy_bounded(ghost_name, "Nobody", sizeof ghost_name);
            ghost_speech_type = 0;
            ghost_speech_text[0] = 0;
            // The race is as loaded here; recording that keeps the next rebuild from comparing
            // with an older ghost's fields.
            loaded.reshaped = take_fields(*r);
            return true;
        }
        // The file may have opened and then proved unreadable, in which case the search left its
        // number here.
        bones_number = 0;
        loaded.reshaped = take_fields(*r);
        return false;
    }
    int sex = bones.sex;
    // Sex is drawn at random when it is 2 or more, or when the class is negative. Such a class is
    // not rerolled below, and the class template ignores it.
    if (sex >= 2 || bones.player_class < 0) sex = static_cast<int>(random_below(2));
    if (sex == 0) r->flags1 |= mon1_FEMALE;
    else if (sex == 1) r->flags1 |= mon1_MALE;
    const int race_count = limits ? limits->p_race_count : 0;
    int player_race = bones.race;
    // A race out of range is rerolled only if the limits give a count; otherwise it reaches the
    // template, which ignores numbers it has no case for.
    if ((player_race < 0 || player_race >= race_count) && race_count > 0)
        player_race = static_cast<int>(random_below(race_count));
    apply_ghost_race_template(*r, m, player_race);
    int player_class = bones.player_class;
    if (player_class >= class_count) player_class = static_cast<int>(random_below(class_count));
    apply_ghost_class_template(*r, m, player_class);
    // Each level below 75 adds one and a half: at depth 80 a power of 60 becomes 60 + 15 / 2 = 67.
    if (depth > 75) r->spell_power = clamp_byte(r->spell_power + (depth - 75) * 3L / 2);
    level_rating = clamp_word(long{level_rating} + 10);
    level_is_special = 1;
    if (race_lore* lore = lore_record(race)) lore->sightings = 1;
    // Must follow the last change to the race, or the next rebuild would not recognise this ghost
    // and would take its fields as the loaded ones.
    loaded.reshaped = take_fields(*r);
    return true;
}

// Only meaningful after a setup that took the snapshot. The race keeps its ghost shape;
// rebuild_from_loaded restores it at the next setup.
void undo_ghost_setup() {
    bones_number = undo.bones_number;
    level_rating = undo.level_rating;
    level_is_special = undo.level_is_special;
}

// Needed when the race file is reloaded, since the kept fields would describe the old data.
void forget_loaded_ghost_races() { loaded_races.clear(); }

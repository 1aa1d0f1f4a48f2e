/*
 * Parses monster.txt and vault.txt one line at a time: an "N:" line opens a record, and later
 * lines fill the header's current record until the next one. Flag and spell words share one
 * lookup, which differs in the range of tables it searches. A vault's map is measured against its
 * height and width as its lines arrive, again when the next vault opens, and over the whole file
 * in check_vault_maps, which also covers the last vault.
 */
#include "data/parse_monster.h"

#include <cstring>

#include "data/flag_names.h"
#include "data/named_record.h"
#include "foundation/text.h"

monster_race* monster_race_table = nullptr;
vault* vault_table = nullptr;

namespace {

const char unknown_monster_flag[] = "Unknown monster flag '%s'.";

int set_race_flag_in(monster_race* race, const char* word, int first_table, int table_count) {
    // The order has to match monster_flag_names: three flag words, then four spell words. The same
    // offset is applied to both arrays, so with first_table 3 the search starts at the first spell
    // table and at spells1.
    uint32_t* const words[] = {&race->flags1,  &race->flags2,  &race->flags3, &race->spells1,
                               &race->spells2, &race->spells3, &race->spells4};
    if (set_flag_by_name(monster_flag_names + first_table, table_count, words + first_table,
                         word)) {
        return 0;
    }
    show_data_message_with_word(unknown_monster_flag, word);
    return 1;
}

// Cuts text at the next ':' and returns what follows it (or the end of the text).
char* cut_at_colon(char* text) {
    char* colon = std::strchr(text, ':');
    // Returning the terminator gives the caller an empty string, so cutting again works and a
    // missing effect or dice part simply reads as empty.
    if (!colon) return text + std::strlen(text);
    *colon = '\0';
    return colon + 1;
}

// "B:<method>[:<effect>[:<dice>d<sides>]]" into the first free blow.
int parse_blow_line(char* line, monster_race* race) {
    monster_blow* blow = nullptr;
    for (monster_blow& b : race->blows) {
        if (b.method == 0) {
            blow = &b;
            break;
        }
    }
    // All four slots are taken, so a fifth "B:" line is a syntax error.
    if (!blow) return parse_error_syntax;
    char* method = line + 2;
    char* effect = cut_at_colon(method);
    char* dice = cut_at_colon(effect);
    // An empty method would leave the blow looking free.
    int method_code = find_flag_name(blow_method_names, 1, blow_method_count, method);
    // The search includes position 0, so a blow without an effect gets code 0.
    int effect_code = find_flag_name(blow_effect_names, 0, blow_effect_count, effect);
    if (method_code < 0 || effect_code < 0) return parse_error_syntax;
    long values[2] = {0, 0};
    // The dice part may be left out, which stores 0 dice and 0 sides.
    if (*dice) {
        int got = scan_numbers(dice, "%dd%d", values, 2);
        if (got < 0) return parse_error_bounds;
        if (got == 0) return parse_error_syntax;
    }
    // Filled apart from the record, so a number that does not fit leaves the slot free. The casts
    // lose nothing, as both codes are below 30.
    monster_blow parsed{static_cast<uint8_t>(method_code), static_cast<uint8_t>(effect_code), 0,
                        0};
    if (int code = store_number(&parsed.dice, values[0])) return code;
    if (int code = store_number(&parsed.sides, values[1])) return code;
    *blow = parsed;
    return parse_ok;
}

// A whole decimal number after prefix in word; false when word is not of that form.
bool read_prefixed_number(const char* word, const char* prefix, long* value) {
    if (!has_prefix(word, prefix)) return false;
    const char* end;
    int code = read_decimal(word + std::strlen(prefix), &end, value);
    // An overflowing number still counts as a match, so the caller handles it as a bad value
    // instead of looking the word up as a spell name.
    if (code == parse_error_bounds) {
        *value = -1;  // out of every range below
        return true;
    }
    // Trailing characters spoil the match: "1_IN_4x" goes on to the spell name lookup.
    return code == parse_ok && *end == '\0';
}

int parse_spell_word(monster_race* race, const char* word) {
    long value;
    if (read_prefixed_number(word, "1_IN_", &value)) {
        // The division drops the remainder, so 1_IN_3 becomes 33. The bound of 100 keeps the
        // result at 1 or more, and the lower bound prevents a division by zero.
        if (value < 1 || value > 100) return parse_error_spell_frequency;
        race->spell_freq = static_cast<uint8_t>(100 / value);
        return parse_ok;
    }
    if (read_prefixed_number(word, "POW_", &value)) return store_number(&race->spell_power, value);
    // The setter has already shown the unknown word; its 1 is turned into a parse code here.
    return set_monster_race_spell_by_name(race, word) ? parse_error_flag : parse_ok;
}

int parse_race_info_line(const char* line, monster_race* race) {
    long v[6];
    if (int code = scan_all_numbers(line + 2, "%d:%dd%d:%d:%d:%d", v, 6)) return code;
    monster_race r = *race;
    // "I:110:3d8:20:15:40" gives speed 110, hit dice 3d8, vision 20, armour 15 and sleep 40. The
    // copy keeps the race unchanged if one of them does not fit its field.
    int code = store_numbers(v, &r.speed, &r.hit_dice, &r.hit_sides, &r.vision, &r.ac, &r.sleep);
    if (!code) *race = r;
    return code;
}

int parse_race_worth_line(const char* line, monster_race* race) {
    long v[4];
    if (int code = scan_all_numbers(line + 2, "%d:%d:%d:%d", v, 4)) return code;
    // Level and rarity are judged together on the copy: level 128 passes with rarity 0 and is
    // refused with any other.
    monster_race r = *race;
    int code = store_numbers(v, &r.level, &r.rarity, &r.mana, &r.exp);
    // Random generation sorts races by level into 128 slots.
    if (!code && r.rarity && r.level >= 128) code = parse_error_bounds;
    if (!code) *race = r;
    return code;
}

// 0, or the code of a map that does not hold exactly height x width characters.
int check_vault_map(const data_file_header* header, const vault* v) {
    // Text offset 0 means no map yet and counts as length 0. A vault of height 3 and width 5 needs
    // exactly 15 characters: 14 are too few and 16 break the size.
    size_t used = v->text ? std::strlen(header->texts + v->text) : 0;
    size_t size = size_t{v->height} * v->width;
    if (used > size) return parse_error_vault_size;
    if (used < size) return parse_error_too_few;
    return parse_ok;
}

}  // namespace

// Searches tables 0 to 2, so a spell name on an "F:" line is unknown.
int set_monster_race_flag_by_name(monster_race* race, const char* word) {
    return set_race_flag_in(race, word, 0, monster_flag_word_count);
}

// Searches tables 3 to 6, so a flag name on an "S:" line is unknown.
int set_monster_race_spell_by_name(monster_race* race, const char* word) {
    return set_race_flag_in(race, word, monster_flag_word_count, monster_spell_word_count);
}

int parse_monster_race_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        return open_named_record_of<monster_race>(line, header);
    }
    if (!std::strchr("GIWBFSD", line[0])) return parse_error_directive;
    monster_race* race = current_record<monster_race>(header);
    if (!race) return parse_error_missing_header;
    switch (line[0]) {
        case 'G':
            return parse_glyph_line(line, &race->default_char, &race->default_attr);
        case 'I':
            return parse_race_info_line(line, race);
        case 'W':
            return parse_race_worth_line(line, race);
        case 'B':
            return parse_blow_line(line, race);
        case 'F':
            return parse_flag_list(line, race, set_monster_race_flag_by_name);
        case 'S': {
            char* cursor = line + 2;
            while (char* word = next_list_word(&cursor)) {
                // The line ends at the first bad word; what earlier words set stays set.
                if (int code = parse_spell_word(race, word)) return code;
            }
            return parse_ok;
        }
        default:
            return append_description_line(line, header, &race->text);
    }
}

int parse_vault_line(char* line, data_file_header* header) {
    // Taken before an "N:" line moves the current record on, so at that point it is still the
    // previous vault.
    vault* v = current_record<vault>(header);
    if (line[0] == 'N') {
        if (v) {
            // The next "N:" line is where a map is known to be finished, so too few characters can
            // be told here but not while "D:" lines still come.
            if (int code = check_vault_map(header, v)) return code;
        }
        return open_named_record_of<vault>(line, header);
    }
    if (line[0] != 'D' && line[0] != 'X') return parse_error_directive;
    if (!v) return parse_error_missing_header;
    // Once the size is known the map may not grow past it.
    bool sized = v->height && v->width;
    if (line[0] == 'D') {
        size_t used = v->text ? std::strlen(header->texts + v->text) : 0;
        // With height 2 and width 10, 15 characters stored and 6 more on the line make 21, which
        // is over 20 and refused before anything is appended.
        if (sized && used + std::strlen(line + 2) > size_t{v->height} * v->width) {
            return parse_error_vault_size;
        }
        return append_description_line(line, header, &v->text);
    }
    long x[6];
    if (int code = scan_all_numbers(line + 2, "%d:%d:%d:%d:%d:%d", x, 6)) return code;
    vault parsed = *v;
    int code = store_numbers(x, &parsed.type, &parsed.rating, &parsed.height, &parsed.width,
                             &parsed.min_level, &parsed.max_level);
    if (code) return code;
    if (parsed.max_level == 0) parsed.max_level = vault_level_unbounded;
    size_t used = parsed.text ? std::strlen(header->texts + parsed.text) : 0;
    // Map lines may come before the size, so what is already stored is measured against it. A
    // shorter map passes, as more lines may follow.
    if (used > size_t{parsed.height} * parsed.width) return parse_error_vault_size;
    *v = parsed;
    return parse_ok;
}

// Stops at the first named vault whose map does not fit and leaves its index in
// parse_error_record, which is not touched when all maps fit.
int check_vault_maps(data_file_header* header) {
    for (long i = 0; i < header->record_count; ++i) {
        auto* v = static_cast<const vault*>(get_data_record(header, i));
        if (!v->name) continue;
        if (int code = check_vault_map(header, v)) {
            parse_error_record = static_cast<int32_t>(i);
            return code;
        }
    }
    return parse_ok;
}

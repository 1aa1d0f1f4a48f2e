/*
 * Fills the player tables, with one parser per data file, called for one line at a time. In six of
 * the files an N line opens a record and the lines after it fill the header's current one;
 * cost_adj has no N lines and numbers its rows itself. Lists spread over several lines keep their
 * position in header->counters or, for chests, in the record. The shop and price parsers need
 * limits to be set beforehand, since they take their row sizes from it. check_history_charts works
 * across two finished tables, so it has to come after both files are parsed.
 */
#include "data/parse_player.h"

#include <cstring>

#include "data/flag_names.h"
#include "data/named_record.h"

p_race* p_race_table = nullptr;
p_class* p_class_table = nullptr;
p_magic* p_magic_table = nullptr;
p_chest* p_chest_table = nullptr;
p_hist* p_hist_table = nullptr;
shop_own* shop_own_table = nullptr;
uint8_t* cost_adj_table = nullptr;

namespace {

const char unknown_special[] = "Unknown player special flag '%s'.";

// Stores count values into fields, all or none: 0, or 8 when one does not fit.
template <typename T>
int store_number_array(T* fields, const long* values, int count) {
    // A first pass over the whole row keeps a number that does not fit from leaving the record
    // half written.
    for (int i = 0; i < count; ++i) {
        if (!number_fits<T>(values[i])) return parse_error_bounds;
    }
    for (int i = 0; i < count; ++i) fields[i] = static_cast<T>(values[i]);
    return parse_ok;
}

// count ':'-separated numbers after the directive into fields.
template <typename T>
int parse_number_row(const char* line, T* fields, int count) {
    long values[16];
    static const char pattern[] = ":%d:%d:%d:%d:%d:%d:%d:%d:%d:%d:%d:%d:%d:%d:%d:%d";
    // Each number takes the three characters of ":%d", so the last 3 * count characters of the
    // pattern ask for exactly count numbers: a count of 6 starts 18 characters before its end.
    // Reading begins at line + 1 because the pattern starts with the colon. count must not exceed
    // 16, the size of values.
    if (int code = scan_all_numbers(line + 1, pattern + sizeof pattern - 1 - 3 * count, values,
                                    count)) {
        return code;
    }
    return store_number_array(fields, values, count);
}

// Numbers separated by ':' up to the end of the line, exactly count of them: 1 when fewer
// or when something else stands there, 10 when more.
int read_number_list(const char* data, long* values, int count) {
    const char* p = data;
    for (int i = 0;; ++i) {
        const char* end;
        // Tested before the read, so values is not written past its end. With a count of 2,
        // "1:2:3" reads two numbers, steps over the second colon and stops here, while "1" ends
        // early and is a syntax error.
        if (i == count) return parse_error_too_many;
        int code = read_decimal(p, &end, &values[i]);
        if (code) return code;
        while (*end == ' ') ++end;
        if (!*end) return i + 1 == count ? parse_ok : parse_error_syntax;
        if (*end != ':') return parse_error_syntax;
        p = end + 1;
    }
}

// "N:<index>" of the files whose records have no name: 4 when below 0 or not above the
// last, 2 at or beyond the count.
int open_numbered_record(const char* line, data_file_header* header) {
    long index;
    const char* end;
    int code = read_decimal(line + 2, &end, &index);
    // On overflow read_decimal still delivers a clamped value, and its sign tells whether the
    // index was far too low or far too high.
    if (code == parse_error_bounds) return index < 0 ? parse_error_sequence : parse_error_obsolete;
    if (code) return code;
    // Caught here because open_data_record would answer parse_error_entries for the same index.
    if (index >= 0 && index >= header->record_count) return parse_error_obsolete;
    return open_data_record(header, index);
}

int set_special_bit(uint32_t* specials, int first, const char* word) {
    // The word is looked up only within the 32 names starting at first, so the position always
    // yields a bit inside the uint32_t. With first at 128, a name found at 131 sets bit 3, the
    // value 8.
    int position = find_flag_name(player_special_names.data(), first, first + 32, word);
    if (position < 0) {
        show_data_message_with_word(unknown_special, word);
        return 1;
    }
    *specials |= uint32_t{1} << (position - first);
    return 0;
}

int parse_class_choices(char* line, p_race* race) {
    char* cursor = line + 2;
    // The mask is built in a copy, so a malformed word leaves the record as it was, while several
    // C lines add up. Starting from 0, "C:0 | 2" sets bits 0 and 2 and gives 5.
    uint16_t choices = race->class_choices;
    while (char* word = next_list_word(&cursor)) {
        long number;
        const char* end;
        int code = read_decimal(word, &end, &number);
        if (code == parse_error_bounds) continue;  // no class of that number
        if (code || *end) return parse_error_syntax;
        // Numbers without a bit in the 16-bit mask are passed over without an error, like those
        // that overflow.
        if (number >= 0 && number < 16) choices |= static_cast<uint16_t>(1u << number);
    }
    race->class_choices = choices;
    return parse_ok;
}

// Class parse state: titles, start items and specialties given so far.
enum { class_titles_given, class_items_given, class_specialties_given };

// Appends one start item per E line. The slot comes from the header's counter, which goes back to
// 0 when the next class opens.
int parse_class_items(const char* line, data_file_header* header, p_class* cls) {
    long v[4];
    if (int code = scan_all_numbers(line + 2, "%d:%d:%d:%d", v, 4)) return code;
    // Both quantities have an error code of their own, so they are tested before store_numbers
    // gets to judge them by the size of the fields.
    if (v[2] < 0 || v[2] > class_start_number_max || v[3] < 0 || v[3] > class_start_number_max) {
        return parse_error_item_count;
    }
    int32_t& given = header->counters[class_items_given];
    if (given >= class_start_item_max) return parse_error_syntax;
    class_start_item& item = cls->start_items[given];
    if (int code = store_numbers(v, &item.tval, &item.sval, &item.min, &item.max)) return code;
    // Counted only after all four numbers are stored; a refused line leaves the slot free.
    ++given;
    return parse_ok;
}

int parse_class_specialties(char* line, data_file_header* header, p_class* cls) {
    // Held by reference, so a second L line goes on in the slot where the first one stopped.
    int32_t& given = header->counters[class_specialties_given];
    char* cursor = line + 2;
    int code = parse_ok;
    while (char* word = next_list_word(&cursor)) {
        if (given >= class_specialty_max) {
            code = parse_error_too_many;
            break;
        }
        if (add_p_class_specialty_by_name(cls, word, given)) {
            code = parse_error_flag;
            break;
        }
        ++given;
    }
    // Done after an error as well. The rest must hold the marker, because 0 is a valid position,
    // that of the first name in player_special_names.
    for (int slot = given; slot < class_specialty_max; ++slot) cls->specialties[slot] = no_specialty;
    return code;
}

// A history walk draws 1..100 and takes the chart's first fragment whose roll reaches it,
// so a chart it may enter needs a fragment of roll 100 or more.
bool chart_can_be_drawn(const data_file_header* histories, long chart) {
    for (long i = 0; i < histories->record_count; ++i) {
        auto* h = static_cast<const p_hist*>(get_data_record(histories, i));
        // With rolls 40 and 100, a draw of 73 passes the first fragment and takes the second. With
        // 40 and 90, a draw of 95 would find nothing.
        if (h->chart == chart && h->roll >= 100) return true;
    }
    return false;
}

}  // namespace

int set_p_race_flag_by_name(p_race* race, const char* word) {
    if (set_object_flag_by_name(race->flags1, race->flags2, race->flags3, word)) return 0;
    show_data_message_with_word("Unknown player flag '%s'.", word);
    return 1;
}

int set_p_race_special_by_name(p_race* race, const char* word) {
    return set_special_bit(&race->specials, race_special_first, word);
}

int set_p_class_special_by_name(p_class* cls, const char* word) {
    return set_special_bit(&cls->specials, class_special_first, word);
}

int add_p_class_specialty_by_name(p_class* cls, const char* word, int slot) {
    // no_specialty ends the searched range, so the marker of an empty slot cannot come back as a
    // real position.
    int position = find_flag_name(player_special_names.data(), 0, no_specialty, word);
    // The slot is tested before the write into specialties; one outside the array gets the same
    // message and result as an unknown word.
    if (position < 0 || slot < 0 || slot >= class_specialty_max) {
        show_data_message_with_word(unknown_special, word);
        return 1;
    }
    cls->specialties[slot] = static_cast<uint8_t>(position);
    return 0;
}

int parse_p_race_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        return open_named_record_of<p_race>(line, header);
    }
    if (!std::strchr("SRMXIHWCFU", line[0])) return parse_error_directive;
    p_race* race = current_record<p_race>(header);
    if (!race) return parse_error_missing_header;
    switch (line[0]) {
        case 'S':
            return parse_number_row(line, race->stat_adj, stat_count);
        case 'R':
            return parse_number_row(line, race->skills, skill_count);
        case 'M':
            return parse_number_row(line, race->skill_gains, skill_count);
        case 'X':
            return scan_into(line + 2, "%d:%d:%d", &race->hit_die, &race->exp_factor,
                             &race->infravision);
        case 'I':
            return scan_into(line + 2, "%d:%d:%d", &race->history_chart, &race->base_age,
                             &race->age_range);
        case 'H':
            return scan_into(line + 2, "%d:%d:%d:%d", &race->male_height,
                             &race->male_height_range, &race->female_height,
                             &race->female_height_range);
        case 'W':
            return scan_into(line + 2, "%d:%d:%d:%d", &race->male_weight,
                             &race->male_weight_range, &race->female_weight,
                             &race->female_weight_range);
        case 'C':
            return parse_class_choices(line, race);
        case 'F':
            return parse_flag_list(line, race, set_p_race_flag_by_name);
        default:
            return parse_flag_list(line, race, set_p_race_special_by_name);
    }
}

int parse_p_class_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        int code = open_named_record_of<p_class>(line, header);
        if (!code) {
            // T, E and L lines append by these counters. Without the reset a second class would
            // start in the slots after those of the first.
            for (int32_t& counter : header->counters) counter = 0;
        }
        return code;
    }
    if (!std::strchr("TSCXIUELA", line[0])) return parse_error_directive;
    p_class* cls = current_record<p_class>(header);
    if (!cls) return parse_error_missing_header;
    switch (line[0]) {
        case 'T': {
            int32_t& given = header->counters[class_titles_given];
            if (given >= class_title_count) return parse_error_too_many;
            // Every title has its own field, and a field still at 0 starts a new string in the
            // text pool. Writing to the same field twice would join the two texts instead.
            if (!store_record_text(&cls->titles[given], header, line + 2)) return parse_error_memory;
            ++given;
            return parse_ok;
        }
        case 'S':
            return parse_number_row(line, cls->stat_adj, stat_count);
        case 'C':
            return parse_number_row(line, cls->skills, skill_count);
        case 'X':
            return parse_number_row(line, cls->skill_gains, skill_count);
        case 'I':
            return scan_into(line + 2, "%d:%d", &cls->hit_die, &cls->sense_base);
        case 'U':
            return parse_flag_list(line, cls, set_p_class_special_by_name);
        case 'E':
            return parse_class_items(line, header, cls);
        case 'L':
            return parse_class_specialties(line, header, cls);
        default:
            return scan_into(line + 2, "%d:%d:%d:%d:%d:%d", &cls->weapon_weight_min,
                             &cls->weapon_weight_max, &cls->weapon_overweight_penalty,
                             &cls->weapon_max_penalty, &cls->weapon_underweight_bonus,
                             &cls->weapon_max_bonus);
    }
}

// An R line gives the general values, an M line the book starts, and S lines the spells in file
// order. counters[0] holds the next free spell slot and goes back to 0 with each new record.
int parse_p_magic_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        int code = open_numbered_record(line, header);
        if (!code) header->counters[0] = 0;
        return code;
    }
    if (!std::strchr("RMS", line[0])) return parse_error_directive;
    p_magic* magic = current_record<p_magic>(header);
    if (!magic) return parse_error_missing_header;
    if (line[0] == 'R') {
        int code = scan_into(line + 2, "%d:%d:%d:%d:%d:%d", &magic->book_tval,
                             &magic->spell_stat, &magic->has_mana, &magic->spell_first,
                             &magic->spell_weight, &magic->spell_weight_divisor);
        if (code) return code;
        // 1 INT .. 5 CHR; 0 (none) only for a class without books
        bool stat_fits = magic->spell_stat < stat_count && (magic->spell_stat || !magic->book_tval);
        // The six numbers are already in the record here; this relates two of them. spell_stat 0
        // passes when book_tval is 0 and is refused otherwise.
        return stat_fits ? parse_ok : parse_error_bounds;
    }
    if (line[0] == 'M') {
        long v[magic_book_max];
        // The line must give exactly magic_book_max numbers, since the loop and the store below
        // use the whole array.
        if (int code = read_number_list(line + 2, v, magic_book_max)) return code;
        for (long start : v) {
            // magic_spell_max itself is accepted although the last spell has index magic_spell_max
            // - 1, so a book may start just past the spells.
            if (start < 0 || start > magic_spell_max) return parse_error_bounds;
        }
        return store_number_array(magic->book_starts, v, magic_book_max);
    }
    int32_t& given = header->counters[0];
    if (given >= magic_spell_max) return parse_error_too_many;
    long v[6];
    if (int code = scan_all_numbers(line + 2, "%d:%d:%d:%d:%d:%d", v, 6)) return code;
    // Has a limit of its own, which is tested before anything is written to the spell.
    if (v[0] < 0 || v[0] > spell_number_max) return parse_error_bounds;
    magic_spell& spell = magic->spells[given];
    int code = store_numbers(v, &spell.spell_number, &spell.level, &spell.mana, &spell.fail,
                             &spell.exp_factor, &spell.energy_class);
    // A refused spell does not use up its slot.
    if (!code) ++given;
    return code;
}

int parse_p_chest_line(char* line, data_file_header* header) {
    if (line[0] == 'N') return open_numbered_record(line, header);
    if (line[0] != 'C') return parse_error_directive;
    p_chest* chest = current_record<p_chest>(header);
    if (!chest) return parse_error_missing_header;
    // The fill level lives in the record instead of header->counters, so an N line has nothing to
    // reset. The test keeps both arrays from being overrun.
    if (chest->count >= chest_entry_max) return parse_error_too_many;
    int code = scan_into(line + 2, "%d:%d", &chest->tvals[chest->count],
                         &chest->weights[chest->count]);
    // tvals and weights share one index, so it moves only when both numbers were stored.
    if (!code) ++chest->count;
    return code;
}

int parse_p_hist_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        long v[4];
        // An N line holds four data values and no index, which is why open_numbered_record is not
        // used.
        if (int code = scan_all_numbers(line, "N:%d:%d:%d:%d", v, 4)) return code;
        // Fragments are numbered by their place in the file.
        long index = parse_error_record + 1L;
        // parse_error_record is -1 at the start of a file, so the first N line gets record 0. A
        // surplus fragment is answered with parse_error_obsolete, where open_data_record would
        // give parse_error_entries.
        if (index >= header->record_count) return parse_error_obsolete;
        if (int code = open_data_record(header, index)) return code;
        p_hist* h = current_record<p_hist>(header);
        return store_numbers(v, &h->chart, &h->next_chart, &h->roll, &h->social_bonus);
    }
    if (line[0] != 'D') return parse_error_directive;
    p_hist* h = current_record<p_hist>(header);
    if (!h) return parse_error_missing_header;
    // Several D lines join into one text, since the field is no longer 0 after the first.
    return append_description_line(line, header, &h->text);
}

int parse_shop_own_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        // "N:<store>:<owner>:<name>"
        long v[2];
        const char* p = line + 2;
        for (long& value : v) {
            const char* end;
            int code = read_decimal(p, &end, &value);
            // A number beyond the range of long counts as outside the table, whatever its sign.
            if (code == parse_error_bounds) return parse_error_entries;
            if (code || *end != ':') return parse_error_syntax;
            p = end + 1;
        }
        const char* name = p;
        if (!*name) return parse_error_syntax;
        // Without limits this is 0, and the bounds test below then refuses every owner.
        long per_store = limits ? limits->owners_per_store : 0;
        if (v[0] < 0 || v[1] < 0) return parse_error_sequence;
        // Both bounds come before the record index is worked out from them.
        if (v[0] >= store_count || v[1] >= per_store) return parse_error_entries;
        // With 4 owners per store, "N:2:3:..." is record 2 * 4 + 3 = 11. Since open_data_record
        // wants rising indexes, the file must go through the stores in order, and through the
        // owners in order within a store.
        long index = v[0] * per_store + v[1];
        if (index >= header->record_count) return parse_error_entries;
        if (int code = open_data_record(header, index)) return code;
        uint32_t offset = store_record_name(header, name);
        // A stored name starts at offset 1 or later, so 0 can stand for a full name pool.
        if (!offset) return parse_error_memory;
        current_record<shop_own>(header)->name = offset;
        return parse_ok;
    }
    if (line[0] != 'I') return parse_error_directive;
    shop_own* owner = current_record<shop_own>(header);
    if (!owner) return parse_error_missing_header;
    int code = scan_into(line + 2, "%d:%d:%d:%d:%d:%d", &owner->owner_race, &owner->purse,
                         &owner->asking_greed, &owner->final_greed, &owner->haggle_step,
                         &owner->insult_limit);
    // From here on the values are in the record, so a failure of the race check still leaves them
    // there. Without limits that check fails too.
    if (code) return code;
    // The owner's race is a row of the price factors.
    return limits && owner->owner_race < limits->p_race_count ? parse_ok : parse_error_bounds;
}

int parse_cost_adj_line(char* line, data_file_header* header) {
    if (line[0] != 'A') return parse_error_directive;
    // The table is a plain array of bytes with one column per race, and record_count counts bytes,
    // not rows.
    long races = limits ? limits->p_race_count : 0;
    // The rows are numbered as records, so an error names the row.
    long row = parse_error_record + 1L;
    // The whole row has to fit: with 10 races, row 2 fills bytes 20 to 29 and needs a record_count
    // of at least 30.
    if (races <= 0 || (row + 1) * races > header->record_count) return parse_error_entries;
    long values[256];
    // values holds 256 numbers, so a wider row must be refused before it is read.
    if (races > 256) return parse_error_bounds;
    if (int code = read_number_list(line + 2, values, static_cast<int>(races))) return code;
    auto* bytes = static_cast<uint8_t*>(header->records);
    int code = store_number_array(bytes + row * races, values, static_cast<int>(races));
    if (code) return code;
    // Advanced only after the row is stored, so the next A line takes the row after it.
    parse_error_record = static_cast<int32_t>(row);
    return parse_ok;
}

int check_history_charts(const data_file_header* races, const data_file_header* histories,
                         bool* in_races) {
    *in_races = true;
    for (long i = 0; i < races->record_count; ++i) {
        auto* race = static_cast<const p_race*>(get_data_record(races, i));
        // A record without a name was not filled by the file and is passed over.
        if (race->name && !chart_can_be_drawn(histories, race->history_chart)) {
            // The parser's record number is reused for the report. open_data_record checks the
            // order of records against it, so this must not run while a file is being parsed.
            parse_error_record = static_cast<int32_t>(i);
            return parse_error_bounds;
        }
    }
    *in_races = false;
    // in_races changes before this pass begins, so on an error it tells which table the record
    // number belongs to.
    for (long i = 0; i < histories->record_count; ++i) {
        auto* h = static_cast<const p_hist*>(get_data_record(histories, i));
        // A roll of 0 is a slot that can never be drawn, and a next_chart of 0 leads to no further
        // chart, so neither needs a target.
        if (h->roll && h->next_chart && !chart_can_be_drawn(histories, h->next_chart)) {
            parse_error_record = static_cast<int32_t>(i);
            return parse_error_bounds;
        }
    }
    return parse_ok;
}

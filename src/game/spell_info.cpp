/*
 * Works out what the player sees and risks for each spell: the fail chance, the short info text,
 * the colours of a row and the printed list of a book. A book's tval and sval are first turned
 * into a range of entries in the class's spell array, and the other functions then take an entry
 * index from that range. Entry lookups give null for a bad index, and the callers turn that into a
 * plain answer such as a 100 percent fail chance. The info texts are built from the casting level
 * and beam chance at the moment of asking, so they follow the player's current state. The list and
 * its headings share fixed column offsets and must be changed together.
 */
#include "game/spell_info.h"

#include <algorithm>
#include <cstring>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/specialties.h"
#include "game/spell_names.h"
#include "game/spell_power.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "objects/object_core.h"

namespace {

// Books are numbered 0 to 8. book_entry_range reads up to two places beyond the sval, so
// book_starts needs at least 11 elements.
constexpr int highest_book_sval = 8;
// Spells listed at this level or above are printed as illegible, without name or numbers.
constexpr int illegible_level = 99;

// By the spell stat's table index.
constexpr uint8_t spell_fail_adjustment[38] = {0, 0, 0, 0, 0, 1,  1,  1,  1,  1,  1,  1,  2,
                                               2, 2, 3, 3, 3, 3,  3,  4,  4,  5,  6,  7,  8,
                                               9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// Lower bound of the fail chance before stunning is added, by the same index as the table above.
// Index 4 cannot get below 50 percent, while index 35 and up can reach 0.
constexpr uint8_t spell_fail_minimum[38] = {99, 99, 99, 99, 50, 40, 30, 20, 15, 12, 11, 10, 9,
                                            8,  7,  6,  6,  5,  5,  5,  4,  4,  4,  4,  3,  3,
                                            2,  2,  2,  2,  1,  1,  1,  1,  1,  0,  0,  0};

// Null when the class has no magic record or the index is outside the spell array, so each caller
// has one thing to test.
const magic_spell* entry_of(int entry) {
    if (!player_magic_record || entry < 0 || entry >= magic_spell_max) return nullptr;
    return &player_magic_record->spells[entry];
}

// Reads player_magic_record without a test, so call it only once entry_of has found an entry. A
// spell stat outside the known range is treated as index 0, the worst row, and the clamp keeps the
// result within the 38 elements of both tables.
int spell_stat_index() {
    int stat = player_magic_record->spell_stat;
    int index = stat >= 0 && stat < stat_count ? player->stat_table_index[stat] : 0;
    return std::clamp(index, 0, 37);
}

// An info text: a fixed text, or a form with up to three numbers.
struct info_form {
    // With numbers at 0 this is copied as it stands and may hold a bare percent sign. Otherwise it
    // is a format, and its placeholders must match the numbers supplied.
    const char* text;
    // Says whether the text is to be formatted. spell_info_text tests it just for zero.
    int numbers;
    int a, b, c;
};

info_form fixed(const char* text) { return {text, 0, 0, 0, 0}; }
info_form one(const char* text, int a) { return {text, 1, a, 0, 0}; }
info_form two(const char* text, int a, int b) { return {text, 2, a, b, 0}; }
info_form three(const char* text, int a, int b, int c) { return {text, 3, a, b, c}; }

// Divisions are on whole numbers and drop the remainder, so the order of factors matters: at level
// 15, 5 * L / 2 is 37, while 5 * (L / 2) would be 35. Several numbers can share a form, and
// numbers without one give an empty text.
info_form info_form_of(int n) {
    const int L = casting_level();
    const int beam = beam_chance();
    // Ten points below the normal beam chance, held at 0 so that a low chance does not show as
    // negative.
    const int weak_beam = std::max(0, beam - 10);
    switch (n) {
        // At casting level 30 this reads " dam 2d7".
        case 0: return one(" dam 2d%d", L / 10 + 4);
        case 2: case 95: case 131: return fixed(" range 10");
        case 3: return two(" dam 2d%d, rad %d", L / 5 + 1, L / 10 + 1);
        case 5: case 65: return one(" heal 2d%d", L / 4 + 5);
        case 8: return one(" dam %d, rad 2", L / 3 + 5);
        // At level 25 this gives (25 - 5) / 5 + 2 = 6 dice. Below level 5 the division rounds
        // toward zero, so level 1 still shows 2 dice and not fewer.
        case 10: return two(" dam %dd8, beam %d%%", (L - 5) / 5 + 2, beam);
        case 14: return one(" range %d", 2 * L + 50);
        case 15: case 136: return fixed(" dam 4d5");
        case 17: return two(" dam %d, range %d", L + 20, L / 10 + 3);
        case 23: return two(" dam %dd8, beam %d%%", (L - 5) / 5 + 7, beam);
        case 26: return one(" dam %d, rad 2", L + 30);
        case 28: return one(" dist %d", L / 2 + 45);
        case 29: return one(" dur %d+d20", L);
        case 30: return one(" dam %d, rad 2", L + 55);
        case 31: return one(" radius %d", 2);
        case 32: return fixed(" rad 15");
        case 33: case 34: case 35: case 36: return two(" dur %d+d%d", L, L);
        case 37: case 144: case 149: case 151: case 154: case 228: return fixed(" dur 20+d20");
        case 42: return fixed(" range 25");
        case 45: case 85: case 150: return fixed(" radius 10");
        // The radius L / 12 reads 0 below casting level 12.
        case 47: return two(" dam %d, rad %d", 5 * L / 2, L / 12);
        case 48: return one(" recover %d", L / 12 + 1);
        case 49: return fixed(" dur 30+d20");
        case 51: return one(" dur %d+d30", L + 10);
        case 52: return fixed(" dur 40");  // the defence the spell sets
        case 53: return two(" dam %dd8, beam %d%%", (L - 5) / 5 + 5, beam);
        case 54: return one(" dam %d, rad 3", L + 10);
        case 55: return one(" dam %d, rad 2", 2 * L);
        case 56: return one(" dam %d, rad 3", 3 * L);
        case 57: return one(" dam %d, rad 1", 2 * L + 80);
        case 58: return one(" dam %d, rad 4", 2 * L + 120);
        case 66: return fixed(" dur 12+d12");
        case 68: return two(" dam 2d%d, rad %d", L / 3 + 1, L / 10 + 1);
        case 71: case 132: return fixed(" halve poison");
        case 72: return one(" heal 4d%d", L / 4 + 6);
        case 74: return one(" range %d", 2 * L);
        case 75: case 169: return fixed(" dur 24+d24");
        case 79: case 182: return one(" dur %d+d10", L / 2);
        case 81: {
            // The braces around this case give the local variable its own scope, which a switch
            // needs when further labels follow. At level 40 the flat part is 10 + 20 = 30 with the
            // specialty and 10 + 10 = 20 without it, and the radius grows to 2 from level 30.
            int bonus = player_has_specialty(specialty_strong_magic) ? L / 2 : L / 4;
            return two(" dam %d+3d6, rad %d", L / 4 + bonus, L < 30 ? 1 : 2);
        }
        case 82: return one(" dur %d+d24", L);
        case 83: return one(" dur %d+d24", 3 * L / 2);
        case 84: return one(" heal 9d%d, any cut", L / 3 + 12);
        case 88: return fixed(" dur 48+d48");
        case 89: case 91: return one(" dam d%d", 3 * L);
        case 90: return fixed(" heal 300, any cut");
        case 92: case 216: return one(" dur %d+d20", L / 2);
        case 94: return one(" dam d%d, heal 300", 4 * L);
        case 96: return one(" range %d", 4 * L);
        case 97: case 147: case 246: return one(" dist %d", L / 3 + 45);
        case 107: return fixed(" heal 500, any cut");  // what the spell heals
        case 117: return one(" dam %d, rad 3", 2 * L);
        case 118: return one(" dam %d", 3 * L / 2);
        case 120: return one(" dam %d+d100", 3 * L);
        case 121: return one(" dam %d, heal 500", 5 * L);
        case 125: return two(" dam %d+d%d", L + 25, L);
        case 129: return two(" dam 2d%d, rad %d", L / 4 + 1, L / 10 + 1);
        case 133: return two(" dam %dd6, length %d", L / 8 + 2, L / 5 + 1);
        case 135: return fixed(" dam 20+d30");
        case 138: return two(" dam %dd8, beam %d%%", L / 5 + 2, weak_beam);
        case 142: return one(" dam %d", L / 5 + 2);
        case 143: return two(" dam %dd8, beam %d%%", L / 5 + 3, weak_beam);
        case 146: return two(" dam %dd8, beam %d%%", L / 5 + 5, weak_beam);
        case 148: return two(" dam %dd8, beam %d%%", L / 4 + 7, weak_beam);
        case 153: return one(" heal 2d%d, pois/cut", L / 5);
        case 155: return one(" dam %dd8, conf/slow", L / 7);
        // At level 30 this reads " dam 30+d120, rad 3", from L, 2 * 30 + 60 and 30 / 15 + 1.
        case 159: return three(" dam %d+d%d, rad %d", L, 2 * L + 60, L / 15 + 1);
        case 160: return three(" dam %d+d%d, rad %d", L, 2 * L + 40, L / 8);
        case 170: return one(" heal %dd12, any cut", L / 2 + 25);
        case 171: return three(" dam %d+d%d, rad %d", L, 2 * L + 50, L / 12 + 1);
        case 172: return three(" dam %d+d%d, rad %d", 4 * L / 5 + 30, 2 * L + 30, L / 7);
        case 173: return three(" dam %d+d%d, rad %d", 3 * L / 2, 3 * L + 50, L / 15 + 1);
        case 174: return two(" dam %d+d%d, rad 1", 2 * L + 35, 4 * L + 90);
        case 175: return three(" dam %d+d%d, rad %d", 3 * L / 2 + 40, 3 * L, L / 10);
        case 177: return one(" dur %d+d30", L / 2);
        case 178: return one(" dam d%d", 2 * L);
        case 181: return two(" dam %dd8, beam %d%%", L / 6, 2 * L);
        case 186: return fixed(" heal 500, dam 100");
        case 192: return one(" dam 2d%d", L / 7 + 5);
        case 194: return fixed(" dur 70+d70");
        case 199: return fixed(" hurt 2d4");
        case 201: return two(" dam %dd8, beam %d%%", L / 7 + 3, weak_beam);
        case 202: return one(" dam %d, poison", L + 10);
        case 206: return two(" dam %d+d%d", L + 15, 3 * L / 2);
        case 207: return two(" dam %d+d%d", L, L);
        case 208: return one(" dur 20+d%d", L / 2);
        case 209: return fixed(" range 16, hurt 1d4");
        case 215: return one(" dam %dd8, hurt 1d6", L / 3 + 2);
        case 217: return two(" dam %d+d%d", 2 * L, 2 * L);
        case 218: return one(" dam %d", L + 12);
        case 219: return two(" dam %dd8, beam %d%%", L / 2 + 1, beam);
        case 221: return one(" dam %d, rad 2", 2 * L + 50);
        case 222: return two(" dam %d+d%d, hit ~9", 2 * L + 50, L);
        case 226: return one(" range %d, hurt 2d6", 3 * L);
        case 230: return two(" %d+d%d", L / 2, L);
        case 231: return fixed(" dur d66");
        case 233: case 243: return fixed(" dur 10+d20");
        case 235: return one(" dam %dd13", 3 * L / 5);
        case 236: return one(" dam %d, hurt 2d8", 4 * L + 20);
        case 237: return two(" dam %d+d%d", 60, 2 * L);
        case 238: return two(" dam %dd11, heal %d", L / 3, 3 * L);
        case 240: return fixed(" hurt 2d7");
        case 242: return fixed(" hurt 3d6");
        case 245: return fixed(" radius 15");
        case 247: return one(" dam %d+d50", 3 * L);
        // At level 40 this shows 11 * 40 / 2 = 220 damage and radius 40 / 7 = 5.
        case 249: return two(" dam %d, rad %d", 11 * L / 2, L / 7);
        case 250: return fixed(" dur 30+d40");
        case 251: case 252: return fixed(" dur 40");
        case 255: case 264: return fixed(" 3-5 @ 50% dam");  // a text, never a format
        case 263: return fixed(" +15 skill");
        // Uses the character level itself, where the other forms use the casting level.
        case 265: return one(" rad 1, %d dam", player->character_level);
        default: return fixed("");
    }
}

}  // namespace

// Gives 100 when there is no entry or no book realm, a value no roll in cmd_cast can beat. In
// other cases the answer is at most 95, so a try has some hope.
int spell_fail_chance(int entry) {
    const magic_spell* spell = entry_of(entry);
    if (!spell || !player_magic_record->book_tval) return 100;
    int stat = spell_stat_index();
    // A level 10 spell with a base fail of 40, cast at level 15 with stat index 20 (adjustment 4),
    // gives 4 * -5 + 40 - 12 + 3 = 11. Being 2 mana short would add 10 and make it 21.
    int chance = 4 * (spell->level - player->character_level) + spell->fail - 3 * spell_fail_adjustment[stat] + 3;
    if (spell->mana > player->mana_now) chance += 5 * (spell->mana - player->mana_now);
    // The minimum is applied before the stun penalty, so being stunned raises the chance even for
    // a player already at the minimum. The cap of 95 comes last and also brings down the table's
    // 99.
    chance = std::max(chance, static_cast<int>(spell_fail_minimum[stat]));
    if (player->stun_severity > 50) chance += 20;
    else if (player->stun_severity) chance += 10;
    return std::min(chance, 95);
}

// An index without an entry counts as not reached, so callers refuse it in the same way as a spell
// that is too difficult.
bool spell_level_reached(int entry) {
    const magic_spell* spell = entry_of(entry);
    return spell && player->character_level >= spell->level;
}

void spell_info_text(char* buffer, size_t size, int spell_number) {
    if (!buffer || !size) return;
    // Leaves a valid empty string for numbers outside the range handled here.
    buffer[0] = 0;
    if (spell_number < 0 || spell_number > 265) return;
    info_form form = info_form_of(spell_number);
    // Fixed texts bypass the formatter, because " 3-5 @ 50% dam" holds a percent sign that would
    // be read as a placeholder.
    if (!form.numbers) copy_bounded(buffer, form.text, size);
    else format_to_buffer(buffer, size, form.text, form.a, form.b, form.c);
}

// True with a count of 0 is possible, and means a book of the right realm that holds nothing for
// this class. On false both outputs are 0, so a caller that ignores the answer sees an empty
// range.
bool book_entry_range(int tval, int sval, int* first, int* count) {
    *first = *count = 0;
    if (!player_magic_record || !tval || player_magic_record->book_tval != tval) return false;
    if (sval < 0 || sval > highest_book_sval) return false;
    // A book's entries run from one start up to, but not including, the next. If the two starts
    // were 9 and 17, the book would cover entries 9 to 16, a count of 8.
    int from = player_magic_record->book_starts[sval + 1];
    // The end is cut to the size of the spell array and a negative length becomes 0, so a loop
    // over the range stays inside the array.
    int to = std::min(static_cast<int>(player_magic_record->book_starts[sval + 2]), magic_spell_max);
    *first = from;
    *count = std::max(0, to - from);
    return true;
}

// Picks one of three looks: too difficult, reached but not yet cast with success, and known. Just
// the last shows the spell's numbers and takes the book's title colour. The level is tested first,
// so a spell that worked once but is now above the player's level shows as too difficult.
void look_of_spell_row(spell_row_look* look, int entry, uint8_t title_colour) {
    const magic_spell* spell = entry_of(entry);
    look->text[0] = 0;
    if (!spell || !spell_level_reached(entry)) {
        look->name_colour = look->text_colour = colour_light_slate;
        copy_bounded(look->text, " too difficult", sizeof look->text);
    } else if (!(player->spells_worked_bits[entry / 32] & (1u << (entry % 32)))) {
        look->name_colour = look->text_colour = colour_white;
        copy_bounded(look->text, " untried", sizeof look->text);
    } else {
        look->name_colour = title_colour;
        look->text_colour = colour_light_blue;
        spell_info_text(look->text, sizeof look->text, spell->spell_number);
    }
}

void draw_spell_list_heads(int tval, int sval, int row, int column) {
    int kind = find_kind_index(tval, sval);
    // An index of 0 is taken as no such object kind, and the title line is then left blank.
    const char* name = kind ? get_record_name(data_object, object_kind_table[kind].name) : "";
    const int length = static_cast<int>(std::strlen(name));
    term_erase_cells(column, row, 255);
    // Centres the title between the column and cell 80. A name of 20 letters at column 12 starts
    // at 12 + (80 - 20 - 12) / 2 = 36. The max below keeps an overlong name from starting left of
    // the column.
    const int title_column = small_screen_flag ? column : column + (80 - length - column) / 2;
    term_put_text_at(std::max(title_column, column), row, -1, book_title_colour(tval, sval), name);
    term_erase_cells(column, row + 1, 255);
    term_put_text_at(column + 5, row + 1, -1, colour_white, "Name");
    term_put_text_at(column + 35, row + 1, -1, colour_white, "Lv Mana Fail Info");
}

// Draws straight onto the screen and neither saves it nor waits for a key, so that is left to the
// caller. The title takes the given row, the headings the next, and the spells start at row + 2.
void print_spell_list(int tval, int sval, int row, int column) {
    int first = 0, count = 0;
    if (!book_entry_range(tval, sval, &first, &count)) return;
    const uint8_t title_colour = book_title_colour(tval, sval);
    draw_spell_list_heads(tval, sval, row, column);
    char text[64];
    for (int i = 0; i < count; i++) {
        const int entry = first + i;
        const magic_spell& spell = player_magic_record->spells[entry];
        const int y = row + 2 + i;
        const char letter = static_cast<char>('a' + i);
        term_erase_cells(column, y, 255);
        // An illegible spell still takes up a row and a letter, so the letters after it keep
        // matching first + i.
        if (spell.level >= illegible_level) {
            format_to_buffer(text, sizeof text, "  %c) %-30s", letter, "(illegible)");
            term_put_text_at(column, y, -1, colour_slate, text);
            continue;
        }
        spell_row_look look;
        look_of_spell_row(&look, entry, title_colour);
        // The letter part is five cells wide, which puts the name at column + 5 under its heading.
        format_to_buffer(text, sizeof text, "  %c) ", letter);
        term_put_text_at(column, y, -1, colour_white, text);
        format_to_buffer(text, sizeof text, "%-30s", spell_name_of(spell.spell_number));
        term_put_text_at(column + 5, y, -1, look.name_colour, text);
        format_to_buffer(text, sizeof text, "%2d %4d %3d%%", spell.level, spell.mana, spell_fail_chance(entry));
        term_put_text_at(column + 35, y, -1, colour_white, text);
        term_put_text_at(column + 47, y, -1, look.text_colour, look.text);
    }
    // Clears one more row so that the list ends with a blank line and not with whatever was on the
    // screen before.
    term_erase_cells(column, row + 2 + count, 255);
}

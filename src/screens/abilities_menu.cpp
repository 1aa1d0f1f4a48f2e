/*
 * Shows the player's abilities as a scrolling menu, with a description under the list for the row
 * at the cursor. list_player_abilities first has count_rows fill the shared rows record; the
 * menu's callbacks then draw from that record, so it must be filled before the menu opens. Row
 * numbers run through four bands: specialties, class abilities, race abilities and at most one
 * "Other" row. The text of that last row comes from describe_racial_intrinsics, which can also be
 * called by itself.
 */
#include "screens/abilities_menu.h"

#include <cstdint>
#include <cstring>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "data/player_records.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "game/specialty_names.h"
#include "interface/key_buttons.h"
#include "interface/menu.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/object_flags.h"

namespace {

constexpr int description_column = 3;
// Every flag at once fits: under 600 characters.
constexpr size_t racial_text_size = 1024;

// Appends text within the buffer's size.
void append(char* buffer, size_t size, const char* text) {
    const size_t used = std::strlen(buffer);
    // Returning on a full buffer keeps the unsigned subtraction below from wrapping. The extra 1
    // is for the terminator strncat adds: with size 8 and 5 used, at most 2 characters go in. The
    // buffer must already hold a terminated string.
    if (used + 1 >= size) return;
    std::strncat(buffer, text, size - used - 1);
}

struct flag_word {
    uint32_t bit;
    // Starts with its own space, so the joining code adds just commas and "and".
    const char* text;
};

// "<head> a, b, and c<tail>" for the items present; nothing when none is.
void append_list(char* buffer, size_t size, const char* head, const flag_word* items, int count, uint32_t flags,
                 const char* tail) {
    // The items are counted first because the punctuation depends on the total.
    int present = 0;
    for (int i = 0; i < count; i++) present += (flags & items[i].bit) != 0;
    if (!present) return;
    append(buffer, size, head);
    int written = 0;
    for (int i = 0; i < count; i++) {
        if (!(flags & items[i].bit)) continue;
        // Three items give "a, b, and c": the second gets a comma, the third a comma and then
        // "and". Two give "a and b", since the comma needs more than two.
        if (written > 0 && present > 2) append(buffer, size, ",");
        if (written > 0 && written == present - 1) append(buffer, size, " and");
        append(buffer, size, items[i].text);
        written++;
    }
    append(buffer, size, tail);
}

const flag_word sustains[] = {{obj2_SUST_STR, " strength"},     {obj2_SUST_INT, " intelligence"},
                              {obj2_SUST_WIS, " wisdom"},       {obj2_SUST_DEX, " dexterity"},
                              {obj2_SUST_CON, " constitution"}, {obj2_SUST_CHR, " charisma"}};
const flag_word immunities[] = {
    {obj2_IM_ACID, " acid"}, {obj2_IM_ELEC, " electricity"}, {obj2_IM_FIRE, " fire"}, {obj2_IM_COLD, " frost"}};
const flag_word resistances[] = {
    {obj2_RES_ACID, " acid"},   {obj2_RES_ELEC, " electricity"},   {obj2_RES_FIRE, " fire"},
    {obj2_RES_COLD, " frost"},  {obj2_RES_POIS, " poison"},        {obj2_RES_LITE, " light"},
    {obj2_RES_DARK, " darkness"}, {obj2_RES_SOUND, " sound"},      {obj2_RES_SHARD, " shards"},
    {obj2_RES_NEXUS, " nexus"}, {obj2_RES_NETHR, " nether"},       {obj2_RES_CHAOS, " chaos"},
    {obj2_RES_DISEN, " disenchantment"}, {obj2_RES_CONFU, " confusion"}};
// These bits belong to the third flag word, those of the tables above to the second, so each table
// must be passed with its own word.
const flag_word powers[] = {{obj3_SLOW_DIGEST, " digest slowly"},
                            {obj3_FEATHER, " falling gently"},
                            {obj3_LITE, " glow with permanent light"},
                            {obj3_REGEN, " regenerative quickly"},
                            {obj3_TELEPATHY, " have telepathic powers"},
                            {obj3_SEE_INVIS, " can see invisible monsters"},
                            {obj3_FREE_ACT, " are immune to paralysis"},
                            {obj3_HOLD_LIFE, " are resistant to life draining"}};

template <int N>
constexpr int count_of(const flag_word (&)[N]) {
    // Taking the array by reference lets the length be deduced; a pointer would not compile.
    return N;
}

// The menu's rows, counted as it opens.
struct ability_rows {
    // The ends are exclusive and cumulative. Two specialties, three class abilities, one race
    // ability and an "Other" row give 2, 5, 6 and 7.
    int specialties = 0, class_end = 0, race_end = 0, total = 0;
    // Room for every specialty slot plus 32 class bits and 32 race bits, so filling it needs no
    // bounds check. The "Other" row has no entry here.
    uint8_t numbers[learned_specialty_max + 64];
    char racial[racial_text_size];
} rows;

char row_tag(int row) { return static_cast<char>('a' + row); }

void count_rows() {
    ability_rows& r = rows;
    int n = 0;
    for (uint8_t number : player->learned_specialties) n += number != no_specialty;
    // Copies the first n slots, which relies on the learned specialties standing at the front with
    // no empty slot between them.
    for (int i = 0; i < n; i++) r.numbers[i] = player->learned_specialties[i];
    r.specialties = n;
    // Without a class record there are no class rows, and the race is treated alike below. Bit 3
    // becomes the number class_special_first + 3.
    const uint32_t class_bits = player_class_record ? player_class_record->specials : 0;
    for (int bit = 0; bit < 32; bit++)
        if (class_bits >> bit & 1) r.numbers[n++] = static_cast<uint8_t>(class_special_first + bit);
    r.class_end = n;
    const uint32_t race_bits = player_race_record ? player_race_record->specials : 0;
    for (int bit = 0; bit < 32; bit++)
        if (race_bits >> bit & 1) r.numbers[n++] = static_cast<uint8_t>(race_special_first + bit);
    r.race_end = n;
    const p_race* race = player_race_record;
    const bool other = race && (race->flags1 || race->flags2 || race->flags3);
    r.total = n + (other ? 1 : 0);
    r.racial[0] = '\0';
    // The sentences are composed once here, so redrawing a row just reads them.
    if (other) describe_racial_intrinsics(r.racial, sizeof r.racial, race->flags2, race->flags3);
}

void show_ability_row(int row, bool at_cursor, int screen_row, int column) {
    const ability_rows& r = rows;
    if (row < 0 || row >= r.total) return;
    char text[96];
    uint8_t colour = 0;
    // Stands for the "Other" row; rows with an ability number replace it below.
    const char* description = r.racial;
    if (row < r.specialties) {
        format_to_buffer(text, sizeof text, "Specialty Ability: %s", specialty_display_name(r.numbers[row]));
        colour = at_cursor ? colour_light_green : colour_green;
    } else if (row < r.class_end) {
        format_to_buffer(text, sizeof text, "Class: %s", specialty_display_name(r.numbers[row]));
        colour = at_cursor ? colour_light_umber : colour_umber;
    } else {
        if (row < r.race_end)
            format_to_buffer(text, sizeof text, "Racial: %s", specialty_display_name(r.numbers[row]));
        else
            format_to_buffer(text, sizeof text, "Racial: Other");
        colour = at_cursor ? colour_yellow : colour_orange;
    }
    if (row < r.race_end) description = specialty_descriptions[r.numbers[row]];
    draw_text_at(colour, text, screen_row, column);
    if (!at_cursor || !current_term) return;
    // Two rows below the list's last row.
    const int description_row = screen_row + (r.total - 1 - row) + 2;
    // With five rows and row 1 drawn on screen row 3, the list ends on row 6 and the text starts
    // on row 8, the same place whichever row is at the cursor. Text that would start below the
    // window is left out.
    if (description_row >= current_term->height) return;
    int kept_column = 0, kept_row = 0;
    // Drawing the description moves the cursor and changes the shared text_indent, so both are
    // kept here and put back afterwards for the menu and later text.
    term_query_cursor(&kept_column, &kept_row);
    term_move_cursor(description_column, description_row);
    const int kept_indent = text_indent;
    text_indent = description_column;
    emit_text_to_screen(colour_light_blue, description ? description : "");
    text_indent = kept_indent;
    term_move_cursor(kept_column, kept_row);
}

// The callbacks ignore the menu they are given, as what they need is in rows.
char tag_of_row(const menu*, int row) { return row_tag(row); }
int validity_of_row(const menu*, int) { return menu_row_selectable; }
void display_row(const menu*, int row, bool at_cursor, int screen_row, int column, int) {
    show_ability_row(row, at_cursor, screen_row, column);
}

void show_abilities_menu() {
    save_screen();
    char title[80];
    format_to_buffer(title, sizeof title, "Race, class, and specialties abilities (%c-%c, ESC=exit): ", 'a',
                     row_tag(rows.total - 1));
    static const menu_row_kind kind{0, tag_of_row, validity_of_row, display_row, nullptr};
    menu abilities{};
    abilities.title = title;
    abilities.default_count = rows.total;
    const screen_region whole_screen{0, 0, 0, 0};
    setup_menu(&abilities, lookup_menu_skin(menu_skin_scroll), &kind, &whole_screen);
    // Lives outside the loop, so choosing a row leaves the cursor on it when the menu runs again.
    int cursor = 0;
    for (;;) {
        // Choosing a row only shows it again; an escape or a back ends.
        const term_event event = run_menu(&abilities, &cursor, 0);
        if (!(event.kind & event_select)) break;
    }
    restore_screen();
}

}  // namespace

char* describe_racial_intrinsics(char* buffer, size_t size, unsigned flags2, unsigned flags3) {
    // A size of 0 leaves no room even for the terminator, so the buffer is not touched.
    if (!size) return buffer;
    buffer[0] = '\0';
    const uint32_t all_sustains = obj2_SUST_STR | obj2_SUST_INT | obj2_SUST_WIS | obj2_SUST_DEX | obj2_SUST_CON |
                                  obj2_SUST_CHR;
    // All six bits must be set for the short sentence; five or fewer are listed by name.
    if ((flags2 & all_sustains) == all_sustains) {
        append(buffer, size, "Your stats are all sustained.  ");
    } else {
        // The verb follows the number: strength alone gives "Your strength is sustained." With
        // none, append_list writes nothing and the chosen tail is not used.
        int sustained = 0;
        for (const flag_word& s : sustains) sustained += (flags2 & s.bit) != 0;
        append_list(buffer, size, "Your", sustains, count_of(sustains), flags2,
                    sustained == 1 ? " is sustained.  " : " are sustained.  ");
    }
    append_list(buffer, size, "You are immune to", immunities, count_of(immunities), flags2, ".  ");
    append_list(buffer, size, "You are resistant to", resistances, count_of(resistances), flags2, ".  ");
    // These two flags stand in none of the tables, and having both makes one joined sentence.
    const bool fearless = flags2 & obj2_RES_FEAR, unblinded = flags2 & obj2_RES_BLIND;
    if (fearless && unblinded)
        append(buffer, size, "You are fearless, and can not be blinded.  ");
    else if (fearless)
        append(buffer, size, "You are fearless.  ");
    else if (unblinded)
        append(buffer, size, "You can not be blinded.  ");
    // The last sentence, so it ends without the two spaces that part the others.
    append_list(buffer, size, "You", powers, count_of(powers), flags3, ".");
    return buffer;
}

void list_player_abilities() {
    // Must come first, as the title and the menu's length are taken from rows.
    count_rows();
    buttons_on_status_line = 0;
    bottom_row_buttons_left = 0;
    // The button flag shows on screen once the line is redrawn, hence a redraw after each change.
    redraw_status_line();
    show_abilities_menu();
    buttons_on_status_line = 1;
    redraw_status_line();
}

#pragma once
// Object names as the player knows them, for every list, message and prompt: counts and
// articles, plurals, flavours and scroll titles, ego and artifact names, then by mode the
// chest state, dice and bonuses, charges and notes, and the inscription. Also the short names
// of kinds for menus and knowledge screens, and an object's list colour.
#include <cstddef>

struct object;

// The caller's buffer for a name.
constexpr size_t object_name_size = 80;
constexpr int name_mode_plain = 0;    // the name alone
constexpr int name_mode_combat = 1;   // with the chest state, dice and combat bonuses
constexpr int name_mode_details = 2;  // with charges, light, pval and recharging
constexpr int name_mode_full = 3;     // with the inscription
constexpr int name_mode_narrow = 4;   // the full name in short words for narrow screens (3 on
                                      // the normal layout)
// The longest names: 79 characters, 47 in the narrow form.
constexpr size_t object_name_limit = 79;
constexpr size_t narrow_name_limit = 47;

// Writes the name into buffer (object_name_size bytes); with prefix the count or article
// comes first. The length of the name. Naming an aware kind marks it seen (and, under
// squelch_worthless, squelches it the first time when the object is worth nothing).
size_t describe_object(char* buffer, const object* obj, bool with_prefix, int mode);
// The name of a copy of the object that is known; the object is not changed.
size_t describe_object_known(char* buffer, const object* obj, bool with_prefix, int mode);
// The name as if the kind were aware and unflavoured and the object known (store, knowledge
// and spoiler names); the kind's flavour and awareness are put back.
size_t describe_object_aware(char* buffer, const object* obj, bool with_prefix, int mode);

// The kind's name without the article, "&" and plural mark; the flavour text instead while
// the kind is unaware and flavoured, unless ignore_flavour. At most size - 1 characters.
void kind_base_name(char* buffer, size_t size, int kind, bool ignore_flavour);
// The kind's name for menus: an unaware flavoured kind by its flavour (a scroll's title in
// quotes, "<flavour> Mushroom") unless ignore_flavour, else its name ("Mushroom of " before
// a mushroom's) with the first of "|first|second|" alternatives. At most size - 1 characters.
void kind_name_for_menu(char* buffer, size_t size, int kind, bool ignore_flavour);

// The object's colour in lists: slate for a book of the player's realm that holds no spells,
// else its class colour.
int object_display_colour(const object* obj);

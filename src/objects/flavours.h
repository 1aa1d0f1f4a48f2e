#pragma once
// Flavours: the looks that tell unknown potions, scrolls, rings, amulets, staffs, wands, rods
// and mushrooms apart, dealt to the kinds at every game start from a stored seed, the scroll
// titles made from syllables in the same pass, which kinds are known on sight, and the reset
// of every symbol and colour the player can change to the defaults of the data files.
#include <cstdint>

struct flavor;
struct object_kind;

// Seed of the quick generator while flavours are dealt; drawn for a new game, kept in the
// savefile.
extern uint32_t flavour_seed;

constexpr int scroll_title_count = 60;
constexpr int scroll_title_size = 16;  // at most 14 characters and the terminator
extern char scroll_titles[scroll_title_count][scroll_title_size];
// The title of a scroll sub-kind, or none beyond the titles.
const char* scroll_title_of(int sval);

// The syllables titles are made of.
constexpr int title_syllable_count = 164;
extern const char* const title_syllables[title_syllable_count];

// The list colour of each object class (tval), set by "E:" preference lines.
constexpr int object_class_count = 128;
extern uint8_t object_class_colours[object_class_count];

// Deals every flavour with the quick generator seeded by flavour_seed, builds the scroll
// titles, makes unflavoured kinds aware and sets which kinds are known on sight. The quick
// mode and quick state found are put back. Fewer free flavours of a class than kinds waiting
// for one stops the program with "Not enough flavors for tval %d.".
void assign_flavours();
// Every kind of a flavour's class and sub-kind takes a flavour bound to that sub-kind.
void bind_fixed_flavours();
// Each kind of the class without a flavour (for food only the mushrooms) takes a free one.
void assign_random_flavours(int tval);
bool kind_known_on_sight(int kind);

// The kind's flavour record, or none.
const flavor* kind_flavour(const object_kind* kind);
// The flavour text of a flavoured kind for its information text: the title of a scroll, the
// flavour of an amulet, ring, staff, wand, rod or potion; none for other classes and for a
// kind without one.
const char* object_info_kind_text(int tval, int sval);

// Every display colour and symbol of terrain, object kinds, monster races and flavours back
// to its default, every class colour white, then "graf.prf" while a tile set is chosen, else
// "font.prf"; the result of reading that file.
int restore_default_visuals();

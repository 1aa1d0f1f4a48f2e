#pragma once
// Interesting rooms, lesser and greater vaults, and whole themed levels, drawn from templates:
// a map text of height rows of width symbols, each saying what its grid becomes (terrain, then
// objects, traps and monsters, then the lettered monsters of one symbol each).
#include <cstdint>

// Room types 7, 8 and 9 from a template of the type that suits the depth; false when none
// suits it, no space is free or the template does not fit.
bool build_interesting_room();
bool build_lesser_vault_room();
bool build_greater_vault_room();

// Draws the template centred on the grid (its top-left corner on a themed level). Vault sets
// grid_vault on the room; type (0 a themed level, 7, 8 or 9) sets the lettered monsters' level.
// False, with nothing drawn, for a size of 0, a text shorter than height x width or a rectangle
// off the level.
bool build_from_vault_text(int row, int column, int height, int width, const char* text, bool lit, bool vault,
                           int type);

// The monster theme of the themed level being built, by its type.
void prepare_vault_monsters();

// What a symbol of the second pass puts on its grid, in order.
enum vault_content_kind : uint8_t { content_object = 1, content_gold, content_monster, content_trap };
struct vault_content {
    uint8_t kind;
    uint8_t tval;   // the object's class; 0 any
    int8_t level;   // made this far below the depth
    bool good, great;
};
constexpr int vault_content_max = 2;
// Rolls what the symbol holds into out; how many things (0 for terrain and letters).
int plan_vault_contents(char symbol, vault_content* out);

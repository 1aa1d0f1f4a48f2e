#pragma once
// A level with its look: small terrain, kind, flavour and race tables, object and monster lists
// of a few slots, a current 80x24 headless term, text mode and every map option off.
#include <functional>
#include <string>
#include <utility>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "frontend/headless_term.h"
#include "support/headless.h"
#include "world/level_fixture.h"

// Fixture races and kinds.
enum fixture_race : int16_t {
    race_self,       // the player: white '@'
    race_orc,        // orange 'o'
    race_ghost,      // violet 'G', clear colour and character
    race_cloak,      // blue 'c', clear character
    race_shade,      // dark 'S', clear colour
    race_fire_drake, // red 'd', many colours, breathes fire
    fixture_race_count
};
enum fixture_kind : int16_t {
    kind_pile,     // white '&'
    kind_sword,    // white '|'
    kind_potion,   // white '!' with the flavour light blue '!'
    kind_scroll,   // white '?' with the flavour yellow '?'
    fixture_kind_count
};

struct cell_glyph {
    uint8_t attr, ch;
    bool operator==(const cell_glyph&) const = default;
};
std::ostream& operator<<(std::ostream& out, const cell_glyph& g);

class MapTest : public LevelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reopens the term at another size (panel at 0, 0, recomputed).
    void open_term(int width, int height);

    // The headless test driver on a term of its own; the fixture's term is current again after.
    std::string run_keys(const char* script, const std::function<void()>& code,
                         const headless_run_options& options);

    headless_term screen{};

public:
    static terrain& terrain_of(int feature) { return terrain_table[feature]; }
    static void set_option(int number, bool on);
    // Sets the grid's remembered, seen and glowing bits (the wall bit stays).
    static void mark(int row, int column, uint8_t flags);
    // Puts an object of the kind on top of the grid's pile; returns its slot.
    static int add_object(int row, int column, int kind, bool marked = true);
    // Puts a monster of the race on the grid; returns its slot.
    static int put_monster(int row, int column, int race, bool visible = true);

    static cell_glyph glyph_at(int row, int column);
    static cell_glyph terrain_glyph_at(int row, int column);
    static cell_glyph plain_glyph_at(int row, int column);
    // A cell of the term's target screen, and its tile layer.
    static cell_glyph cell(int column, int row);
    static cell_glyph tile_cell(int column, int row);
};

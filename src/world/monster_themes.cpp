#include "world/monster_themes.h"

#include <cstring>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"

monster_theme_record monster_theme_state = {};

const char pit_theme_symbols[pit_theme_band_count][pit_theme_code_count + 1] = {
    "AA333ky**1a2S", "A33ooN1*Cfa2S", "A3ooou*##SE2Z", "A33oTT#phf1*Z", "A3TTuPPpvd1S2", "AATPPNdphfvgZ",
    "A3TPNudpHE1*2", "AATPNudphgE*Z", "APNudd*phvE*Z", "NNUUDD*phvTBZ", "ANUUDD*phWG*Z", "NNUUDD*phv*DZ",
};

namespace {

constexpr int elemental_themed_level = 1;
constexpr int undead_invisible_depth = 40;  // shallower, invisible undead stay out of themes
constexpr uint32_t four_elemental_breaths = 0xF00;
constexpr uint8_t arcane_colour = 10;

const char* const elemental_words[] = {"Fire", "Hell", "Frost", "Cold", "Acid", "Water", "Energy"};

bool symbol_in(char symbol, const char* pattern) { return symbol && std::strchr(pattern, symbol); }

}  // namespace

bool is_elemental_race(int r) {
    const monster_race* race = race_record(r);
    if (!race) return false;
    if (race->default_char == 'U' || race->default_char == 'u') return true;
    const char* name = race_name(r);
    for (const char* word : elemental_words)
        if (std::strstr(name, word)) return true;
    return (race->spells1 & four_elemental_breaths) != 0;
}

bool theme_monster_ok(int r) {
    if (player->themed_level_now == elemental_themed_level) return is_elemental_race(r);
    const monster_race* race = race_record(r);
    if (!race) return false;
    const monster_theme_record& theme = monster_theme_state;
    const char symbol = static_cast<char>(race->default_char);
    if (theme.symbols[0] && !symbol_in(symbol, theme.symbols)) return false;
    if (theme.flag_mask) {
        if (!(race->flags3 & theme.flag_mask)) return false;
        if (player->current_depth < undead_invisible_depth && (race->flags3 & mon3_UNDEAD) &&
            (race->flags2 & mon2_INVISIBLE))
            return false;
    }
    if (theme.breath_mask && race->spells1 != theme.breath_mask) return false;
    if (theme.colours[0]) {
        const bool dragons = std::strchr(theme.symbols, 'd') || std::strchr(theme.symbols, 'D');
        if (dragons && theme.colours[0] == arcane_colour && race->spells1 == five_basic_breaths) return false;
        bool matched = false;
        for (uint8_t colour : theme.colours) matched |= colour && colour == race->default_attr;
        if (!matched) return false;
    }
    if (!(race->flags1 & mon1_UNIQUE)) return true;
    return theme.uniques_allowed && random_below(5) == 0;
}

void clear_monster_theme(bool uniques_allowed) {
    monster_theme_state = {};
    monster_theme_state.uniques_allowed = uniques_allowed;
}

void install_monster_theme() {
    race_restriction_hook = theme_monster_ok;
    apply_race_restriction();
}

void drop_monster_theme() {
    race_restriction_hook = nullptr;
    apply_race_restriction();
}

void set_symbol_theme(char symbol) {
    clear_monster_theme(true);
    monster_theme_state.symbols[0] = symbol;
    install_monster_theme();
}

/*
 * Attunes the player for a naming test and undoes it later. The first attunement saves the
 * player's specialties and attuned device, and the reset writes them back.
 */
#include "naming_overrides.h"

#include <cstring>

#include "game/specialties.h"
#include "interface/player_record.h"
#include "objects/object_record.h"

namespace {

struct attunement_state {
    uint8_t learned[learned_specialty_max];
    int16_t in_use;
    uint8_t tval, sval;
};
attunement_state kept;
bool changed = false;

}  // namespace

void attune_player_to(const object& obj) {
    // A second attunement must not save the first one's values over the real ones.
    if (!changed) {
        std::memcpy(kept.learned, player->learned_specialties, sizeof kept.learned);
        kept.in_use = player->specialties_in_use;
        kept.tval = player->attuned_tval;
        kept.sval = player->attuned_sval;
        changed = true;
    }
    std::memset(player->learned_specialties, 255, sizeof player->learned_specialties);
    player->learned_specialties[0] = specialty_attunement;
    player->specialties_in_use = 1;
    player->attuned_tval = obj.tval;
    player->attuned_sval = obj.sval;
}

void reset_naming_overrides() {
    // With nothing saved, kept holds zeros or old values that would overwrite the player's state.
    if (!changed) return;
    std::memcpy(player->learned_specialties, kept.learned, sizeof kept.learned);
    player->specialties_in_use = kept.in_use;
    player->attuned_tval = kept.tval;
    player->attuned_sval = kept.sval;
    changed = false;
}

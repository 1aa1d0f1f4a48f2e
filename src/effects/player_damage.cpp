#include "effects/player_damage.h"

#include "effects/resistance.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "interface/player_record.h"

namespace {
constexpr int poison_proof_percent = 80;
}

bool poison_player(int amount) {
    if (amount <= 0 || player_resist_percent(element_poison) >= poison_proof_percent) return false;
    amount -= compute_resisted_damage(amount, element_poison, 0);
    int now = player->timer_poison;
    int64_t value = now > 0 ? now + amount / 3 + random_below((amount + 2) / 3) + 3
                            : now + amount / 2 + random_below((amount + 1) / 2) + 9;
    return set_timed_poisoned(static_cast<int>(value));
}

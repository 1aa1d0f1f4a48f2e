#include "recording_hooks.h"

#include "monsters/monster_hooks.h"
#include "monsters/monster_list.h"

namespace {

recording_hooks* active = nullptr;

bool record_ball(int source, int effect, int row, int column, int damage, int radius, bool hit_player) {
    active->calls.push_back({"project_at_grid", source, effect, row, column, damage, radius, hit_player ? "player" : ""});
    return false;
}

int record_spell_choice(int monster, bool innate_only) {
    active->calls.push_back({"choose_monster_spell", monster, 0, 0, 0, innate_only ? 1 : 0, 0, ""});
    return active->spell;
}

}  // namespace

recording_hooks::recording_hooks() {
    active = this;
    monster_hooks = {record_ball, record_spell_choice};
}

recording_hooks::~recording_hooks() {
    monster_hooks = {};
    active = nullptr;
}

std::vector<hook_call> recording_hooks::of(const std::string& routine) const {
    std::vector<hook_call> found;
    for (const hook_call& c : calls)
        if (c.routine == routine) found.push_back(c);
    return found;
}

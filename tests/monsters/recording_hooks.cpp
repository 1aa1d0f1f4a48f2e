#include "recording_hooks.h"

#include "monsters/monster_hooks.h"
#include "monsters/monster_list.h"

namespace {

recording_hooks* active = nullptr;

bool record_ball(int source, int effect, int row, int column, int damage, int radius, bool hit_player) {
    active->calls.push_back({"project_at_grid", source, effect, row, column, damage, radius, hit_player ? "player" : ""});
    return false;
}

int record_cast(int monster, int spell) {
    active->calls.push_back({"perform_monster_spell", monster, spell, 0, 0, 0, 0, ""});
    return 1;
}

}  // namespace

recording_hooks::recording_hooks() {
    active = this;
    monster_hooks = {record_ball, record_cast};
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

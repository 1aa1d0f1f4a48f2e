/*
 * While a recording_hooks object lives, the global hook table points at a function that appends
 * each projection request to that object's calls.
 */
#include "recording_hooks.h"

#include "monsters/monster_hooks.h"
#include "monsters/monster_list.h"

namespace {

recording_hooks* active = nullptr;

bool record_ball(int source, int effect, int row, int column, int damage, int radius, bool hit_player) {
    active->calls.push_back({"project_at_grid", source, effect, row, column, damage, radius, hit_player ? "player" : ""});
    return false;
}

}  // namespace

recording_hooks::recording_hooks() {
    // Only one object may live at a time, since a second would take over the recording and its end
    // would clear the table for both.
    active = this;
    monster_hooks = {record_ball};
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

/*
 * Gives preference tests a closed world: set-up points the global record tables at the fixture's
 * own arrays and clears the other tables that preference lines write to, and tear-down puts the
 * saved pointers back. The helpers apply a single line or turn the log and the autoinscriptions
 * into plain strings for comparison.
 */
#include "objects/record_prefs.h"
#include "pref_fixture.h"

#include <cstring>

#include "foundation/colour.h"
#include "interface/messages.h"
#include "interface/pref_targets.h"
#include "objects/flavours.h"
#include "interface/prefs.h"
#include "objects/autoinscriptions.h"
#include "objects/squelch.h"
#include "interface/options.h"

namespace {

limits_record* saved_limits;
terrain* saved_terrains;
object_kind* saved_kinds;
monster_race* saved_races;
flavor* saved_flavors;

}  // namespace

void PrefTest::SetUp() {
    InterfaceTest::SetUp();
    install_record_pref_lines();
    // With -more- prompts cleared automatically, a logged error does not hold up a test waiting
    // for a key.
    set_option(opt_auto_more, true);
    set_pref_folders(pref_folder.path().c_str(), user_folder.path().c_str());
    sizes.terrain_count = sizes.object_kind_count = sizes.monster_race_count = sizes.flavor_count =
        pref_test_records;
    // The globals must be saved before the next statements overwrite them, or tear-down would have
    // nothing to restore.
    saved_limits = limits, saved_terrains = terrain_table, saved_kinds = object_kind_table;
    saved_races = monster_race_table, saved_flavors = flavor_table;
    limits = &sizes, terrain_table = terrains, object_kind_table = kinds;
    monster_race_table = races, flavor_table = flavors;
    std::memset(pref_action_buffer, 0, sizeof pref_action_buffer);
    std::memset(object_class_colours, 0, sizeof object_class_colours);
    std::memset(quality_squelch_levels, 0, sizeof quality_squelch_levels);
    std::memset(special_glyph_attrs, 0, sizeof special_glyph_attrs);
    std::memset(special_glyph_chars, 0, sizeof special_glyph_chars);
    std::memset(colour_table, 0, sizeof colour_table);
    reset_autoinscriptions();
}

void PrefTest::TearDown() {
    release_autoinscriptions();
    set_pref_folders("", "");
    // The fixture's arrays end with the test, so the globals must not go on pointing at them.
    limits = saved_limits, terrain_table = saved_terrains, object_kind_table = saved_kinds;
    monster_race_table = saved_races, flavor_table = saved_flavors;
    InterfaceTest::TearDown();
}

int PrefTest::line(const char* text) {
    // apply_pref_line is given a writable buffer, which a string literal is not. The + 1 copies
    // the terminating zero as well.
    std::vector<char> copy(text, text + std::strlen(text) + 1);
    return apply_pref_line(copy.data());
}

std::vector<std::string> PrefTest::logged() {
    std::vector<std::string> out;
    // Walks from the highest age down to 0, so index 0 of the result is the oldest message.
    for (int age = count_logged_messages() - 1; age >= 0; age--) out.push_back(get_logged_message_text(age));
    return out;
}

std::vector<std::string> PrefTest::inscriptions() {
    std::vector<std::string> out;
    for (int i = 0; i < autoinscription_count; i++)
        out.push_back(std::to_string(autoinscriptions[i].kind) + ":" + kind_autoinscription_text(autoinscriptions[i].kind));
    return out;
}

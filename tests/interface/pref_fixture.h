#pragma once
// Interface state plus four records of each visual kind, a pref and a user folder, and
// cleared preference targets.
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "interface_fixture.h"
#include "support/temp_folder.h"

constexpr int pref_test_records = 4;

class PrefTest : public InterfaceTest {
protected:
    temp_folder pref_folder;
    temp_folder user_folder;
    limits_record sizes{};
    terrain terrains[pref_test_records]{};
    object_kind kinds[pref_test_records]{};
    monster_race races[pref_test_records]{};
    flavor flavors[pref_test_records]{};

    void SetUp() override;
    void TearDown() override;
    // Applies a copy of the line.
    int line(const char* text);
    // The logged messages, oldest first.
    std::vector<std::string> logged();
    // The autoinscription list in its order, as "kind:text".
    static std::vector<std::string> inscriptions();
};

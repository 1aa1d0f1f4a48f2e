#pragma once
// A library character standing on a floor grid of an empty level: 1000 hit points, no
// resistance, nothing worn or carried, auto_more on, and a note list. Tests feed the rolls.
#include <string>
#include <vector>

#include "character_fixture.h"

class HarmTest : public CharacterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The lowest sub-kind of the class in the library.
    static int first_sval(int tval);
    // Puts a known library object into a pack slot as a stack of the number.
    object& carry(int slot, int tval, int sval, int number);
    // An awake monster of the library race next to the player; its slot.
    int put_caster(int race);
    // The first library race whose flags hold all of these; 0 when none.
    static int race_with(uint32_t flags1, uint32_t flags2, uint32_t flags3);
    // The ranges asked of the fed values, oldest first.
    static std::vector<int64_t> asked_ranges();
};

#pragma once
// A character of the game's own library: its races, classes, spell lists and object kinds,
// started as the program starts them, with a level, the inventory and the message log. Each
// test makes its character and dresses it in library objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/object_records.h"
#include "objects/object_record.h"
#include "support/headless.h"
#include "support/test_library.h"

// Races and classes of the library, by index.
enum library_race { race_lowlander, race_half_liri, race_liri, race_burrowkin, race_cogling, race_delver,
                    race_tuskborn, race_cragborn, race_rootkin, race_sun_liri, race_skyblood, race_gloamkin,
                    race_bruinkin };
enum library_class { class_sellsword, class_arcanist, class_votary, class_lightfinger, class_waywarden,
                     class_oathknight, class_wildspeaker, class_gravecaller, class_veilstalker };

class CharacterTest : public HeadlessTermTest {
protected:
    std::unique_ptr<test_library> lib;
    std::vector<object_kind> library_kinds;  // as loaded, for make_character to restore
    int messages_seen = 0, marks = 0;

    void SetUp() override;
    void TearDown() override;

public:
    // A fresh character: every stat (peak and now) at the value, hit point rolls of 10 a
    // level, no specialty learned, nothing worn, standing on an unlit grid; the object kinds
    // are as loaded again.
    void make_character(int race, int cls, int level, int stat = 15);
    // Puts a known library object of the class and sub-kind into the slot.
    object& wear(int slot, int tval, int sval, bool known = true);
    void take_off(int slot);
    // Gives the object's kind (so every object of the kind) more flags for the test.
    static void add_kind_flags(const object& obj, uint32_t f1, uint32_t f2, uint32_t f3);
    // Learns the specialty into the next free entry and lets every learned entry count.
    void learn(int specialty);
    // The messages shown since the last look, oldest first.
    std::vector<std::string> new_messages();
    // The announcing calculation, and a silent one.
    static void recalculate();
    static void recalculate_silently();
    // Clears the four pending-work words.
    static void clear_pending();
};

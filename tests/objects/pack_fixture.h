#pragma once
// The pack, equipment, quiver and floor of a character over the game's own library: objects
// made from the library's kinds by name, the player standing on a floor grid of an empty
// level, the pending work installed and messages logged.
#include <string>
#include <vector>

#include "library_fixture.h"
#include "objects/object_record.h"

class PackTest : public LibraryObjects {
protected:
    static constexpr int row = 10, column = 20;  // the player's grid

    void SetUp() override;
    void TearDown() override;

    // One item (or number) of the library kind, unchanged otherwise.
    static object item(int tval, const char* name, int number = 1);
    static object known(object obj);
    static object inscribed(object obj, const char* text);
    // Puts the object into an equipment or quiver slot as the wear command leaves it.
    static void wear(int slot, const object& obj);
    // Puts the object on top of the player's floor pile; its index.
    static int put_on_floor(const object& obj);
    static std::vector<int> floor_pile();

    // The kind in each slot of first..end-1, 0 for an empty one.
    static std::vector<int> kinds_in(int first, int end);
    // The messages logged since the count was taken.
    static std::vector<std::string> messages_since(int count);
    // The weight and the three counters as the slots say they should be.
    static void expect_counts_right();
};

// The library kind of the class by its name in the file.
int kind_of(int tval, const char* name);

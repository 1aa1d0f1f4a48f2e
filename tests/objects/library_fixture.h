#pragma once
// Object tests over the game's own library, started as the program starts it, with the
// flavours dealt once from a fixed seed. Every test gets a fresh start.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/object_records.h"
#include "support/headless.h"
#include "support/test_library.h"

class LibraryObjects : public HeadlessTermTest {
protected:
    std::unique_ptr<test_library> lib;
    void SetUp() override;
    void TearDown() override;

    // Deals the flavours again as at a game start from the seed: the kinds and flavours first
    // go back to what the files gave them.
    void deal(uint32_t seed);

    // The records as the files gave them, before any deal.
    std::vector<object_kind> loaded_kinds;
    std::vector<flavor> loaded_flavours;
};

// A kind of the class by its name in the file, a flavour of the class by its text, an artifact
// or ego type by its name; 0 (and a test failure) when there is none.
int kind_named(int tval, const char* name);
int flavour_named(int tval, const char* text);
int artifact_named(const char* name);
int ego_named(const char* name);

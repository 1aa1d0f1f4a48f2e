#pragma once
// Suites on the game's own library, started once for the suite as the program starts it; the
// catalog's quest list is given back at the end; levels to build rooms on.
#include <gtest/gtest.h>

#include <memory>

#include "support/test_library.h"

class LibraryTest : public ::testing::Test {
protected:
    static std::unique_ptr<test_library> library;
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // A granite level with its border in the catalog's state for the seed and depth (rating,
    // special flag, level record and generation levels reset), and a fresh builder's record.
    static void restart(uint32_t seed, int depth);
};

#include "world/library_fixture.h"

#include "world/level_catalog.h"

std::unique_ptr<test_library> LibraryTest::library;

void LibraryTest::SetUpTestSuite() { library = start_suite_library(CW_SOURCE_LIB); }

void LibraryTest::TearDownTestSuite() {
    end_catalog_levels();
    library.reset();
}

/*
 * Paints expected rows in place, and loads the library before a suite's first test and frees it
 * after the last.
 */
#include "library_screen.h"

painted_row& painted_row::at(int column, const std::string& piece, char colour) {
    // Text and colours are replaced over the same span, so both strings stay equally long.
    text.replace(static_cast<size_t>(column), piece.size(), piece);
    colours.replace(static_cast<size_t>(column), piece.size(), piece.size(), colour);
    return *this;
}

size_t painted_row::kept() const {
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? 0 : end + 1;
}

void LibraryScreenTest::SetUpTestSuite() {
    library = start_suite_library(CW_SOURCE_LIB);
    library_options = *options;
}

void LibraryScreenTest::TearDownTestSuite() { library.reset(); }

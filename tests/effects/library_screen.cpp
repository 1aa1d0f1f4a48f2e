#include "library_screen.h"

#include "data/startup.h"
#include "foundation/term.h"
#include "platform/headless_term.h"

painted_row& painted_row::at(int column, const std::string& piece, char colour) {
    text.replace(static_cast<size_t>(column), piece.size(), piece);
    colours.replace(static_cast<size_t>(column), piece.size(), piece.size(), colour);
    return *this;
}

size_t painted_row::kept() const {
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? 0 : end + 1;
}

void LibraryScreenTest::SetUpTestSuite() {
    headless_term start_up{};
    headless_open(&start_up, 80, 24);
    library = std::make_unique<test_library>(CW_SOURCE_LIB);
    init_game_data();
    library_options = *options;
    headless_close(&start_up);
    current_term = nullptr;
}

void LibraryScreenTest::TearDownTestSuite() { library.reset(); }

/*
 * Checks the text sent for special keys with their modifiers, and the lookup from a scan code back
 * to its key.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/scan_codes.h"

namespace {

TEST(ScanCodes, SpecialKeysSendTheirTriggerSequences) {
    struct {
        special_key key;
        uint8_t modifiers;
        // Some literals are split after \x1f because the hex escape would otherwise take the
        // following C as another digit.
        const char* sent;
    } cases[] = {
        {special_key_f1, 0, "\x1fx3B\r"},
        {special_key_f12, key_mod_alt | key_mod_control, "\x1f" "CAx58\r"},
        {special_key_page_down, key_mod_shift | key_mod_alt | key_mod_control, "\x1f" "CSAx51\r"},
        {special_key_left, 0, "\x1fx4B\r"},
    };
    for (const auto& c : cases) {
        char buf[16];
        size_t n = build_trigger_sequence(buf, sizeof buf, c.modifiers, scan_code_table[c.key].scan_code);
        EXPECT_STREQ(buf, c.sent);
        EXPECT_EQ(n, std::strlen(c.sent));
    }
    // F1 needs five characters and a NUL; a buffer too small yields length 0.
    char small[4];
    EXPECT_EQ(build_trigger_sequence(small, sizeof small, 0, 0x3B), 0u);
    EXPECT_EQ(find_special_key_by_scan_code(0x53), special_key_delete);
    EXPECT_EQ(find_special_key_by_scan_code(0x01), special_key_count);
}

}  // namespace

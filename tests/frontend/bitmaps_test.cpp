/*
 * Builds small BMP files in memory, feeds them to the decoder and checks size, colours and pixel
 * order. make_bmp turns a bmp_spec into a complete file whose pixel bytes simply count upwards, so
 * a test can work out by hand which byte each decoded pixel came from. Damaged versions of such
 * files must either be refused with no pixels left behind or decode to a consistent size. The last
 * case skips decoding and cuts glyphs from a bitmap filled in by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/random.h"
#include "frontend/bitmaps.h"

namespace {

// BMP fields are stored low byte first. Only the low 16 bits of the value are written, which lets
// put32 pass its full value for the lower half.
void put16(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    d[at] = static_cast<uint8_t>(v);
    d[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    put16(d, at, v);
    put16(d, at + 2, v >> 16);
}

// The tests fill this by position, so the order of the fields matters: {2, 2, 8, 5} is a 2 by 2
// picture of 8 bits with 5 used colours.
struct bmp_spec {
    int width = 2, height = 2, bits = 8;
    uint32_t used_colours = 0;
    bool core = false;
    uint32_t compression = 0;
    int table_entries = -1;  // -1: as the bit count gives
};

// A BMP of the given layout whose pixels count 0, 1, 2 ... in file order, with a grey ramp palette.
std::vector<uint8_t> make_bmp(const bmp_spec& s) {
    // A core header takes 12 bytes with 3-byte palette entries, an info header 40 bytes with
    // 4-byte entries.
    size_t header = s.core ? 12 : 40, entry = s.core ? 3 : 4;
    // An explicit entry count wins, then the used-colours value; otherwise depths up to 8 bits get
    // a full table and deeper ones none.
    int entries = s.table_entries >= 0 ? s.table_entries
                  : s.used_colours ? static_cast<int>(s.used_colours)
                  : s.bits <= 8   ? 1 << s.bits
                                  : 0;
    int rows = s.height < 0 ? -s.height : s.height;
    // Rows are padded to whole groups of 4 bytes: ten 4-bit pixels are 40 bits, (40 + 31) / 32 is
    // 2, and times 4 gives 8 bytes.
    size_t row_bytes = (static_cast<size_t>(s.bits) * s.width + 31) / 32 * 4;
    size_t offset = 14 + header + entries * entry;
    std::vector<uint8_t> d(offset + row_bytes * rows, 0);
    d[0] = 'B';
    d[1] = 'M';
    put32(d, 2, static_cast<uint32_t>(d.size()));
    put32(d, 10, static_cast<uint32_t>(offset));
    put32(d, 14, static_cast<uint32_t>(header));
    if (s.core) {
        put16(d, 18, static_cast<uint32_t>(s.width));
        put16(d, 20, static_cast<uint32_t>(s.height));
        put16(d, 22, 1);
        put16(d, 24, static_cast<uint32_t>(s.bits));
    } else {
        // The cast keeps the bit pattern, so a negative height reaches the file as the signed
        // 32-bit value that means top-down rows.
        put32(d, 18, static_cast<uint32_t>(s.width));
        put32(d, 22, static_cast<uint32_t>(s.height));
        put16(d, 26, 1);
        put16(d, 28, static_cast<uint32_t>(s.bits));
        put32(d, 30, s.compression);
        put32(d, 46, s.used_colours);
    }
    // Entry i has all three colours equal to i, so the low byte of a decoded pixel is its palette
    // index.
    for (int i = 0; i < entries; i++)
        for (size_t c = 0; c < 3; c++) d[14 + header + i * entry + c] = static_cast<uint8_t>(i);
    for (size_t i = offset; i < d.size(); i++) d[i] = static_cast<uint8_t>(i - offset);
    return d;
}

TEST(Bitmaps, ColourTablesAndRowsFollowTheHeader) {
    struct {
        bmp_spec spec;
        int colours;
        int row_bytes;
    } cases[] = {
        {{2, 2, 4}, 16, 4},              // no used-colours value: 1 << 4 entries
        {{2, 2, 24}, 0, 8},              // 24 bits: no table
        {{10, 2, 4}, 16, 8},             // ten 4-bit pixels need rows of 8 bytes
        {{3, 1, 1}, 2, 4},
        {{2, 2, 8, 5}, 5, 4},            // the used-colours value wins
        {{2, 2, 8, 0, true}, 256, 4},    // core header
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = make_bmp(c.spec);
        loaded_bitmap b;
        ASSERT_TRUE(decode_bitmap(file.data(), file.size(), &b)) << c.spec.bits;
        EXPECT_EQ(b.colour_count, c.colours) << c.spec.bits;
        EXPECT_EQ(b.row_bytes, c.row_bytes) << c.spec.bits;
        EXPECT_EQ(b.width, c.spec.width);
    }
    // The 4-bit rows of 8 bytes: the second row on screen is the first in the file.
    std::vector<uint8_t> file = make_bmp({10, 2, 4});
    loaded_bitmap b;
    ASSERT_TRUE(decode_bitmap(file.data(), file.size(), &b));
    // Decoded pixels start with the top row, so index 10 begins the lower one, which a bottom-up
    // file stores first. Two pixels share each byte, high nibble first, so columns 2 and 3 come
    // from byte 1 of their row.
    EXPECT_EQ(b.pixels[10 + 2] & 0xFF, 0x00u);  // byte 1 of the file's first row, high nibble 0
    EXPECT_EQ(b.pixels[10 + 3] & 0xFF, 0x01u);
    EXPECT_EQ(b.pixels[2] & 0xFF, 0x00u);       // byte 9: 0x09 -> 0, 9
    EXPECT_EQ(b.pixels[3] & 0xFF, 0x09u);
}

// The palette starts at a different place and has entries of another size, yet colours and pixels
// must come out the same.
TEST(Bitmaps, ACoreHeaderReadsLikeTheSamePictureWithAnInfoHeader) {
    std::vector<uint8_t> core = make_bmp({4, 3, 8, 0, true}), info = make_bmp({4, 3, 8});
    loaded_bitmap a, b;
    ASSERT_TRUE(decode_bitmap(core.data(), core.size(), &a));
    ASSERT_TRUE(decode_bitmap(info.data(), info.size(), &b));
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.palette, b.palette);
}

// The height is reported as positive 2. Both files hold the same pixel bytes, so the rows must
// come out swapped.
TEST(Bitmaps, ANegativeHeightIsReadTopDown) {
    std::vector<uint8_t> up = make_bmp({1, 2, 24}), down = make_bmp({1, -2, 24});
    loaded_bitmap a, b;
    ASSERT_TRUE(decode_bitmap(up.data(), up.size(), &a));
    ASSERT_TRUE(decode_bitmap(down.data(), down.size(), &b));
    ASSERT_EQ(b.height, 2);
    EXPECT_EQ(a.pixels[0], b.pixels[1]);
    EXPECT_EQ(a.pixels[1], b.pixels[0]);
}

TEST(Bitmaps, BrokenFilesAreRefusedWhole) {
    // This file has 14 + 40 + 1024 + 16 = 1094 bytes. Losing the last one cuts into the final row,
    // and keeping 60 leaves 6 bytes of palette. The pixel offset 0x7FFFFFF0 plus 16 pixel bytes no
    // longer fits a signed 32-bit int, and the height 0x80000000 has no positive counterpart
    // there.
    std::vector<uint8_t> good = make_bmp({4, 4, 8});
    struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"not BM", [&] { auto f = good; f[0] = 'X'; return f; }()},
        {"compressed", make_bmp({4, 4, 8, 0, false, 1})},
        {"257 colours", make_bmp({4, 4, 8, 257})},
        {"zero width", make_bmp({0, 4, 24})},
        {"wider than 16384", make_bmp({16385, 1, 1})},
        {"16 bits", make_bmp({4, 4, 16})},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"table past the end", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
        {"pixel offset past the end", [&] { auto f = good; put32(f, 10, 0x7FFFFFF0); return f; }()},
        {"header size past the end", [&] { auto f = good; put32(f, 14, 0xFFFFFF00); return f; }()},
        {"huge height", [&] { auto f = good; put32(f, 22, 0x80000000u); return f; }()},
    };
    for (const auto& c : cases) {
        loaded_bitmap b;
        EXPECT_FALSE(decode_bitmap(c.file.data(), c.file.size(), &b)) << c.what;
        EXPECT_TRUE(b.pixels.empty()) << c.what;
    }
    loaded_bitmap b;
    EXPECT_FALSE(read_bitmap_file("/nonexistent/font.bmp", &b));
}

TEST(Bitmaps, RandomDamageNeverCrashesTheReader) {
    // The fixed seed makes a failing round repeatable.
    seed_random(1234);
    auto below = [](size_t n) { return static_cast<size_t>(random_below(static_cast<int64_t>(n))); };
    std::vector<uint8_t> base = make_bmp({7, 5, 4});
    for (int round = 0; round < 3000; round++) {
        std::vector<uint8_t> file = base;
        // One to six bytes change per round, and about one round in four also cuts the file to a
        // random length, possibly 0. The undamaged file has 14 + 40 + 64 + 20 = 138 bytes.
        size_t changes = 1 + below(6);
        // Header bytes most of the time, where the bounds live.
        for (size_t i = 0; i < changes; i++) file[below(below(2) ? 60 : file.size())] = static_cast<uint8_t>(below(256));
        if (below(4) == 0) file.resize(below(file.size() + 1));
        loaded_bitmap b;
        if (decode_bitmap(file.data(), file.size(), &b)) {
            // Damage can leave a readable file, perhaps with another size, but the pixel count
            // must still match it.
            EXPECT_EQ(b.pixels.size(), static_cast<size_t>(b.width) * b.height);
        }
    }
}

TEST(Bitmaps, GlyphsOutsideTheBitmapAreMissing) {
    // Two 2x2 cells: code 31 all ink, code 32 none.
    loaded_bitmap font;
    font.width = 4;
    font.height = 2;
    font.pixels = {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF,
                   0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF};
    glyph_set g;
    unpack_glyphs(font, 2, 2, false, &g);
    EXPECT_EQ(g.glyph_count, 2);
    ASSERT_NE(find_glyph(g, 31, 0), nullptr);
    // Black in the font becomes full ink, 0xFFFFFF, and white becomes 0; the alpha byte does not
    // carry over.
    EXPECT_EQ(find_glyph(g, 31, 0)[0], 0xFFFFFFu);  // ink everywhere
    EXPECT_EQ(find_glyph(g, 32, 0)[3], 0u);
    EXPECT_EQ(find_glyph(g, 30, 0), nullptr);
    EXPECT_EQ(find_glyph(g, 33, 0), nullptr);
    // A 16-colour font has one row per attribute, and no row past its height.
    unpack_glyphs(font, 2, 1, true, &g);
    // A bitmap 2 high with cells 1 high gives two rows, so attribute 1 is the last one present.
    EXPECT_EQ(g.colour_rows, 2);
    EXPECT_NE(find_glyph(g, 32, 1), nullptr);
    EXPECT_EQ(find_glyph(g, 32, 2), nullptr);
    // One shorter than a cell has none.
    unpack_glyphs(font, 2, 3, true, &g);
    // A height of 2 divided by cells 3 high gives no whole row. The glyphs from the previous
    // unpacking must be gone too, since the same set is reused.
    EXPECT_EQ(g.colour_rows, 0);
    EXPECT_EQ(find_glyph(g, 32, 0), nullptr);
}

}  // namespace

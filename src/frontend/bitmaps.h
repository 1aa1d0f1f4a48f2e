#pragma once
// BMP files read into 32-bit pixels, and the glyphs of a font bitmap unpacked once for drawing.
#include <cstddef>
#include <cstdint>
#include <vector>

// Sides of a bitmap the reader takes, and the largest file it reads.
constexpr int bitmap_side_limit = 16384;
constexpr size_t bitmap_file_limit = 64u << 20;

struct loaded_bitmap {
    int width = 0, height = 0;
    int bits = 0;          // bits per pixel in the file: 1, 4, 8, 24 or 32
    int colour_count = 0;  // entries of the file's colour table
    int row_bytes = 0;     // bytes of one row in the file
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<uint32_t> pixels;   // 0xFFRRGGBB, top row first
};

// Decodes a whole BMP file. Every field is bounded by the data: a colour table of at most 256
// entries, sides of 1 to 16384 pixels, rows inside the data (a negative height is read top
// down); compressed files and other bit counts are refused. False leaves out empty.
bool decode_bitmap(const uint8_t* data, size_t size, loaded_bitmap* out);
bool read_bitmap_file(const char* path, loaded_bitmap* out);
void release_bitmap(loaded_bitmap* bitmap);

// The glyphs of a font bitmap: one cell per code from 31 on, in one row (or, for a 16-colour
// font, one row of coloured cells per attribute).
constexpr int first_glyph_code = 31;
struct glyph_set {
    int cell_width = 0, cell_height = 0;
    int glyph_count = 0;  // cells the bitmap holds in a row
    int colour_rows = 0;  // rows of a 16-colour font; 0 for a plain font
    // Plain font: per pixel the ink mask (the inverted colour of the black-on-white glyph,
    // 0 where there is no ink); 16-colour font: the pixel itself. Glyph by glyph.
    std::vector<uint32_t> pixels;
};

// Unpacks the cells of a cell size from a font bitmap; cells the bitmap cuts short are blank.
void unpack_glyphs(const loaded_bitmap& font, int cell_width, int cell_height, bool coloured,
                   glyph_set* out);
// The pixels of a glyph, or none when the code or attribute lies outside the set.
const uint32_t* find_glyph(const glyph_set& glyphs, int code, int attr);

// Writes 32-bit pixels (width x height, top row first) as an uncompressed 24-bit BMP file.
bool write_bitmap_file(const char* path, const uint32_t* pixels, int width, int height,
                       int stride);

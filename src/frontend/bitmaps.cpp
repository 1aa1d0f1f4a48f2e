/*
 * Decodes uncompressed bitmap files into rows of 32-bit pixels, top row first, cuts font images
 * into glyph cells, and writes pixels back out as 24-bit files. Reading a file loads it whole and
 * passes the bytes to the decoder, which checks sizes before it touches palette or pixels. A
 * decoded font image then goes through unpack_glyphs, whose cell order find_glyph relies on to
 * locate a glyph.
 */
#include "frontend/bitmaps.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {

uint32_t le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
// Assembling bytes by hand works at any alignment and on any host byte order. The top byte is
// widened first so that its shift stays out of a signed int's sign bit.
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void put_le16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put_le32(uint8_t* p, uint32_t v) {
    put_le16(p, v);
    put_le16(p + 2, v >> 16);
}

constexpr size_t file_header_bytes = 14;
constexpr size_t core_header_bytes = 12;
constexpr size_t info_header_bytes = 40;

// Packed pixels start at the high end of a byte: at 1 bit, x = 10 is byte 1 shifted right by 5; at
// 4 bits, even x takes the upper half. Deeper pixels are stored blue first and come out as
// 0xRRGGBB, with the fourth byte of 32-bit ones dropped.
uint32_t pixel_value(const uint8_t* row, int x, int bits) {
    switch (bits) {
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
        case 8: return row[x];
        case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
        default: return le32(row + 4 * x) & 0xFFFFFF;
    }
}

}  // namespace

// Returns false with an empty result if a check fails, since the output is filled only after the
// last one.
bool decode_bitmap(const uint8_t* data, size_t size, loaded_bitmap* out) {
    *out = loaded_bitmap{};
    if (!data || size < file_header_bytes + core_header_bytes) return false;
    if (data[0] != 'B' || data[1] != 'M') return false;
    uint32_t pixel_offset = le32(data + 10);
    const uint8_t* info = data + file_header_bytes;
    uint32_t header_size = le32(info);
    int64_t width, height;
    uint32_t bits, used_colours = 0;
    size_t entry_bytes;
    // The short header has 16-bit sizes and 3-byte palette entries. Longer headers share the
    // 40-byte layout read below, and their extra bytes are skipped through header_size.
    if (header_size == core_header_bytes) {
        width = le16(info + 4);
        height = static_cast<int16_t>(le16(info + 6));
        bits = le16(info + 10);
        entry_bytes = 3;
    } else {
        if (header_size < info_header_bytes || header_size > size - file_header_bytes) return false;
        width = static_cast<int32_t>(le32(info + 4));
        height = static_cast<int32_t>(le32(info + 8));
        bits = le16(info + 14);
        if (le32(info + 16) != 0) return false;  // compressed
        used_colours = le32(info + 32);
        entry_bytes = 4;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    bool top_down = height < 0;
    // A negative height means the rows are stored top first. The 64-bit type lets even the lowest
    // 32-bit value be negated.
    if (top_down) height = -height;
    if (width < 1 || width > bitmap_side_limit || height < 1 || height > bitmap_side_limit)
        return false;
    uint32_t colours = used_colours;
    // A count of zero stands for a full palette, so 4 bits give 16 entries. Deeper images may
    // carry a table too, and it is counted when given.
    if (!colours && bits <= 8) colours = 1u << bits;
    if (colours > 256) return false;

    size_t table_start = file_header_bytes + header_size;
    size_t table_bytes = colours * entry_bytes;
    if (table_start + table_bytes > size) return false;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    size_t row_bytes = ((bits * static_cast<size_t>(width) + 31) / 32) * 4;
    size_t pixel_bytes = row_bytes * static_cast<size_t>(height);
    size_t pixel_start = pixel_offset ? pixel_offset : table_start + table_bytes;
    // Subtracting from size, after the first test has ruled out a negative result, avoids a sum
    // that could wrap.
    if (pixel_start > size || pixel_bytes > size - pixel_start) return false;

    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->bits = static_cast<int>(bits);
    out->colour_count = static_cast<int>(colours);
    out->row_bytes = static_cast<int>(row_bytes);
    out->palette.resize(colours);
    for (uint32_t i = 0; i < colours; i++) {
        const uint8_t* e = data + table_start + i * entry_bytes;
        out->palette[i] = e[0] | (e[1] << 8) | (e[2] << 16);
    }
    out->pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < out->height; y++) {
        // Bottom-up files hold the lowest row first: at height 10, output row 0 comes from file
        // row 9.
        int file_row = top_down ? y : out->height - 1 - y;
        const uint8_t* row = data + pixel_start + static_cast<size_t>(file_row) * row_bytes;
        uint32_t* target = out->pixels.data() + static_cast<size_t>(y) * out->width;
        for (int x = 0; x < out->width; x++) {
            uint32_t v = pixel_value(row, x, out->bits);
            // An index beyond a short palette becomes black instead of reading past its end.
            if (out->bits <= 8) v = v < colours ? out->palette[v] : 0;
            target[x] = 0xFF000000u | v;
        }
    }
    return true;
}

bool read_bitmap_file(const char* path, loaded_bitmap* out) {
    *out = loaded_bitmap{};
    int file = platform_open_existing_file(path, platform_open_read);
    if (file < 0) return false;
    int64_t size = platform_file_size(file);
    std::vector<uint8_t> data;
    // The size is checked before memory is reserved for it, and the file is closed below whether
    // or not the read works.
    bool ok = size > 0 && static_cast<uint64_t>(size) <= bitmap_file_limit;
    if (ok) {
        data.resize(static_cast<size_t>(size));
        ok = platform_read_exactly(file, data.data(), data.size());
    }
    platform_close_file(file);
    return ok && decode_bitmap(data.data(), data.size(), out);
}

void release_bitmap(loaded_bitmap* bitmap) { *bitmap = loaded_bitmap{}; }

// Columns of the font image are characters counted from first_glyph_code; in a coloured font, rows
// are colours. Partial cells at the right or bottom edge are not counted.
void unpack_glyphs(const loaded_bitmap& font, int cell_width, int cell_height, bool coloured,
                   glyph_set* out) {
    out->cell_width = cell_width;
    out->cell_height = cell_height;
    out->glyph_count = cell_width > 0 ? font.width / cell_width : 0;
    if (out->glyph_count > 256 - first_glyph_code) out->glyph_count = 256 - first_glyph_code;
    out->colour_rows = coloured && cell_height > 0 ? font.height / cell_height : 0;
    if (out->colour_rows > 256) out->colour_rows = 256;
    // A plain font has one row of glyphs and leaves colour_rows at 0, which tells find_glyph to
    // ignore the colour.
    int rows = coloured ? out->colour_rows : 1;
    size_t cell = static_cast<size_t>(cell_width) * cell_height;
    out->pixels.assign(cell * out->glyph_count * rows, 0);
    for (int r = 0; r < rows; r++) {
        for (int g = 0; g < out->glyph_count; g++) {
            uint32_t* target = out->pixels.data() + (static_cast<size_t>(r) * out->glyph_count + g) * cell;
            for (int y = 0; y < cell_height; y++) {
                int source_y = r * cell_height + y;
                // A plain font shorter than the cell leaves the remaining lines at zero.
                if (source_y >= font.height) break;
                const uint32_t* source = font.pixels.data() + static_cast<size_t>(source_y) * font.width +
                                         static_cast<size_t>(g) * cell_width;
                for (int x = 0; x < cell_width; x++) {
                    uint32_t p = source[x] & 0xFFFFFF;
                    // Plain glyphs are inverted into masks: black ink 0x000000 becomes 0xFFFFFF
                    // and white paper becomes 0.
                    target[y * cell_width + x] = coloured ? (0xFF000000u | p) : (~p & 0xFFFFFF);
                }
            }
        }
    }
}

// Returns null for a code or colour outside the set. The pointer leads into the set's own pixels,
// so it holds only until they are reassigned or released.
const uint32_t* find_glyph(const glyph_set& glyphs, int code, int attr) {
    int index = code - first_glyph_code;
    if (index < 0 || index >= glyphs.glyph_count) return nullptr;
    int row = 0;
    if (glyphs.colour_rows) {
        if (attr < 0 || attr >= glyphs.colour_rows) return nullptr;
        row = attr;
    }
    size_t cell = static_cast<size_t>(glyphs.cell_width) * glyphs.cell_height;
    // Cells lie colour row by colour row: with 100 glyphs of 8 x 16, row 2 and index 5 start at
    // 205 * 128 = 26240.
    size_t start = (static_cast<size_t>(row) * glyphs.glyph_count + index) * cell;
    // A 16-colour font shorter than one cell has no rows at all.
    if (cell == 0 || start + cell > glyphs.pixels.size()) return nullptr;
    return glyphs.pixels.data() + start;
}

// The stride is counted in pixels, not bytes, and can exceed the width when the source is part of
// a wider image.
bool write_bitmap_file(const char* path, const uint32_t* pixels, int width, int height, int stride) {
    size_t row_bytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    size_t offset = file_header_bytes + info_header_bytes;
    // Zero filling covers the row padding and the header fields not set below, including
    // compression.
    std::vector<uint8_t> data(offset + row_bytes * height, 0);
    uint8_t* d = data.data();
    d[0] = 'B';
    d[1] = 'M';
    put_le32(d + 2, static_cast<uint32_t>(data.size()));
    put_le32(d + 10, static_cast<uint32_t>(offset));
    uint8_t* info = d + file_header_bytes;
    put_le32(info, info_header_bytes);
    put_le32(info + 4, static_cast<uint32_t>(width));
    put_le32(info + 8, static_cast<uint32_t>(height));
    put_le16(info + 12, 1);
    put_le16(info + 14, 24);
    put_le32(info + 20, static_cast<uint32_t>(row_bytes * height));
    for (int y = 0; y < height; y++) {
        // The positive height in the header means bottom-up storage, so the first source row goes
        // last.
        uint8_t* row = d + offset + static_cast<size_t>(height - 1 - y) * row_bytes;
        const uint32_t* source = pixels + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; x++) {
            row[3 * x] = static_cast<uint8_t>(source[x]);
            row[3 * x + 1] = static_cast<uint8_t>(source[x] >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(source[x] >> 16);
        }
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(d, 1, data.size(), file) == data.size();
    // The close comes first in the test so that it runs even after a short write; buffered data
    // may fail to reach the disk only at this point.
    return std::fclose(file) == 0 && ok;
}

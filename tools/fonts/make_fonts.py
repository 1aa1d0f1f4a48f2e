#!/usr/bin/env python3
"""Writes the game's font files from the X11 misc-fixed fonts (public domain).

For each cell size WxH of 5x8, 6x13, 8x13, 9x15 and 10x20 it writes, into lib/xtra:
  graf/font_WxH.bmp    1 bit per pixel, one row of 225 cells for the codes 31-255: black
                       glyphs on white (code 31 and codes the font lacks are blank)
  graf/colors_WxH.bmp  8 bits per pixel, 256 blocks of WxH side by side, block n filled with
                       colour n of the game's colour table (src/foundation/colour.cpp)
  font/WXH.FON         the cell size as text, which the front end reads when a font file's
                       name does not give it

The glyphs come from WxH-ISO8859-1.pcf.gz of the Debian package xfonts-base
(/usr/share/fonts/X11/misc). The output depends only on those fonts and the colour table,
so a rerun writes the same bytes.

Usage: tools/fonts/make_fonts.py [--fonts DIR] [--out LIBXTRA]
"""
import argparse
import gzip
import os
import re
import struct
import sys

SIZES = [(5, 8), (6, 13), (8, 13), (9, 15), (10, 20)]
FIRST_CODE = 31
CELLS = 256 - FIRST_CODE  # 225

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# PCF table types and format bits.
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_ACCELERATORS = 1 << 1
PCF_COMPRESSED_METRICS = 0x100
PCF_BYTE_MASK = 1 << 2
PCF_BIT_MASK = 1 << 3


class PcfFont:
    """The parts of a PCF font needed to draw its glyphs into fixed cells."""

    def __init__(self, data):
        if data[:4] != b"\x01fcp":
            raise ValueError("not a PCF font")
        (count,) = struct.unpack_from("<I", data, 4)
        self.tables = {}
        for i in range(count):
            kind, fmt, size, offset = struct.unpack_from("<IIII", data, 8 + 16 * i)
            self.tables[kind] = (fmt, size, offset)
        self.data = data
        self.metrics = self._read_metrics()
        self.bitmaps, self.bitmap_format = self._read_bitmaps()
        self.encoding = self._read_encodings()
        self.ascent = self._read_ascent()

    def _table(self, kind):
        fmt, _size, offset = self.tables[kind]
        (stored_fmt,) = struct.unpack_from("<I", self.data, offset)
        return stored_fmt, offset + 4

    @staticmethod
    def _order(fmt):
        return ">" if fmt & PCF_BYTE_MASK else "<"

    def _read_metrics(self):
        fmt, at = self._table(PCF_METRICS)
        e = self._order(fmt)
        metrics = []
        if fmt & PCF_COMPRESSED_METRICS:
            (n,) = struct.unpack_from(e + "H", self.data, at)
            at += 2
            for i in range(n):
                lsb, rsb, width, ascent, descent = struct.unpack_from("5B", self.data, at + 5 * i)
                metrics.append((lsb - 0x80, rsb - 0x80, width - 0x80, ascent - 0x80, descent - 0x80))
        else:
            (n,) = struct.unpack_from(e + "I", self.data, at)
            at += 4
            for i in range(n):
                values = struct.unpack_from(e + "5h", self.data, at + 12 * i)
                metrics.append(values)
        return metrics

    def _read_bitmaps(self):
        fmt, at = self._table(PCF_BITMAPS)
        e = self._order(fmt)
        (n,) = struct.unpack_from(e + "I", self.data, at)
        at += 4
        offsets = struct.unpack_from(e + "%dI" % n, self.data, at)
        at += 4 * n
        sizes = struct.unpack_from(e + "4I", self.data, at)
        at += 16
        pad = 1 << (fmt & 3)
        total = sizes[fmt & 3]
        blob = self.data[at:at + total]
        glyphs = []
        for i in range(n):
            glyphs.append(blob[offsets[i]:])
        return glyphs, (fmt, pad)

    def _read_encodings(self):
        fmt, at = self._table(PCF_BDF_ENCODINGS)
        e = self._order(fmt)
        min_col, max_col, min_row, max_row, default = struct.unpack_from(e + "5H", self.data, at)
        at += 10
        cols = max_col - min_col + 1
        rows = max_row - min_row + 1
        table = struct.unpack_from(e + "%dH" % (cols * rows), self.data, at)
        encoding = {}
        for r in range(rows):
            for c in range(cols):
                glyph = table[r * cols + c]
                if glyph != 0xFFFF:
                    encoding[((r + min_row) << 8) | (c + min_col)] = glyph
        return encoding

    def _read_ascent(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.tables else PCF_ACCELERATORS
        fmt, at = self._table(kind)
        e = self._order(fmt)
        # Eight flag bytes, then font ascent and descent.
        ascent, _descent = struct.unpack_from(e + "ii", self.data, at + 8)
        return ascent

    def pixel_rows(self, code, width, height):
        """The glyph of a code as height rows of width booleans (True = ink); None if absent."""
        glyph = self.encoding.get(code)
        if glyph is None:
            return None
        lsb, rsb, _adv, ascent, descent = self.metrics[glyph]
        fmt, pad = self.bitmap_format
        glyph_width = rsb - lsb
        row_bytes = ((glyph_width + 7) // 8 + pad - 1) // pad * pad
        bits = self.bitmaps[glyph]
        msb_first = bool(fmt & PCF_BIT_MASK)
        rows = [[False] * width for _ in range(height)]
        for gy in range(ascent + descent):
            y = self.ascent - ascent + gy
            if y < 0 or y >= height:
                continue
            for gx in range(glyph_width):
                byte = bits[gy * row_bytes + gx // 8]
                bit = (byte >> (7 - gx % 8)) & 1 if msb_first else (byte >> (gx % 8)) & 1
                x = lsb + gx
                if bit and 0 <= x < width:
                    rows[y][x] = True
        return rows


def read_colour_table():
    """The 256 red, green and blue triples of the game's colour table; missing entries black."""
    path = os.path.join(ROOT, "src", "foundation", "colour.cpp")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.index("colour_entry colour_table[256] = {")
    end = text.index("};", start)
    body = re.sub(r"//[^\n]*", "", text[start:end])
    entries = re.findall(r"\{\s*0\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\}", body)
    colours = [(int(r), int(g), int(b)) for r, g, b in entries]
    if not colours or len(colours) > 256:
        raise ValueError("cannot read the colour table from " + path)
    return colours + [(0, 0, 0)] * (256 - len(colours))


def bmp_file(width, height, bits, palette, rows):
    """A bottom-up BMP with a 40-byte header; rows are lists of palette indexes, top first."""
    row_bytes = (width * bits + 31) // 32 * 4
    pixels = bytearray()
    for row in reversed(rows):
        packed = bytearray(row_bytes)
        for x, value in enumerate(row):
            if bits == 1:
                if value:
                    packed[x // 8] |= 0x80 >> (x % 8)
            else:
                packed[x] = value
        pixels += packed
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(colour_table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels),
                       2835, 2835, len(palette), 0)
    return header + info + colour_table + bytes(pixels)


def font_bitmap(font, width, height):
    rows = [[1] * (width * CELLS) for _ in range(height)]  # white
    for cell in range(CELLS):
        code = FIRST_CODE + cell
        glyph = font.pixel_rows(code, width, height) if code > FIRST_CODE else None
        if not glyph:
            continue
        for y in range(height):
            for x in range(width):
                if glyph[y][x]:
                    rows[y][cell * width + x] = 0  # black ink
    return bmp_file(width * CELLS, height, 1, [(0, 0, 0), (255, 255, 255)], rows)


def colour_bitmap(colours, width, height):
    row = [n for n in range(256) for _ in range(width)]
    return bmp_file(width * 256, height, 8, colours, [row] * height)


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts", default="/usr/share/fonts/X11/misc")
    parser.add_argument("--out", default=os.path.join(ROOT, "lib", "xtra"))
    args = parser.parse_args()
    colours = read_colour_table()
    for width, height in SIZES:
        source = os.path.join(args.fonts, "%dx%d-ISO8859-1.pcf.gz" % (width, height))
        if not os.path.exists(source):
            sys.exit("missing %s: install the Debian package xfonts-base" % source)
        with gzip.open(source, "rb") as f:
            font = PcfFont(f.read())
        outputs = {
            os.path.join(args.out, "graf", "font_%dx%d.bmp" % (width, height)):
                font_bitmap(font, width, height),
            os.path.join(args.out, "graf", "colors_%dx%d.bmp" % (width, height)):
                colour_bitmap(colours, width, height),
            os.path.join(args.out, "font", "%dX%d.FON" % (width, height)):
                ("Cryptward font\nwidth %d\nheight %d\n" % (width, height)).encode(),
        }
        for path, data in outputs.items():
            changed = write_if_changed(path, data)
            print("%s %s" % ("wrote" if changed else "same ", os.path.relpath(path, ROOT)))


if __name__ == "__main__":
    main()

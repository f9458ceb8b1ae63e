#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The built-in fonts' build: every code of each set has one source, the sources are the ones
named, and the PSF reader reads both versions of the format."""

import gzip
import os
import pathlib
import struct
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

import make_rom_fonts  # noqa: E402
from psf import read_psf  # noqa: E402

FONTS = pathlib.Path(os.environ.get("KVX_CONSOLE_FONTS", "/usr/share/consolefonts"))


def raw_glyph(file_name, code, height):
    """A glyph straight from a PSF1 file's bytes: four header bytes, then the glyphs."""
    data = gzip.decompress((FONTS / file_name).read_bytes())
    return list(data[4 + code * height:4 + (code + 1) * height])


class Origins(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.result = make_rom_fonts.build_all(FONTS, ROOT)

    def origins(self, symbol):
        return self.result[symbol][1]

    def codes_from(self, symbol, origin):
        return {c for c in range(256) if self.origins(symbol)[c] == origin}

    def test_every_code_has_one_of_the_named_sources(self):
        expected = {
            "romFont8x16": {"default8x16.psf.gz by position", "iso01a-8x16.psf.gz by position",
                            "Cyr_a8x16.psf.gz by Unicode"},
            "romFont8x8": {"gr8x8.psf.gz by position", "Uni2-VGA8.psf.gz by Unicode",
                           make_rom_fonts.OWN_DRAWING},
        }
        for symbol, origins in expected.items():
            glyphs, found = self.result[symbol]
            self.assertEqual(len(glyphs), 256, symbol)
            self.assertEqual(len(found), 256, symbol)
            self.assertEqual(set(found), origins, symbol)

    def test_the_8x16_set_is_default8x16_but_for_four_vga_shapes_from_elsewhere(self):
        glyphs = self.result["romFont8x16"][0]
        elsewhere = {0x2D, 0x30, 0x40, 0xF4}
        for code in set(range(256)) - elsewhere:
            self.assertEqual(glyphs[code], raw_glyph("default8x16.psf.gz", code, 16), code)
        self.assertEqual(self.codes_from("romFont8x16", "iso01a-8x16.psf.gz by position"),
                         {0x2D, 0x30, 0x40})
        for code in (0x2D, 0x30, 0x40):
            self.assertEqual(glyphs[code], raw_glyph("iso01a-8x16.psf.gz", code, 16), code)
        cyrillic = read_psf(FONTS / "Cyr_a8x16.psf.gz")
        self.assertEqual(glyphs[0xF4], list(cyrillic.glyphs[cyrillic.glyph_for("⌠")]))
        # Each differs from default8x16's: the dash a dot longer, the zero wider with a dot
        # in it, the at sign a line lower, the integral's hook a line shorter.
        for code in elsewhere:
            self.assertNotEqual(glyphs[code], raw_glyph("default8x16.psf.gz", code, 16), code)

    def test_the_8x8_set_takes_the_codes_code_page_737_shares_from_gr8x8(self):
        glyphs = self.result["romFont8x8"][0]
        def same_in_both(code):
            return bytes([code]).decode("cp737") == bytes([code]).decode("cp437")

        shared = {c for c in range(256) if c < 0x20 or c == 0x7F or same_in_both(c)}
        self.assertEqual(len(shared), 189)
        self.assertEqual(self.codes_from("romFont8x8", "gr8x8.psf.gz by position"), shared)
        for code in shared:
            self.assertEqual(glyphs[code], raw_glyph("gr8x8.psf.gz", code, 8), code)

    def test_the_other_8x8_codes_come_by_unicode_but_five(self):
        own = self.codes_from("romFont8x8", make_rom_fonts.OWN_DRAWING)
        self.assertEqual(own, {0x9E, 0xA9, 0xEC, 0xEF, 0xF0})  # Pts, reversed not, ∞, ∩, ≡
        uni = read_psf(FONTS / "Uni2-VGA8.psf.gz")
        glyphs = self.result["romFont8x8"][0]
        for code, character in [(0x80, "Ç"), (0x9B, "¢"), (0xE1, "ß"), (0xF4, "⌠"), (0xF5, "⌡")]:
            index = uni.glyph_for(character)
            self.assertIsNotNone(index, character)
            self.assertEqual(glyphs[code], list(uni.glyphs[index]), character)
            self.assertNotEqual(glyphs[code], raw_glyph("gr8x8.psf.gz", code, 8), character)

    def test_the_listing_names_every_code_once(self):
        lines = make_rom_fonts.origin_lines(self.result)
        for symbol in ("romFont8x16", "romFont8x8"):
            counts = [int(line.split(":")[1].split()[0]) for line in lines
                      if line.startswith(symbol + ":")]
            self.assertEqual(sum(counts), 256, symbol)
        self.assertIn("9E (U+20A7), A9 (U+2310), EC (U+221E), EF (U+2229), F0 (U+2261)",
                      lines[-1])


class PsfReader(unittest.TestCase):
    def write(self, data, name):
        path = pathlib.Path(self.folder.name) / name
        path.write_bytes(gzip.compress(data))
        return path

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def test_version_1_with_a_unicode_table_and_a_sequence(self):
        glyphs = bytes(range(256)) * 2  # 256 glyphs of 2 lines
        table = b""
        for index in range(256):
            entry = struct.pack("<H", 0x41 + index) if index < 3 else b""
            if index == 1:  # a second character, then a sequence that must not count
                entry += struct.pack("<HHHH", 0x391, 0xFFFE, 0x42, 0x301)
            table += entry + struct.pack("<H", 0xFFFF)
        font = read_psf(self.write(b"\x36\x04\x02\x02" + glyphs + table, "one.psf.gz"))
        self.assertEqual((font.height, font.width, len(font.glyphs)), (2, 8, 256))
        self.assertEqual(font.glyphs[1], bytes([2, 3]))
        self.assertEqual(font.glyph_for("B"), 1)
        self.assertEqual(font.glyph_for("Α"), 1)
        self.assertEqual(font.glyph_for("C"), 2)
        self.assertIsNone(font.glyph_for("Z"))

    def test_version_2_with_utf8_entries(self):
        header = b"\x72\xb5\x4a\x86" + struct.pack("<7I", 0, 32, 1, 2, 3, 3, 8)
        table = "é".encode() + b"\xff" + "∞".encode() + b"\xfe" + b"x" + b"\xff"
        font = read_psf(self.write(header + bytes([1, 2, 3, 4, 5, 6]) + table, "two.psf"))
        self.assertEqual(font.glyphs[1], bytes([4, 5, 6]))
        self.assertEqual(font.glyph_for("∞"), 1)
        self.assertEqual(font.glyph_for("é"), 0)
        self.assertIsNone(font.glyph_for("x"))

    def test_a_file_that_is_no_font_or_too_short_is_refused(self):
        with self.assertRaises(ValueError):
            read_psf(self.write(b"hello, world", "text.psf"))
        with self.assertRaises(ValueError):
            read_psf(self.write(b"\x36\x04\x00\x10" + bytes(100), "short.psf"))


if __name__ == "__main__":
    unittest.main()

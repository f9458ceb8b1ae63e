#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Builds the adapter's built-in character sets from Debian's console fonts (GPL-2).

  romFont8x16  default8x16.psf.gz (console-data): the PC's VGA 8x16 shapes, stored in code
               page 437 order, but for four codes where it differs from the VGA and other
               console-data fonts hold the VGA's shape: 2D (-), 30 (0) and 40 (@) from
               iso01a-8x16.psf.gz by position, F4 (⌠) from Cyr_a8x16.psf.gz by Unicode
  romFont8x8   gr8x8.psf.gz (console-data), the VGA's own 8x8 shapes, at the codes where its
               Greek code page 737 has the characters of code page 437 (00-7F, B0-DF, F1-F3,
               F6-FF); every other code by its Unicode character from Uni2-VGA8.psf.gz
               (console-setup-linux)

A code that no font supplies keeps our own drawing (art/rom_font_8x8.txt, made into cells by
tools/make_fonts.py). The tool lists where each code came from, and fails when a code has no
source at all.

  make_rom_fonts.py --fonts DIR --output FILE   write the generated source, list the origins
  make_rom_fonts.py --fonts DIR --list          list the origins only
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import make_fonts  # noqa: E402
from psf import read_psf  # noqa: E402

OWN_DRAWING = "our own drawing (art/rom_font_8x8.txt)"

# The PC's symbols in the control-code places, which Python's cp437 codec leaves as controls.
CONTROL_SYMBOLS = (
    "\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
)


def cp437_character(code):
    if code < 0x20:
        return CONTROL_SYMBOLS[code]
    if code == 0x7F:
        return "⌂"
    return bytes([code]).decode("cp437")


def in_ranges(code, ranges):
    return any(first <= code <= last for first, last in ranges)


# Each set: its height and its sources in order of preference. A source is a font file and
# the codes it gives: by position (the file is in code page 437 order there) or by Unicode.
SETS = {
    "romFont8x16": (16, [("iso01a-8x16.psf.gz", "position", [(0x2D, 0x2D), (0x30, 0x30),
                                                              (0x40, 0x40)]),
                         ("Cyr_a8x16.psf.gz", "Unicode", [(0xF4, 0xF4)]),
                         ("default8x16.psf.gz", "position", [(0x00, 0xFF)])]),
    "romFont8x8": (8, [("gr8x8.psf.gz", "position", [(0x00, 0x7F), (0xB0, 0xDF), (0xF1, 0xF3),
                                                      (0xF6, 0xFF)]),
                       ("Uni2-VGA8.psf.gz", "Unicode", [(0x00, 0xFF)])]),
}


def build_set(height, sources, fonts_dir, own_table):
    """The set's 256 glyphs and, for each code, the name of where its glyph came from."""
    glyphs, origins = [None] * 256, [None] * 256
    for file_name, how, ranges in sources:
        font = read_psf(fonts_dir / file_name)
        if font.height != height or font.width != 8:
            raise SystemExit(f"{file_name}: {font.width}x{font.height} cells, not 8x{height}")
        origin = f"{file_name} by {how}"
        for code in range(256):
            if glyphs[code] is not None or not in_ranges(code, ranges):
                continue
            index = code if how == "position" else font.glyph_for(cp437_character(code))
            if index is not None and index < len(font.glyphs):
                glyphs[code] = list(font.glyphs[index])
                origins[code] = origin
    for code in range(256):
        if glyphs[code] is None:
            glyphs[code] = own_table[code]
            origins[code] = OWN_DRAWING
    return glyphs, origins


def build_all(fonts_dir, root):
    own8, own16, _ = make_fonts.own_rom_tables(root)
    own = {8: own8, 16: own16}
    result = {}
    for symbol, (height, sources) in SETS.items():
        result[symbol] = build_set(height, sources, fonts_dir, own[height])
    return result


def code_list(codes):
    """Codes as hexadecimal ranges: "00-7F B0-DF"."""
    parts, start = [], None
    for i, code in enumerate(codes):
        if start is None:
            start = code
        if i + 1 == len(codes) or codes[i + 1] != code + 1:
            parts.append(f"{start:02X}" if start == code else f"{start:02X}-{code:02X}")
            start = None
    return " ".join(parts)


def origin_lines(result):
    lines = []
    for symbol, (_, origins) in result.items():
        order = list(dict.fromkeys(origins))
        for origin in order:
            codes = [c for c in range(256) if origins[c] == origin]
            listed = code_list(codes)
            if origin == OWN_DRAWING:
                listed = ", ".join(f"{c:02X} (U+{ord(cp437_character(c)):04X})" for c in codes)
            lines.append(f"{symbol}: {len(codes):3} codes from {origin}: {listed}")
    return lines


def short_origin(origin):
    return "own drawing" if origin == OWN_DRAWING else origin.split()[0]


def cpp_source(result):
    lines = [
        "// SPDX-License-Identifier: GPL-2.0-only",
        "// Generated at build time by tools/make_rom_fonts.py from Debian's console fonts:",
        "// console-data's (GNU GPL version 2.0) and console-setup-linux's. Do not edit.",
        "",
        '#include "pc/rom_fonts.h"',
        "",
        "namespace pc {",
        "",
        "// clang-format off",
    ]
    for symbol, (glyphs, origins) in result.items():
        height = len(glyphs[0])
        lines.append(f"const uint8_t {symbol}[256 * {height}] = {{")
        for code, rows in enumerate(glyphs):
            lines.append("    " + ", ".join(f"0x{r:02X}" for r in rows) +
                         f",  // {code:02X} {short_origin(origins[code])}")
        lines += ["};", ""]
    lines += ["// clang-format on", "", "}  // namespace pc"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts", default="/usr/share/consolefonts", type=pathlib.Path,
                        help="the folder of the console fonts")
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent,
                        type=pathlib.Path, help="the source tree (for art/)")
    parser.add_argument("--output", type=pathlib.Path, help="the source file to write")
    parser.add_argument("--list", action="store_true", help="list the origins only")
    args = parser.parse_args()
    if not args.output and not args.list:
        parser.error("give --output FILE or --list")
    try:
        result = build_all(args.fonts, args.root)
    except (OSError, ValueError) as error:
        print(f"make_rom_fonts.py: {error} (install console-data and console-setup-linux: "
              "scripts/install-deps.sh)", file=sys.stderr)
        return 1
    for line in origin_lines(result):
        print(line)
    if args.output:
        text = cpp_source(result)
        if not args.output.exists() or args.output.read_text(encoding="utf-8") != text:
            args.output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())

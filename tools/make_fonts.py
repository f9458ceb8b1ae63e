#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Builds the program's own character set, and our own drawings of the built-in ones.

  programFont  (src/screen/program_font.cpp)  art/program_font_8x8.txt over the drawings of
                                              art/rom_font_8x8.txt, every row doubled: a bold,
                                              square look
  own_rom_tables()                            the same drawings as an 8x8 set and as an 8x16 set
                                              (each row pair joined by an interpolated row, so
                                              strokes across stay one dot thin); the built-in
                                              fonts (tools/make_rom_fonts.py) take from them the
                                              few codes that Debian's console fonts lack

Box drawing (0xB3-0xDA) and the blocks (0xB0-0xB2, 0xDB-0xDF) are made by rule for each cell
height, so their lines always meet the cell edges. The accented letters come from
art/accented_letters.txt. Codes 0, 32 and 255 are blank.

  make_fonts.py [--root DIR]           write src/screen/program_font.cpp
  make_fonts.py --check [--root DIR]   exit 1 when it differs from what the drawings give
"""

import argparse
import pathlib
import sys

BLANK_CODES = (0x00, 0x20, 0xFF)


def parse_glyphs(path):
    """Reads "code XX name" headers, each followed by 8 rows of '#' and '.'."""
    glyphs, names, full = {}, {}, set()
    code, rows = None, []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.rstrip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("code "):
            if code is not None:
                raise SystemExit(f"{path}:{number}: glyph {code:02X} has {len(rows)} rows")
            words = line.split()
            code = int(words[1], 16)
            if code in glyphs:
                raise SystemExit(f"{path}:{number}: glyph {code:02X} drawn twice")
            names[code] = " ".join(w for w in words[2:] if w != "full")
            if "full" in words[2:]:
                full.add(code)
            rows = []
            continue
        if len(line) != 8 or set(line) - set("#."):
            raise SystemExit(f"{path}:{number}: a row is 8 of '#' and '.': {line!r}")
        if code is None:
            raise SystemExit(f"{path}:{number}: row before any code line")
        rows.append(int(line.replace("#", "1").replace(".", "0"), 2))
        if len(rows) == 8:
            glyphs[code] = rows
            code = None
    if code is not None:
        raise SystemExit(f"{path}: glyph {code:02X} is unfinished")
    return glyphs, names, full


def parse_accents(path):
    accents, letters = {}, []
    current = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.rstrip()
        if not line or line.startswith(";"):
            continue
        words = line.split()
        if words[0] == "accent":
            current = accents.setdefault(words[1], [])
        elif words[0] == "letter":
            code, base, accent, place = int(words[1], 16), words[2], words[3], words[4]
            if accent not in accents or place not in ("above", "capital", "below"):
                raise SystemExit(f"{path}:{number}: unknown accent or place")
            letters.append((code, ord(base), accent, place))
        elif current is not None and len(line) == 8 and not set(line) - set("#."):
            current.append(int(line.replace("#", "1").replace(".", "0"), 2))
        else:
            raise SystemExit(f"{path}:{number}: cannot read {line!r}")
    return accents, letters


def compose_accented(glyphs, accents, letters):
    for code, base, accent, place in letters:
        rows = list(glyphs[base])
        mark = accents[accent]
        if place == "above":
            rows[0:2] = mark[0:2]
        elif place == "capital":
            rows = [mark[0]] + rows[0:7]
        else:
            rows[7] = mark[0]
        glyphs[code] = rows


def runs(row):
    """The horizontal runs of lit dots as (first column, last column)."""
    found, col = [], 0
    while col < 8:
        if row & (0x80 >> col):
            start = col
            while col < 8 and row & (0x80 >> col):
                col += 1
            found.append((start, col - 1))
        else:
            col += 1
    return found


def run_bits(first, last):
    return sum(0x80 >> c for c in range(first, last + 1))


def between(upper, lower):
    """The row that joins two drawn rows when the set is stretched to 16 lines: stems continue
    (dots lit in both), and a narrow stroke that steps sideways keeps its upper position for one
    more line, so diagonals stay as heavy as stems. Wide strokes across are not repeated."""
    row = upper & lower
    for first, last in runs(upper):
        width = last - first + 1
        if width > 3:
            continue
        for lfirst, llast in runs(lower):
            touches = lfirst <= last + 1 and llast >= first - 1
            if touches and abs((llast - lfirst + 1) - width) <= 1:
                row |= run_bits(first, last)
    return row


def stretch_interpolated(rows):
    out = [0]
    for i, row in enumerate(rows):
        out.append(row)
        if i < 7:
            out.append(between(row, rows[i + 1]))
    return out


def stretch_doubled(rows):
    return [row for row in rows for _ in (0, 1)]


# Box drawing: (vertical style, horizontal style, arms) with styles 1 single, 2 double.
BOX = {
    0xB3: (1, 0, "UD"), 0xB4: (1, 1, "UDL"), 0xB5: (1, 2, "UDL"), 0xB6: (2, 1, "UDL"),
    0xB7: (2, 1, "DL"), 0xB8: (1, 2, "DL"), 0xB9: (2, 2, "UDL"), 0xBA: (2, 0, "UD"),
    0xBB: (2, 2, "DL"), 0xBC: (2, 2, "UL"), 0xBD: (2, 1, "UL"), 0xBE: (1, 2, "UL"),
    0xBF: (1, 1, "DL"), 0xC0: (1, 1, "UR"), 0xC1: (1, 1, "ULR"), 0xC2: (1, 1, "DLR"),
    0xC3: (1, 1, "UDR"), 0xC4: (0, 1, "LR"), 0xC5: (1, 1, "UDLR"), 0xC6: (1, 2, "UDR"),
    0xC7: (2, 1, "UDR"), 0xC8: (2, 2, "UR"), 0xC9: (2, 2, "DR"), 0xCA: (2, 2, "ULR"),
    0xCB: (2, 2, "DLR"), 0xCC: (2, 2, "UDR"), 0xCD: (0, 2, "LR"), 0xCE: (2, 2, "UDLR"),
    0xCF: (1, 2, "ULR"), 0xD0: (2, 1, "ULR"), 0xD1: (1, 2, "DLR"), 0xD2: (2, 1, "DLR"),
    0xD3: (2, 1, "UR"), 0xD4: (1, 2, "UR"), 0xD5: (1, 2, "DR"), 0xD6: (2, 1, "DR"),
    0xD7: (2, 1, "UDLR"), 0xD8: (1, 2, "UDLR"), 0xD9: (1, 1, "UL"), 0xDA: (1, 1, "DR"),
}


def box_glyph(code, height):
    """Lines at column 3 (double: 2 and 4) and row height/2-1 (double: one above and below);
    every arm runs to the cell edge."""
    v, h, arms = BOX[code]
    cy = height // 2 - 1
    lit = set()

    def vline(x, top, bottom):
        lit.update((x, y) for y in range(top, bottom + 1))

    def hline(y, left, right):
        lit.update((x, y) for x in range(left, right + 1))

    up, down, left, right = ("U" in arms), ("D" in arms), ("L" in arms), ("R" in arms)
    xs = {1: [3], 2: [2, 4]}.get(v, [])
    ys = {1: [cy], 2: [cy - 1, cy + 1]}.get(h, [])
    if v == 2 and h == 2:
        # Outer lines turn the corner, inner lines stop at each other: no line crosses a gap.
        xl, xr, yt, yb = 2, 4, cy - 1, cy + 1
        if up:
            vline(xl, 0, yt if left else yb)
            vline(xr, 0, yt if right else yb)
        if down:
            vline(xl, yb if left else yt, height - 1)
            vline(xr, yb if right else yt, height - 1)
        if left:
            hline(yt, 0, xl if up else xr)
            hline(yb, 0, xl if down else xr)
        if right:
            hline(yt, xr if up else xl, 7)
            hline(yb, xr if down else xl, 7)
    else:
        # A single line meets a double one at the nearer line when it goes on across, else it
        # reaches the far line so that corners close.
        through_h = left and right
        through_v = up and down
        for x in xs:
            far = h == 2 and not through_h
            if up:
                vline(x, 0, (ys[-1] if far else ys[0]) if h == 2 else cy)
            if down:
                vline(x, (ys[0] if far else ys[-1]) if h == 2 else cy, height - 1)
            if not ys and (up or down):
                vline(x, 0 if up else cy, height - 1 if down else cy)
        for y in ys:
            far = v == 2 and not through_v
            if left:
                hline(y, 0, (xs[-1] if far else xs[0]) if v == 2 else 3)
            if right:
                hline(y, (xs[0] if far else xs[-1]) if v == 2 else 3, 7)
    rows = [0] * height
    for x, y in lit:
        rows[y] |= 0x80 >> x
    return rows


def block_glyph(code, height):
    half = height // 2
    if code == 0xB0:
        return [0x88 if y % 2 else 0x22 for y in range(height)]
    if code == 0xB1:
        return [0xAA if y % 2 else 0x55 for y in range(height)]
    if code == 0xB2:
        return [0xDD if y % 2 else 0x77 for y in range(height)]
    if code == 0xDB:
        return [0xFF] * height
    if code == 0xDC:
        return [0x00] * half + [0xFF] * (height - half)
    if code == 0xDD:
        return [0xF0] * height
    if code == 0xDE:
        return [0x0F] * height
    if code == 0xDF:
        return [0xFF] * half + [0x00] * (height - half)
    return None


def build(drawn, full, height, stretch):
    table = []
    for code in range(256):
        if code in BLANK_CODES:
            rows = [0] * height
        elif code in BOX:
            rows = box_glyph(code, height)
        elif block_glyph(code, height) is not None:
            rows = block_glyph(code, height)
        elif code not in drawn:
            raise SystemExit(f"no drawing for code {code:02X}")
        elif height == 8:
            rows = drawn[code]
        elif code in full:
            rows = stretch_doubled(drawn[code])
        else:
            rows = stretch(drawn[code])
        table.append(rows)
    return table


def cpp_source(table, names, header, namespace, symbol, height, sources):
    lines = [
        "// SPDX-License-Identifier: GPL-2.0-or-later",
        f"// Generated by tools/make_fonts.py from {', '.join(sources)}.",
        "// Edit the drawings and run the tool; a test checks that this file matches them.",
        "",
        f'#include "{header}"',
        "",
    ]
    if namespace:
        lines += [f"namespace {namespace} {{", ""]
    lines += ["// clang-format off", f"const uint8_t {symbol}[256 * {height}] = {{"]
    for code, rows in enumerate(table):
        name = names.get(code, "")
        comment = f"  // {code:02X}" + (f" {name}" if name else "")
        lines.append("    " + ", ".join(f"0x{r:02X}" for r in rows) + "," + comment)
    lines += ["};", "// clang-format on"]
    if namespace:
        lines += ["", f"}}  // namespace {namespace}"]
    return "\n".join(lines) + "\n"


def read_drawings(root):
    art = root / "art"
    rom, rom_names, rom_full = parse_glyphs(art / "rom_font_8x8.txt")
    techno, _, _ = parse_glyphs(art / "program_font_8x8.txt")
    accents, letters = parse_accents(art / "accented_letters.txt")
    names = dict(rom_names)
    names.update({code: f"{chr(base)} {accent}" for code, base, accent, _ in letters})
    names.update({c: n for c, n in {0x20: "space", 0xFF: "no-break space"}.items()})
    program = dict(rom)
    program.update(techno)
    compose_accented(rom, accents, letters)
    compose_accented(program, accents, letters)
    return rom, program, rom_full, names


def own_rom_tables(root):
    """Our own drawings of the built-in sets: (8x8 table, 8x16 table, names by code)."""
    rom, _, rom_full, names = read_drawings(root)
    return (build(rom, rom_full, 8, None), build(rom, rom_full, 16, stretch_interpolated),
            names)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent,
                        type=pathlib.Path)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    _, program, rom_full, names = read_drawings(args.root)
    sources = ["art/program_font_8x8.txt", "art/rom_font_8x8.txt", "art/accented_letters.txt"]
    relative = "src/screen/program_font.cpp"
    text = cpp_source(build(program, rom_full, 16, stretch_doubled), names,
                      "screen/program_font.h", None, "programFont", 16, sources)
    path = args.root / relative
    if args.check:
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            print(f"out of date with the drawings in art/: {relative}", file=sys.stderr)
            return 1
        return 0
    path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())

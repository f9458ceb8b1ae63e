# SPDX-License-Identifier: GPL-2.0-or-later
"""Reads the Linux console's PC Screen Font files (PSF version 1 and 2, gzipped or not).

A PSF file holds glyphs of one size, one bit a dot, each row padded to whole bytes, and
optionally a Unicode table that says which characters each glyph shows.

  version 1: magic 36 04, mode, bytes a glyph; 256 glyphs (512 with mode bit 0); with mode
             bit 1 or 2 a table follows, per glyph 16-bit little-endian values ending in FFFF,
             where FFFE starts a sequence of combining characters
  version 2: magic 72 B5 4A 86, then little-endian 32-bit version, header size, flags,
             glyph count, bytes a glyph, height, width; flag bit 0: a table follows, per glyph
             UTF-8 text ending in byte FF, where byte FE starts a sequence
"""

import gzip
import pathlib
import struct


class PsfFont:
    def __init__(self, name, glyphs, height, width, unicode_table):
        self.name = name
        self.glyphs = glyphs  # one bytes object a glyph, `height` rows of (width + 7) // 8
        self.height = height
        self.width = width
        self.unicode = unicode_table  # glyph index -> the single characters it shows

    def glyph_for(self, character):
        """The index of the first glyph that shows `character`, or None."""
        for index, characters in enumerate(self.unicode):
            if character in characters:
                return index
        return None


def _read_bytes(path):
    data = pathlib.Path(path).read_bytes()
    return gzip.decompress(data) if data[:2] == b"\x1f\x8b" else data


def _psf1(name, data):
    mode, size = data[2], data[3]
    count = 512 if mode & 0x01 else 256
    end = 4 + count * size
    if len(data) < end:
        raise ValueError(f"{name}: {count} glyphs of {size} bytes do not fit the file")
    glyphs = [data[4 + i * size:4 + (i + 1) * size] for i in range(count)]
    table = [set() for _ in range(count)]
    if mode & 0x06:
        position = end
        for index in range(count):
            in_sequence = False
            while True:
                if position + 2 > len(data):
                    raise ValueError(f"{name}: the Unicode table ends early")
                (value,) = struct.unpack_from("<H", data, position)
                position += 2
                if value == 0xFFFF:
                    break
                if value == 0xFFFE:
                    in_sequence = True
                elif not in_sequence:
                    table[index].add(chr(value))
    return PsfFont(name, glyphs, size, 8, table)


def _psf2(name, data):
    _, header, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
    end = header + count * size
    if len(data) < end or size != height * ((width + 7) // 8):
        raise ValueError(f"{name}: the header does not match the file")
    glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    table = [set() for _ in range(count)]
    if flags & 0x01:
        position = end
        for index in range(count):
            stop = data.index(b"\xff", position)
            entry = data[position:stop]
            position = stop + 1
            table[index].update(entry.split(b"\xfe")[0].decode("utf-8"))
    return PsfFont(name, glyphs, height, width, table)


def read_psf(path):
    name = pathlib.Path(path).name
    data = _read_bytes(path)
    if data[:2] == b"\x36\x04":
        return _psf1(name, data)
    if data[:4] == b"\x72\xb5\x4a\x86":
        return _psf2(name, data)
    raise ValueError(f"{name}: not a PC Screen Font")

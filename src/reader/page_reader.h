// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The reader as the page (read.html) calls it, compiled to WebAssembly: the files a person drops
// on the page are read here, in the browser, by the same reader as the command line's. Texts
// are UTF-8, handed back as pointers the page reads before its next call.

#include <cstddef>
#include <cstdint>

extern "C" {

// Forgets the files read so far.
void kvx_reader_clear();
// Reads one file (its first bytes: more than kvx_reader_largest_file() are refused). Returns 1
// when it is an application file, 0 when it is not (its error is kept for the table).
int kvx_reader_add(const char* name, const uint8_t* bytes, size_t size);
size_t kvx_reader_largest_file();
// {"columns": [...], "rows": [[...], ...], "errors": ["NAME:LINE: ...", ...]}: every column
// of the command line's table, a row per file read, in the order added.
const char* kvx_reader_table();
// What kvxapp read --format csv writes for the same files.
const char* kvx_reader_csv();
}

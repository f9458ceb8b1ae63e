// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine's text screen as a person reads it: one UTF-8 line per row, code page 437 shown
// as Unicode, trailing blanks trimmed.

#include <string>
#include <vector>

namespace pc {
class Machine;
}

namespace host {

// Rows of the current text page (vga().rows rows of vga().columns cells at the text segment).
std::vector<std::string> screenLines(const pc::Machine& machine);

// The same lines, each ended by "\n".
std::string screenText(const pc::Machine& machine);

// The text page's bytes as they stand: a character and an attribute a cell, row by row, every
// row and column of the mode (as a DOS program reads them from text memory).
std::string screenCells(const pc::Machine& machine);

}  // namespace host

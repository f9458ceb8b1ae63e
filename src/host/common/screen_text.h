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

}  // namespace host

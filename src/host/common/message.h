// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one way kvxapp tells the person at the shell why it stopped or what went wrong: a line
// "kvxapp: TEXT" on standard error, never on the screen the program drew; its control
// characters escaped (host/common/terminal_text.h).

#include <string_view>

namespace host {

void printMessage(std::string_view text);

}  // namespace host

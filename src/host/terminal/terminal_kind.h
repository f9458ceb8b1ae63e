// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Who the terminal is, from what it answered (Primary and Secondary DA, XTVERSION), where that
// matters: what its answers alone would get wrong. The environment is not asked: TERM and
// COLORTERM do not cross ssh or sudo, and every terminal says TERM=xterm-256color.

#include "host/terminal/terminal_answers.h"

namespace host {

// Konsole stores the entries an OSC 4 sets and answers with them, but draws with its theme's.
bool drawsWithPalette(const TerminalAnswers& answers);

// The terminal says who it is, and it is one that draws 24-bit colour.
bool hasTrueColour(const TerminalAnswers& answers);

// GNU screen (Secondary DA "83;40900;0": 'S' and its version) shows 256 colours whatever TERM
// its windows are given ("screen" says 8).
bool has256Colours(const TerminalAnswers& answers);

// xterm started without colours (-cm) leaves ANSI colour (22) out of its Primary DA.
bool saysMonochrome(const TerminalAnswers& answers);

// st: its Delete key sends CSI P, which elsewhere is F1; it answers Primary DA as a VT102
// ("?6c") and neither Secondary DA nor XTVERSION (alacritty, also "?6c", answers Secondary DA).
bool isSt(const TerminalAnswers& answers);

}  // namespace host

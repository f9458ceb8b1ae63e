// SPDX-License-Identifier: GPL-2.0-or-later
// The console's window, wrap and scroll rules, as pure functions of its window and cursor.

#include "pc/api/console_rules.h"

namespace pc {

ConsoleStep consoleStep(const ConsoleWindow& window, ConsolePosition cursor, uint8_t character) {
    ConsoleStep step;
    ConsolePosition& at = step.cursor;
    at = cursor;
    switch (character) {
        case '\a':
            step.beep = true;
            return step;
        case '\b':
            if (at.column > window.left) --at.column;
            break;
        case '\r':
            at.column = window.left;
            break;
        case '\n':  // a bare line feed: the column stays
            ++at.row;
            break;
        default:
            if (at.column > window.right) {  // the cursor was left beyond the window
                at.column = window.left;
                if (++at.row > window.bottom) {
                    step.scrollBefore = true;
                    at.row = window.bottom;
                }
            }
            step.writesCell = true;
            step.cell = at;
            if (++at.column > window.right) {
                at.column = window.left;
                ++at.row;
            }
            break;
    }
    if (at.row > window.bottom) {
        step.scrollAfter = true;
        at.row = window.bottom;
    }
    return step;
}

text_info consoleTextInfo(const ConsoleWindow& window, uint8_t attribute, ConsolePosition cursor,
                          uint8_t videoMode, int columns, int rows) {
    constexpr uint8_t kC4350 = 64;  // the library's name for a colour mode of 43 or 50 rows
    text_info info{};
    info.winleft = static_cast<uint8_t>(window.left);
    info.wintop = static_cast<uint8_t>(window.top);
    info.winright = static_cast<uint8_t>(window.right);
    info.winbottom = static_cast<uint8_t>(window.bottom);
    info.attribute = attribute;
    info.normattr = 0x07;
    info.currmode = (videoMode == 3 && rows > 25) ? kC4350 : videoMode;
    info.screenheight = static_cast<uint8_t>(rows);
    info.screenwidth = static_cast<uint8_t>(columns);
    info.curx = static_cast<uint8_t>(cursor.column - window.left + 1);
    info.cury = static_cast<uint8_t>(cursor.row - window.top + 1);
    return info;
}

}  // namespace pc

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// MenuClass: a vertical pick list in a framed window, driven by the keyboard: Up and Down move
// the highlight bar (wrapping at both ends), Enter chooses, Esc gives up, and an optional
// time-out ends the wait when no key comes.

#include <cstdint>

#include "ui/window.h"

class MenuClass : public WindowClass {
  public:
    static constexpr int kMaxItems = 23;
    static constexpr int kItemBytes = 80;  // 79 characters and the terminator
    static constexpr int kTimedOut = 255;  // select's result when the time-out ran out

    // `table` holds 80-byte entries numbered like the items: entry i is item i, entry 0 unread.
    // The menu stands at (left, top), `width` + 1 columns wide and count + 2 rows high.
    void setUp(int count, const char (*table)[kItemBytes], int left, int top, int width,
               int foreground, int background, int highlightForeground, int highlightBackground,
               int shadow, int shadowAttribute);
    // Time-out in steps of 18 ticks (about a second each); 0 or less waits for ever. Returns the
    // chosen item (1 to count) on Enter, 0 on Esc, kTimedOut on a time-out. The menu stays shown.
    int select(int timeout);
    void setCorner(int newLeft, int newTop);

    int16_t itemCount;
    char items[kMaxItems + 1][kItemBytes];  // slot 0 stays empty
    int16_t highlightForeground;
    int16_t highlightBackground;
    int16_t choice;  // the highlighted item, from 1

  private:
    void paintBar(int foregroundColour, int backgroundColour);
};

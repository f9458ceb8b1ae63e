// SPDX-License-Identifier: GPL-2.0-or-later
// MenuClass: setting up the items and running the highlight bar.

#include "ui/menu.h"

#include <cstring>

#include "pc/api/conio.h"
#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/tick_count.h"

namespace {

constexpr uint32_t kTicksPerTimeoutStep = 18;
constexpr int kUpArrow = 72;
constexpr int kDownArrow = 80;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

}  // namespace

void MenuClass::setUp(int count, const char (*table)[kItemBytes], int newLeft, int newTop,
                      int width, int foregroundColour, int backgroundColour,
                      int highlightForegroundColour, int highlightBackgroundColour, int withShadow,
                      int newShadowAttribute) {
    if (mouseInitialized == 0) globalMouse.initialize();
    // The item slots hold 23 items; a longer table would run past them.
    if (count < 1) count = 1;
    if (count > kMaxItems) count = kMaxItems;
    itemCount = static_cast<int16_t>(count);
    left = static_cast<int16_t>(newLeft);
    top = static_cast<int16_t>(newTop);
    right = static_cast<int16_t>(newLeft + width);
    bottom = static_cast<int16_t>(newTop + count + 1);
    foreground = static_cast<int16_t>(foregroundColour);
    background = static_cast<int16_t>(backgroundColour);
    highlightForeground = static_cast<int16_t>(highlightForegroundColour);
    highlightBackground = static_cast<int16_t>(highlightBackgroundColour);
    shadow = static_cast<int16_t>(withShadow);
    shadowAttribute = static_cast<int16_t>(newShadowAttribute);
    shadowSide = 0;  // a menu's shadow lies to the left
    std::memset(title, 0, sizeof title);
    titled = 0;
    style = 0;
    choice = 1;
    std::memset(items, 0, sizeof items);
    for (int i = 1; i <= count; ++i) {
        // An entry without a terminator within its 80 bytes keeps its first 79 characters.
        std::memcpy(items[i], table[i], strnlen(table[i], kItemBytes - 1));
    }
    shown = 0;
    backgroundSaved = 0;
    computeSaveSize();
    allocateBackground();
}

void MenuClass::setCorner(int newLeft, int newTop) {
    left = static_cast<int16_t>(newLeft);
    top = static_cast<int16_t>(newTop);
}

// The bar covers the whole inside width of the chosen row.
void MenuClass::paintBar(int foregroundColour, int backgroundColour) {
    paintRun(left + 1, top + choice, right - left - 1, foregroundColour, backgroundColour);
}

int MenuClass::select(int timeout) {
    globalMouse.hide();
    if (isOpen() == 0) {
        saveBackground();
        clearInside();
        drawFrame();
        for (int i = 1; i <= itemCount; ++i) {
            writeAt(left + 1, top + i, foreground, background, items[i]);
        }
        shown = 1;
    }
    globalMouse.show();
    paintBar(highlightForeground, highlightBackground);

    // The time-out counts whole 18-tick intervals without a key; a key restarts the count but
    // not the running interval. Intervals are measured with the midnight rule of ticksElapsed,
    // so a wait over midnight lasts as long as any other.
    uint32_t mark = getTicks();
    int idle = 0;
    for (;;) {
        while (pc::kbhit() == 0) {
            if (timeout <= 0) continue;
            const uint32_t now = getTicks();
            if (ui::ticksElapsed(mark, now) >= kTicksPerTimeoutStep) {
                ++idle;
                mark = now;
                if (idle == timeout) return kTimedOut;
            }
        }
        idle = 0;
        const int key = pc::getch();
        if (key == 0) {
            const int scanCode = pc::getch();
            if (scanCode == kUpArrow || scanCode == kDownArrow) {
                paintBar(foreground, background);
                choice = static_cast<int16_t>(choice + (scanCode == kUpArrow ? -1 : 1));
                if (choice <= 0) choice = itemCount;
                if (choice > itemCount) choice = 1;
                paintBar(highlightForeground, highlightBackground);
            }
        } else if (key == kEnter) {
            return choice;
        } else if (key == kEsc) {
            return 0;
        }
    }
}

// SPDX-License-Identifier: GPL-2.0-or-later
// clickHandler: stamps each left-button press and flags a double click.

#include "ui/click_handler.h"

#include "ui/mouse.h"
#include "ui/primitives.h"

// Works on globalMouse directly, as the driver's call carries no object. A press less than 10
// ticks after the one before is a double click; a negative difference (the count wrapped at
// midnight) counts as one too.
void clickHandler() {
    const auto now = static_cast<int32_t>(getTicks());
    globalMouse.pressTime = now;
    globalMouse.doubleClick = now - globalMouse.previousPressTime < 10 ? 1 : 0;
    globalMouse.previousPressTime = now;
}

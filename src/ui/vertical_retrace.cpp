// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/vertical_retrace.h"

#include "pc/api/dos.h"

namespace ui {

constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint8_t kVerticalRetrace = 0x08;

void waitForRetrace() {
    while ((pc::inportb(kInputStatusPort) & kVerticalRetrace) == 0) {
    }
}

void waitForRetraceEnd() {
    while ((pc::inportb(kInputStatusPort) & kVerticalRetrace) != 0) {
    }
}

}  // namespace ui

// SPDX-License-Identifier: GPL-2.0-or-later
// The two-tone beep that answers a refused key.

#include "pc/api/dos.h"
#include "ui/primitives.h"

void beep() {
    pc::sound(440);
    pc::delay(100);
    pc::sound(880);
    pc::delay(100);
    pc::nosound();
}

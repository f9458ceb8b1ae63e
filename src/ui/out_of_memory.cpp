// SPDX-License-Identifier: GPL-2.0-or-later
// A failed object creation ends the program with a message and exit status 1.

#include <new>

#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "ui/primitives.h"

void outOfMemory() {
    pc::clrscr();
    pc::dosPuts("Could not allocate requested memory");
    pc::dosExit(1);  // ends the run the DOS way, so exit-time work still runs
}

void installOutOfMemory() {
    std::set_new_handler(outOfMemory);
}

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The .COM's test mode, for comparing a run with the Linux build's headless one:
// KVXAPP.COM /KEYS=FILE /SCREEN=FILE types the keys of a key script (the headless host's
// syntax) as the program asks for them, and writes the text memory to FILE when the run ends,
// however it ends: a character byte and an attribute byte a cell, every row of the mode.
// When the program waits for a key and the script has none left (it reads one, or has polled
// for one for a second), the run ends with status 3.
// /MEMORY=FILE adds the stack and heap figures, /TIMES=FILE the BIOS ticks of each fade.

namespace dos {

// Reads the switches from the command tail; false (after a message) when they are wrong.
bool startTestMode(const char* commandTail, int length);

// Moves script keys into the BIOS keyboard buffer while it has room (type-ahead).
void typeAhead();

// The program waits for a key: in the test mode with the script spent, the run ends here.
void keysExhausted();

// kbhit found a key or none. In the test mode with the script spent, a program that has asked
// for a second and found none waits for a key that cannot come: the run ends.
void keyPolled(bool found);

}  // namespace dos

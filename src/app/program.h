// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program as DOS starts it: the start-up hooks, the main routine, the exit-time work.
// Runs on the current machine.

void runProgram();

// Back to the state at program start for every layer's module-level data: the toolkit's, the
// screen's and the detections'. Whoever runs the program twice in one process calls it first.
void resetProgramState();

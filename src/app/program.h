#pragma once
// The program as DOS starts it: the start-up hooks, the main routine, the exit-time work.
// Runs on the current machine.

void runProgram();

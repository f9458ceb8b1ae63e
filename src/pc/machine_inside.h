// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every header of the machine's insides includes this first. The program's code (app, detect,
// screen, ui, fields) is built with KVX_PROGRAM_CODE: it talks to the machine only through the
// DOS-style API in pc/api/, and reaching past it stops the build here.

#ifdef KVX_PROGRAM_CODE
#error "the program's code may include only the DOS-style API in pc/api/, not the machine's insides"
#endif

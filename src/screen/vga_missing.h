// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether the program found that the machine has no VGA.

// 1 once FontClass's VGA test found no VGA, else 0. The palette fades then do nothing: without
// a VGA there is no colour table to fade, and the status port may never show a retrace.
extern int vgaMissing;

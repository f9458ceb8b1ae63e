// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/vga_missing.h"

int vgaMissing = 0;

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The whole life of the program, top to bottom: report, title, form, file.

void kvxMain();

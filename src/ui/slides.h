// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Texts moved across the screen one cell per displayed frame, paced by the vertical retrace.
// The cells passed over keep the text's characters in foreground = background, invisible on a
// plain background.

void slideRight(int row, int startColumn, int endColumn, int foreground, int background,
                const char* text);
void slideLeft(int row, int startColumn, int endColumn, int foreground, int background,
               const char* text);
void slideUp(int column, int startRow, int endRow, int foreground, int background,
             const char* text);
void slideDown(int column, int startRow, int endRow, int foreground, int background,
               const char* text);

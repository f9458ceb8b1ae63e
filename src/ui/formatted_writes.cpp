// SPDX-License-Identifier: GPL-2.0-or-later
// The formatted variants of the writers. Each formats into an 82-byte buffer; a longer text is
// cut at 81 characters rather than written past the buffer.

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "pc/api/conio.h"
#include "ui/primitives.h"
#include "ui/screen_cells.h"

namespace {

// Each writer expands its arguments through one shared helper and hands the finished text to
// writeAt or writeCentered, which take it literally. The result holds its own copy of the text, so
// the argument list is closed before anything is drawn. The ThenCursor variants then place the
// cursor just behind the text, going by its length after any cut.
constexpr std::size_t kFormatBufferBytes = 82;

struct FormattedText {
    char text[kFormatBufferBytes];
    int length;
};

__attribute__((format(printf, 1, 0))) FormattedText format(const char* format, va_list arguments) {
    FormattedText result{};
    std::vsnprintf(result.text, sizeof result.text, format, arguments);
    // Counted from the stored text, because vsnprintf returns the length the uncut text would have
    // had.
    result.length = static_cast<int>(std::strlen(result.text));
    return result;
}

}  // namespace

void printAt(int column, int row, int foreground, int background, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The leading :: reaches the helper; plain format here is the string parameter.
    const FormattedText formatted = ::format(format, arguments);
    va_end(arguments);
    writeAt(column, row, foreground, background, formatted.text);
}

void printAtThenCursor(int column, int row, int foreground, int background, const char* format,
                       ...) {
    va_list arguments;
    va_start(arguments, format);
    const FormattedText formatted = ::format(format, arguments);
    va_end(arguments);
    writeAt(column, row, foreground, background, formatted.text);
    // A three-character text at column 10 fills columns 10 to 12 and leaves the cursor at 13.
    pc::gotoxy(column + formatted.length, row);
}

void printCentered(int row, int foreground, int background, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const FormattedText formatted = ::format(format, arguments);
    va_end(arguments);
    writeCentered(row, foreground, background, formatted.text);
}

void printCenteredThenCursor(int row, int foreground, int background, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const FormattedText formatted = ::format(format, arguments);
    va_end(arguments);
    writeCentered(row, foreground, background, formatted.text);
    // The 1 turns the 0-based start into a 1-based column: 10 characters on an 80-cell row start
    // at 35, fill columns 36 to 45 and leave the cursor at 46.
    pc::gotoxy(ui::centredStart(formatted.length) + formatted.length + 1, row);
}

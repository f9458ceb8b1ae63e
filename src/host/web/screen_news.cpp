// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/screen_news.h"

#include <string_view>

#include "host/common/cp437.h"
#include "host/common/utf8.h"

namespace host {
namespace {

// Both prefixes must match, to the letter, those screenReading writes; otherwise parts() would
// take such lines for screen rows.
constexpr std::string_view kHighlighted = "Highlighted: ";
constexpr std::string_view kAtTheCursor = "At the cursor: ";

struct Reading {
    std::vector<std::string> rows, highlighted;
    std::string atCursor;  // the cursor's row, without its prefix; "" when the cursor is off
};

Reading parts(const std::vector<std::string>& lines) {
    Reading reading;
    for (const std::string& line : lines) {
        if (line.starts_with(kHighlighted)) {
            reading.highlighted.push_back(line);
        } else if (line.starts_with(kAtTheCursor)) {
            reading.atCursor = line.substr(kAtTheCursor.size());
        } else {
            reading.rows.push_back(line);
        }
    }
    return reading;
}

void addLine(std::string& news, std::string_view line) {
    if (!news.empty()) news += '\n';
    news += line;
}

}  // namespace

std::string screenNews(const std::vector<std::string>& before,
                       const std::vector<std::string>& after) {
    const Reading was = parts(before), is = parts(after);
    std::string news;
    // While a menu is open, only its bar's moves are news: what its box covers is not.
    if (!is.highlighted.empty()) {
        // The bars are compared as a whole, so when one moves all of them are read again. When
        // none moved the result is "", even if rows changed.
        if (is.highlighted != was.highlighted)
            for (const std::string& line : is.highlighted) addLine(news, line);
        return news;
    }
    const bool cursorNews = !is.atCursor.empty() && is.atCursor != was.atCursor;
    if (cursorNews) addLine(news, std::string(kAtTheCursor) + is.atCursor);
    for (size_t row = 0; row < is.rows.size(); ++row) {
        const std::string& line = is.rows[row];
        // Rows are compared by position. One that turned blank is not news, while one beyond the
        // end of `before` is: an empty `before` has every row with text read.
        if (line.empty() || (row < was.rows.size() && was.rows[row] == line)) continue;
        // Typing x after "Name: a" turns both the cursor's line and its row into "Name: ax";
        // without this test it would be read twice.
        if (cursorNews && line == is.atCursor) continue;  // said as the cursor's line
        addLine(news, line);
    }
    return news;
}

std::string refusalNews(uint16_t pcKey, bool pasted) {
    // The low byte of a BIOS key word is the character, the high byte the scan code: 0x1E61 gives
    // 0x61, "the letter a". A low byte of 0 or 0xE0 marks a key without a character, such as an
    // arrow.
    const auto code = static_cast<uint8_t>(pcKey & 0xFF);
    std::string what;
    if (code == 0 || code == 0xE0) {
        what = "that key";
    } else if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
        what = std::string("the letter ") + static_cast<char>(code);
    } else if (code >= '0' && code <= '9') {
        what = std::string("the digit ") + static_cast<char>(code);
    } else if (code == ' ') {
        what = "a space";
    } else if (code == '\r') {
        what = "Enter";
    } else if (code < ' ') {
        // The other control codes, such as Esc or Tab; Enter has to be tested before them.
        what = "that key";
    } else {
        what = "the character " + encodeUtf8(std::u32string(1, cellCharacter(code)));
    }
    std::string news = "Not accepted: " + what;
    if (pasted) news += "; the rest of the paste is left out";
    return news;
}

}  // namespace host

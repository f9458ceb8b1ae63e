// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <string_view>

#include "reader/record_writers.h"

namespace reader {
namespace {

// Every character the file can hold is one cell wide: code page 437 has no wide characters.
int cellsOf(std::string_view utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character
    // such as C3 A9 counts once.
    return static_cast<int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string board(const ReadApplication& r, int i) {
    return r.application.boards[i].name;
}
std::string boardPhone(const ReadApplication& r, int i) {
    return phoneText(r.application.boards[i].phone);
}
std::string boardNup(const ReadApplication& r, int i) {
    return r.application.boards[i].nup;
}

void appendPadded(std::string& line, std::string_view text, int width) {
    line += text;
    // The padding is counted in cells, not bytes. The width must be at least the text's own: a
    // negative difference would turn into a huge size_t. tableText ensures this by taking the
    // widest cell.
    line.append(static_cast<size_t>(width - cellsOf(text)), ' ');
}

}  // namespace

const std::vector<TableColumn>& tableColumns() {
    using R = const ReadApplication&;
    // The order here is also the priority in tableText, which offers the remaining width to
    // columns from first to last. The lambdas capture nothing, which lets them convert to the
    // plain function pointers of TableColumn.
    static const std::vector<TableColumn> kColumns = {
        {"File", [](R r) { return r.file; }},
        {"Role", [](R r) { return std::string(roleName(r.application.role)); }},
        {"Handle", [](R r) { return r.application.handle; }},
        {"Real name", [](R r) { return r.application.realName; }},
        {"Date", [](R r) { return dateText(r.application); }},
        {"Time", [](R r) { return timeText(r.application); }},
        {"System", [](R r) { return systemText(r.application); }},
        {"Voice", [](R r) { return phoneText(r.application.voice); }},
        {"Data", [](R r) { return phoneText(r.application.data); }},
        {"Warez days",
         [](R r) {
             // No value gives an empty cell, while a stored zero shows as 0.
             const auto days = r.application.warezDays;
             return days ? std::to_string(*days) : std::string();
         }},
        {"Past affiliations", [](R r) { return r.application.pastAffiliations; }},
        {"Present affiliations", [](R r) { return r.application.presentAffiliations; }},
        {"Board 1", [](R r) { return board(r, 0); }},
        {"Board 1 phone", [](R r) { return boardPhone(r, 0); }},
        {"Board 1 NUP", [](R r) { return boardNup(r, 0); }},
        {"Board 2", [](R r) { return board(r, 1); }},
        {"Board 2 phone", [](R r) { return boardPhone(r, 1); }},
        {"Board 2 NUP", [](R r) { return boardNup(r, 1); }},
        {"Board 3", [](R r) { return board(r, 2); }},
        {"Board 3 phone", [](R r) { return boardPhone(r, 2); }},
        {"Board 3 NUP", [](R r) { return boardNup(r, 2); }},
        {"Reason 1", [](R r) { return r.application.reasons[0]; }},
        {"Reason 2", [](R r) { return r.application.reasons[1]; }},
        {"Reason 3", [](R r) { return r.application.reasons[2]; }},
        {"Program", [](R r) { return r.application.program; }},
    };
    return kColumns;
}

// Works in two passes: the first renders every cell to learn the column widths and chooses the
// columns, the second writes the heading, rule and rows from the cells kept.
std::string tableText(const std::vector<ReadApplication>& applications, int width) {
    struct Shown {
        const TableColumn* column;
        int width;
        std::vector<std::string> cells;
    };
    std::vector<Shown> shown;
    int used = 0;
    for (const TableColumn& column : tableColumns()) {
        // Starting from the heading's width means a table without files still has its headings and
        // rule.
        Shown s{&column, cellsOf(column.heading), {}};
        for (const ReadApplication& r : applications) {
            s.cells.push_back(column.cell(r));
            s.width = std::max(s.width, cellsOf(s.cells.back()));
        }
        // Two more cells pay for the gap before each column but the first. With a width of 30 and
        // columns of 12, 10, 8 and 4, the first two use 24, the third would need 34 and is
        // dropped, and the fourth ends at exactly 30.
        const int needed = (shown.empty() ? 0 : 2) + s.width;
        // A column that does not fit is left out; a narrower one after it may still fit.
        if (!shown.empty() && used + needed > width) continue;
        used += needed;
        shown.push_back(std::move(s));
    }

    auto finish = [](std::string& line) {
        // On a line of spaces only, the search returns npos and adding 1 wraps to 0, so everything
        // is erased and just the newline remains.
        line.erase(line.find_last_not_of(' ') + 1);
        line += '\n';
    };
    std::string out, rule;
    for (size_t c = 0; c < shown.size(); ++c) {
        if (c > 0) out += "  ", rule += "  ";
        appendPadded(out, shown[c].column->heading, shown[c].width);
        // The rule character takes several bytes in UTF-8, so it is appended once per cell as a
        // string.
        for (int i = 0; i < shown[c].width; ++i) rule += "\u2500";
    }
    finish(out);
    finish(rule);
    out += rule;
    for (size_t row = 0; row < applications.size(); ++row) {
        std::string line;
        for (size_t c = 0; c < shown.size(); ++c) {
            if (c > 0) line += "  ";
            // Cells were pushed in the order of the applications, so the row number indexes both.
            appendPadded(line, shown[c].cells[row], shown[c].width);
        }
        finish(line);
        out += line;
    }
    return out;
}

}  // namespace reader

// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <string_view>

#include "reader/kept_rows.h"
#include "reader/record_writers.h"

namespace reader {
namespace {

// Every character the file can hold is one cell wide: code page 437 has no wide characters.
int cellsOf(std::string_view utf8) {
    // Counts the bytes that do not continue a UTF-8 character (10xxxxxx): "é" is 0xC3 0xA9, two
    // bytes but one cell.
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
    // The width must be at least the text's own: a negative difference would become a huge size_t.
    // TableWriter keeps to this by widening a column for each cell it keeps.
    line.append(static_cast<size_t>(width - cellsOf(text)), ' ');
}

}  // namespace

const std::vector<TableColumn>& tableColumns() {
    using R = const ReadApplication&;
    // The order is a contract: TableWriter indexes its widths, flags and cells by position here,
    // and treats entry 0, the file, as the column that is always shown.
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
             const auto days = r.application.warezDays;
             // An absent number gives an empty cell, distinct from "0".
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

namespace {

// Keeps the shown cells of each row, those of the columns that can no longer fit as empty, and
// prints them at the end.
class TableWriter final : public RecordWriter {
  public:
    TableWriter(Output output, int width, ShownText shown)
        : output_(std::move(output)), width_(width), shown_(shown), rows_(tableColumns().size()) {
        // Starting from the headings means a column of short or empty cells still has room for its
        // own heading.
        for (const TableColumn& column : tableColumns()) widths_.push_back(cellsOf(column.heading));
        fits_.assign(widths_.size(), true);
        cells_.resize(widths_.size());
    }

    // Measures and stores one row without printing. Widths only grow, so a column found too wide
    // stays out for good, and later rows need not build its cells.
    bool add(const ReadApplication& application) override {
        for (size_t c = 0; c < widths_.size(); ++c) {
            // Clearing comes before the skip, so that a dropped column passes an empty cell on to
            // KeptRows, one byte there, and not the previous row's text.
            cells_[c].clear();
            if (!fits_[c]) continue;
            cells_[c] = tableColumns()[c].cell(application);
            // Converted before it is measured, since the width has to be that of the text printed.
            if (shown_) cells_[c] = shown_(cells_[c]);
            widths_[c] = std::max(widths_[c], cellsOf(cells_[c]));
        }
        // The row is stored before the columns are judged again. With a width of 80 and a file
        // column of 12, a column of 66 still fits (12 + 2 + 66 = 80) and one of 67 is dropped.
        rows_.add(cells_);
        // A column wider than what the file's column leaves is never shown.
        for (size_t c = 1; c < widths_.size(); ++c)
            if (widths_[0] + 2 + widths_[c] > width_) fits_[c] = false;
        // No text has gone to the output yet, so a refusal can only come out of finish.
        return true;
    }

    // Chooses the columns from the final widths, then prints the headings, the rule and each
    // stored row with that same choice, which keeps them aligned.
    bool finish() override {
        if (rows_.size() == 0) return true;
        // A column that does not fit is left out; a narrower one after it may still fit.
        std::vector<size_t> shown;
        int used = 0;
        for (size_t c = 0; c < widths_.size(); ++c) {
            // The gap of two belongs to each column but the first. At width 80, columns of 12 and
            // 8 use 22; one of 60 would need 84 in all and is skipped, while a following one of 20
            // brings the total to 44.
            const int needed = (shown.empty() ? 0 : 2) + widths_[c];
            // The first column passes whatever its width, so a narrow limit can still give lines
            // longer than width_.
            if (!shown.empty() && (!fits_[c] || used + needed > width_)) continue;
            used += needed;
            shown.push_back(c);
        }
        std::string headings, rule;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i > 0) headings += "  ", rule += "  ";
            appendPadded(headings, tableColumns()[shown[i]].heading, widths_[shown[i]]);
            // The line character is three bytes in UTF-8, so it is added once per cell and cannot
            // be a fill character as the space is in appendPadded.
            for (int n = 0; n < widths_[shown[i]]; ++n) rule += "\u2500";
        }
        if (!output_(finished(headings) + finished(rule))) return false;
        // A refused line makes the callback return false, which ends the replay and becomes the
        // result of finish.
        return rows_.forEach([&](const std::vector<std::string_view>& cells) {
            std::string line;
            for (size_t i = 0; i < shown.size(); ++i) {
                if (i > 0) line += "  ";
                // The stored rows hold every column, so the cell is looked up by its column number
                // and not by its place among those shown.
                appendPadded(line, cells[shown[i]], widths_[shown[i]]);
            }
            return output_(finished(line));
        });
    }

  private:
    static std::string finished(std::string line) {
        // Drops the last column's padding. For a line of spaces alone find_last_not_of gives npos,
        // and npos + 1 wraps to 0, so the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        return line + '\n';
    }

    Output output_;
    int width_;
    ShownText shown_;
    std::vector<int> widths_;         // each column's widest cell so far, its heading included
    std::vector<bool> fits_;          // false: too wide to be shown, its cells no longer kept
    std::vector<std::string> cells_;  // the row being added
    KeptRows rows_;
};

}  // namespace

std::unique_ptr<RecordWriter> tableWriter(Output output, int width, ShownText shown) {
    return std::make_unique<TableWriter>(std::move(output), width, shown);
}

}  // namespace reader

// SPDX-License-Identifier: GPL-2.0-or-later
#include <string_view>
#include <utility>

#include "reader/record_writers.h"

namespace reader {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

void addPhone(Fields& fields, const std::string& name, const Phone& p) {
    fields.emplace_back(name + "_area", std::to_string(p.area));
    fields.emplace_back(name + "_exchange", std::to_string(p.exchange));
    fields.emplace_back(name + "_number", std::to_string(p.number));
}

// The JSON's fields in its order, the arrays and objects spelled out.
Fields flatFields(const ReadApplication& r) {
    const Application& a = r.application;
    Fields f = {{"file", r.file},      {"role", roleName(a.role)}, {"date", dateText(a)},
                {"time", timeText(a)}, {"system", systemText(a)},  {"program", a.program},
                {"handle", a.handle},  {"real_name", a.realName}};
    addPhone(f, "voice", a.voice);
    addPhone(f, "data", a.data);
    f.emplace_back("past_affiliations", a.pastAffiliations);
    f.emplace_back("present_affiliations", a.presentAffiliations);
    for (size_t i = 0; i < a.reasons.size(); ++i)
        f.emplace_back("reason_" + std::to_string(i + 1), a.reasons[i]);
    for (size_t i = 0; i < a.boards.size(); ++i) {
        const std::string board = "board_" + std::to_string(i + 1);
        f.emplace_back(board + "_name", a.boards[i].name);
        addPhone(f, board + "_phone", a.boards[i].phone);
        f.emplace_back(board + "_nup", a.boards[i].nup);
    }
    f.emplace_back("warez_days", a.warezDays ? std::to_string(*a.warezDays) : "");
    return f;
}

// A spreadsheet takes a cell that begins with one of these for a formula (OWASP's list).
bool beginsLikeAFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// A whole number (a phone number's part, the warez days) is a number to a spreadsheet, never
// a formula: "-99" stays as it is.
bool isWholeNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// RFC 4180: a field with a comma, a double quote or a line break is quoted, its quotes doubled.
// A field with a blank at either end is quoted too, so that no spreadsheet trims it. A text that
// a spreadsheet would run as a formula is written with a ' before it, as text, and quoted.
std::string csvField(std::string_view text) {
    const bool neutralised = beginsLikeAFormula(text) && !isWholeNumber(text);
    const bool quote = neutralised || text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out = neutralised ? "\"'" : "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string row(const Fields& fields, bool names) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += csvField(names ? fields[i].first : fields[i].second);
    }
    return out + "\r\n";
}

class CsvWriter final : public RecordWriter {
  public:
    explicit CsvWriter(Output output) : output_(std::move(output)) {}
    bool add(const ReadApplication& application) override {
        return header() && write(row(flatFields(application), false));
    }
    bool finish() override { return header(); }

  private:
    bool header() {
        if (headerWritten_) return ok_;
        headerWritten_ = true;
        return write(row(flatFields({}), true));
    }
    bool write(const std::string& text) { return ok_ = ok_ && output_(text); }

    Output output_;
    bool headerWritten_ = false;
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<RecordWriter> csvWriter(Output output) {
    return std::make_unique<CsvWriter>(std::move(output));
}

}  // namespace reader

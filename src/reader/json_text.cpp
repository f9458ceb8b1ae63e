// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdio>
#include <string_view>

#include "reader/record_writers.h"

namespace reader {
// Works byte by byte and copies bytes from 0x80 up as they are, so the text must already be UTF-8
// for the JSON to be valid.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // Where char is signed, a UTF-8 byte is negative; without the cast it would count as a
            // control character.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace {

std::string numbers(const Phone& p) {
    return "[" + std::to_string(p.area) + ", " + std::to_string(p.exchange) + ", " +
           std::to_string(p.number) + "]";
}

// Ends without a line break, since JsonWriter puts the separator between records.
std::string object(const ReadApplication& r) {
    const Application& a = r.application;
    std::string out = "  {\n";
    // `value` goes in unquoted, so it must be finished JSON. Each field ends in a comma; the last
    // member, warez_days, is therefore written without this helper, and new fields belong before
    // it.
    auto field = [&out](const char* name, const std::string& value) {
        out += "    \"" + std::string(name) + "\": " + value + ",\n";
    };
    field("file", jsonString(r.file));
    field("role", jsonString(roleName(a.role)));
    field("date", jsonString(dateText(a)));
    field("time", jsonString(timeText(a)));
    field("system", jsonString(systemText(a)));
    field("program", jsonString(a.program));
    field("handle", jsonString(a.handle));
    field("real_name", jsonString(a.realName));
    field("voice", numbers(a.voice));
    field("data", numbers(a.data));
    field("past_affiliations", jsonString(a.pastAffiliations));
    field("present_affiliations", jsonString(a.presentAffiliations));
    field("reasons", "[" + jsonString(a.reasons[0]) + ", " + jsonString(a.reasons[1]) + ", " +
                         jsonString(a.reasons[2]) + "]");
    std::string boards = "[\n";
    for (size_t i = 0; i < a.boards.size(); ++i) {
        const Board& b = a.boards[i];
        boards += "      {\"name\": " + jsonString(b.name) + ", \"phone\": " + numbers(b.phone) +
                  ", \"nup\": " + jsonString(b.nup) + "}" +
                  (i + 1 < a.boards.size() ? ",\n" : "\n");
    }
    field("boards", boards + "    ]");
    out += "    \"warez_days\": " + (a.warezDays ? std::to_string(*a.warezDays) : "null") + "\n";
    return out + "  }";
}

class JsonWriter final : public RecordWriter {
  public:
    explicit JsonWriter(Output output) : output_(std::move(output)) {}
    bool add(const ReadApplication& application) override {
        // The separator goes before a record, as add() cannot know whether another follows. Two
        // records give "[", the first, ",", the second, and finish() adds "]".
        const std::string text = (written_ == 0 ? "[\n" : ",\n") + object(application);
        ++written_;
        return write(text);
    }
    // Must be called once after the last add(), or the array stays open; with no records it writes
    // a valid empty array.
    bool finish() override { return write(written_ == 0 ? "[]\n" : "\n]\n"); }

  private:
    // After one failed output ok_ stays false: output_ is not called again, and later add() and
    // finish() calls return false.
    bool write(const std::string& text) { return ok_ = ok_ && output_(text); }

    Output output_;
    size_t written_ = 0;
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<RecordWriter> jsonWriter(Output output) {
    return std::make_unique<JsonWriter>(std::move(output));
}

}  // namespace reader

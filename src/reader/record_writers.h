// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The applications read, written out for the group: as a table for a person, as JSON and as
// CSV (RFC 4180) for programs and spreadsheets. All UTF-8.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/application_record.h"

namespace reader {

struct ReadApplication {
    std::string file;  // the name as given, UTF-8
    Application application;
};

// A column of the table: its heading and each file's cell, in the order a person looks for them.
struct TableColumn {
    const char* heading;
    std::string (*cell)(const ReadApplication&);
};
const std::vector<TableColumn>& tableColumns();

// Where a writer's text goes, a piece at a time; false when it could not take it.
using Output = std::function<bool(std::string_view)>;
// What a person is shown of a cell's text (a terminal's escapes); nullptr: the text itself.
using ShownText = std::string (*)(std::string_view);

// Writes the applications out as they are read: JSON and CSV each record at once; the table,
// whose column widths depend on every row, keeps what it will print of each row (the cells of
// the columns that can still fit) and prints at the end. False once the output refused text:
// the rest is not written.
class RecordWriter {
  public:
    virtual ~RecordWriter() = default;
    virtual bool add(const ReadApplication& application) = 0;
    virtual bool finish() = 0;
};

// One row per file with the columns that fit in `width` characters (the file's always), each
// as wide as its widest cell, under a line of headings and a rule. No file, no table.
std::unique_ptr<RecordWriter> tableWriter(Output output, int width, ShownText shown = nullptr);
// An array of one object per file.
std::unique_ptr<RecordWriter> jsonWriter(Output output);
// A header row, then a row per file: the JSON's fields, flattened (voice_area, reason_1,
// board_1_phone_area, ...). CR LF line ends; fields quoted where RFC 4180 asks for it, and a
// text that begins like a formula written as text, behind a '.
std::unique_ptr<RecordWriter> csvWriter(Output output);

// The whole output of a writer for `applications`, as one text.
std::string tableText(const std::vector<ReadApplication>& applications, int width,
                      ShownText shown = nullptr);
std::string jsonText(const std::vector<ReadApplication>& applications);
std::string csvText(const std::vector<ReadApplication>& applications);

// `text` as a JSON string, quoted.
std::string jsonString(std::string_view text);

}  // namespace reader

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The applications read, written out for the group: as a table for a person, as JSON and as
// CSV (RFC 4180) for programs and spreadsheets. All UTF-8.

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

// One row per file with the columns that fit in `width` characters (the file's always), each
// as wide as its widest cell, under a line of headings and a rule.
std::string tableText(const std::vector<ReadApplication>& applications, int width);

// An array of one object per file.
std::string jsonText(const std::vector<ReadApplication>& applications);

// `text` as a JSON string, quoted.
std::string jsonString(std::string_view text);

// A header row, then a row per file: the JSON's fields, flattened (voice_area, reason_1,
// board_1_phone_area, ...). CR LF line ends; fields quoted where RFC 4180 asks for it.
std::string csvText(const std::vector<ReadApplication>& applications);

}  // namespace reader

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The table's cells of every file, kept until the table, whose widths depend on every row, is
// printed: in blocks of 64 KiB, each cell after its length, and a cell the same as the one
// above it (the program's name, a role, an empty board's phone) as one byte. What a thousand
// files cost is about what their rows print.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

class KeptRows {
  public:
    explicit KeptRows(size_t columns) : columns_(columns), above_(columns) {}

    // One row: a cell for each column.
    void add(const std::vector<std::string>& cells);
    size_t size() const { return rows_; }
    // Each row's cells in the order added, until `each` returns false; false then.
    bool forEach(const std::function<bool(const std::vector<std::string_view>&)>& each) const;

  private:
    size_t columns_;
    std::vector<std::string> blocks_;
    std::vector<std::string> above_;  // the last row's cells
    size_t rows_ = 0;
};

}  // namespace reader

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The table's cells of every file, kept until the table, whose widths depend on every row, is
// printed: in blocks of 64 KiB, each cell as what it changes of the cell above it. A cell the
// same as above (the program's name, a role, an empty board's phone) is one byte; one that
// shares its start or end with the cell above ("./", "-KVX.APP", the date's year and month, the
// time's hour) keeps only the lengths of those and the part between. What a thousand files
// cost is about what their rows print, less what rows repeat of the row above.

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
    std::string row_;                 // the row being added, encoded
    size_t rows_ = 0;
};

}  // namespace reader

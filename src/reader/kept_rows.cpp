// SPDX-License-Identifier: GPL-2.0-or-later
#include "reader/kept_rows.h"

#include <algorithm>

namespace reader {
namespace {

// Stores rows as a byte stream in which each cell is coded against the one above it, and replays
// them in order. add encodes a row and remembers its cells in above_; forEach starts from the same
// empty cells and rebuilds them step by step. Replay has to begin at the first block, since a
// later row cannot be read without those before it.
constexpr size_t kBlockBytes = 64 * 1024;

// A cell's first count: 0 when it is the cell above; else the length of the part it does not
// share with the cell above, plus one, times four, with these flags for the counts that follow.
constexpr size_t kSharesStart = 2;
constexpr size_t kSharesEnd = 1;

// A count in 7 bits a byte, the high bit for "more".
void appendCount(std::string& out, size_t n) {
    // The lowest seven bits go first: 300 becomes 0xAC 0x02, and readCount adds 44 and 2 << 7 back
    // to 300.
    for (;; n >>= 7) {
        out += static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
        if (n < 0x80) return;
    }
}

size_t readCount(std::string_view bytes, size_t& at) {
    size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        n |= static_cast<size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return n;
    }
}

}  // namespace

void KeptRows::add(const std::vector<std::string>& cells) {
    row_.clear();
    for (size_t c = 0; c < columns_; ++c) {
        const std::string& cell = cells[c];
        std::string& above = above_[c];
        if (cell == above) {
            row_ += '\0';
            continue;
        }
        const size_t most = std::min(cell.size(), above.size());
        const size_t start = static_cast<size_t>(
            std::mismatch(cell.begin(), cell.begin() + most, above.begin()).first - cell.begin());
        // The backward match may use only what the forward one left: for "aa" under "aaa" start is
        // 2, so end must be 0, or between would wrap below zero.
        const size_t end = static_cast<size_t>(
            std::mismatch(cell.rbegin(), cell.rbegin() + (most - start), above.rbegin()).first -
            cell.rbegin());
        const size_t between = cell.size() - start - end;
        // Adding one keeps this count from being 0, the mark of an unchanged cell. "12:34" under
        // "12:30" is stored as 10, 4, '4'.
        appendCount(row_, (between + 1) * 4 | (start ? kSharesStart : 0) | (end ? kSharesEnd : 0));
        if (start) appendCount(row_, start);
        if (end) appendCount(row_, end);
        row_.append(cell, start, between);
        above = cell;
    }
    // A row goes whole into one block, which forEach's column loop relies on; a longer row than
    // kBlockBytes gets a block reserved for its size.
    if (blocks_.empty() || blocks_.back().size() + row_.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockBytes, row_.size()));
    }
    blocks_.back() += row_;
    ++rows_;
}

bool KeptRows::forEach(
    const std::function<bool(const std::vector<std::string_view>&)>& each) const {
    std::vector<std::string> above(columns_);
    std::vector<std::string_view> cells(columns_);
    std::string cell;
    for (const std::string& block : blocks_) {
        for (size_t at = 0; at < block.size();) {
            for (size_t c = 0; c < columns_; ++c) {
                const size_t n = readCount(block, at);
                if (n == 0) continue;  // as above: its view stays
                const size_t start = n & kSharesStart ? readCount(block, at) : 0;
                const size_t end = n & kSharesEnd ? readCount(block, at) : 0;
                const size_t between = n / 4 - 1;
                cell.assign(above[c], 0, start);
                cell.append(block, at, between);
                cell.append(above[c], above[c].size() - end, end);
                at += between;
                above[c].swap(cell);
                // The swap replaced the text, so the view is taken anew; it holds until this
                // column next changes.
                cells[c] = above[c];
            }
            if (!each(cells)) return false;
        }
    }
    return true;
}

}  // namespace reader

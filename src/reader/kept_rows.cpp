// SPDX-License-Identifier: GPL-2.0-or-later
#include "reader/kept_rows.h"

#include <algorithm>

namespace reader {
namespace {

constexpr size_t kBlockBytes = 64 * 1024;

// A count in 7 bits a byte, the high bit for "more".
void appendCount(std::string& out, size_t n) {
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
    // 0: as the row above; else the length plus one, then the cell.
    std::string row;
    for (size_t c = 0; c < columns_; ++c) {
        if (rows_ > 0 && cells[c] == above_[c]) {
            row += '\0';
            continue;
        }
        appendCount(row, cells[c].size() + 1);
        row += cells[c];
        above_[c] = cells[c];
    }
    if (blocks_.empty() || blocks_.back().size() + row.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockBytes, row.size()));
    }
    blocks_.back() += row;
    ++rows_;
}

bool KeptRows::forEach(
    const std::function<bool(const std::vector<std::string_view>&)>& each) const {
    std::vector<std::string_view> cells(columns_);
    for (const std::string& block : blocks_) {
        for (size_t at = 0; at < block.size();) {
            for (size_t c = 0; c < columns_; ++c) {
                const size_t n = readCount(block, at);
                if (n == 0) continue;  // as above: its view stays
                cells[c] = std::string_view(block).substr(at, n - 1);
                at += n - 1;
            }
            if (!each(cells)) return false;
        }
    }
    return true;
}

}  // namespace reader

// SPDX-License-Identifier: GPL-2.0-or-later
// The application file reader on any bytes: no crash; a file it reads writes out as a table,
// JSON and CSV; one it refuses says at which line, never past the line after the last.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "reader/application_reader.h"
#include "reader/record_writers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const reader::ReadResult result = reader::readApplication(bytes);
    if (result.ok()) {
        const std::vector<reader::ReadApplication> read = {{"F", *result.application}};
        if (reader::tableText(read, 80).empty() || reader::jsonText(read).empty() ||
            reader::csvText(read).empty())
            std::abort();
        return 0;
    }
    if (size > reader::kMaxFileBytes) return result.error.line == 0 ? 0 : (std::abort(), 0);
    const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (result.error.line < 1 || result.error.line > lines + 1) std::abort();
    if (!result.error.expected.starts_with("expected ")) std::abort();
    return 0;
}

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads an application file back, strictly: every line as the program writes it (code page 437,
// CR LF, the banner, the role title, the stamp, every answer block, a Courier's Warez line, the
// end line and nothing after it), or the first line that is not, with what was expected there.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "reader/application_record.h"

namespace reader {

// No application file comes near this; anything larger is not read at all.
constexpr size_t kMaxFileBytes = 64 * 1024;

struct ReadError {
    int line = 0;          // 1-based; 0 when it is about the file as a whole
    std::string expected;  // UTF-8, as "expected ..."
};

struct ReadResult {
    std::optional<Application> application;
    ReadError error;  // when there is no application
    bool ok() const { return application.has_value(); }
};

ReadResult readApplication(std::string_view bytes);

// "NAME:LINE: expected ...", or "NAME: ..." for the file as a whole.
std::string describeError(std::string_view fileName, const ReadError& error);

}  // namespace reader

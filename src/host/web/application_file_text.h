// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The application file as the page shows it beside its download link: code page 437 bytes as
// Unicode text, each CR LF (or lone LF) one line break.

#include <string>
#include <string_view>

namespace host {

std::string applicationFileText(std::string_view cp437Bytes);

}  // namespace host

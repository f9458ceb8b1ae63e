// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What an output that failed leaves behind is removed, but only a file of its own.

#include <string>

namespace host {

// Removes what a failed output left at `path`: a plain file only, never a device, a directory
// or what a link points to.
void removePlainFile(const std::string& path);

}  // namespace host

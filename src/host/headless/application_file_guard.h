// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The application file is the run's product: no output of the headless host may write over
// it. Its name (NAME-KVX.APP) is known only when it is written, so any name of its kind is
// kept clear.

#include <string>

namespace host {

// Whether writing to `path` could reach an application file: a name ending in -KVX.APP (in any
// case) in the current directory, as given or once links are followed, or a file that already
// is one under another name.
bool reachesApplicationFile(const std::string& path);

}  // namespace host

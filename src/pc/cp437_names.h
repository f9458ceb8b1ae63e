// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// File names: code page 437 bytes on the DOS side, UTF-8 on the host.

#include <string>

#include "pc/machine_inside.h"

namespace pc {

// A DOS file name for the host: characters in UTF-8, the DOS path separator "\" as "/".
std::string cp437NameToUtf8(const char* name437);

}  // namespace pc

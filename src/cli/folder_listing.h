// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The names `kvxapp read` reads: a folder given (a door's spool) stands for the application
// files in it (*-KVX.APP, in any case), oldest first; any other name stands for itself.

#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct ListedName {
    std::string name;
    std::string refusal;  // why a folder could not be listed; empty otherwise
};

std::vector<ListedName> listNames(const std::vector<std::string_view>& names);

}  // namespace cli

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// kvxapp from its command line to its exit status: picks the host and the machine's profile
// and runs the program on them.

#include <functional>

namespace cli {

int runKvxapp(int argc, char** argv, const std::function<void()>& program);

}  // namespace cli

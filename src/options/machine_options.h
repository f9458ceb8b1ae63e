// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The options that choose what the machine pretends to be: the command line's and the page's
// (whose address gives them as query parameters).

#include "options/option_table.h"
#include "pc/profile.h"

namespace options {

const OptionGroup<pc::Profile>& machineOptions();

}  // namespace options

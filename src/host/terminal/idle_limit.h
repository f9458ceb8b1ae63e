// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The end of a run that no key has come to for the idle limit (--idle-limit): a door's session
// left alone does not hold its place for ever. Nothing is written.

#include <string>

#include "pc/clock.h"
#include "pc/run_stopped.h"

namespace host {

class IdleLimitReached : public pc::RunStopped {
  public:
    explicit IdleLimitReached(pc::Duration limit);
};

// "90 seconds", "15 minutes", "1 hour": the limit as the message says it.
std::string describeIdleLimit(pc::Duration limit);

}  // namespace host

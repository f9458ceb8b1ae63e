// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC speaker as sound() and nosound() drive it: one tone or silence, passed on to the host
// that sounds it.

#include "pc/host.h"
#include "pc/machine_inside.h"

namespace pc {

class Speaker {
  public:
    explicit Speaker(Host* host) : host_(host) {}

    void setTone(unsigned hz);  // 0: silence
    unsigned toneHz() const { return toneHz_; }

  private:
    Host* host_;
    unsigned toneHz_ = 0;
};

}  // namespace pc

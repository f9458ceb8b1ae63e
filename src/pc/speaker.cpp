// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/speaker.h"

namespace pc {

void Speaker::setTone(unsigned hz) {
    toneHz_ = hz;
    if (host_) host_->tone(hz);
}

}  // namespace pc

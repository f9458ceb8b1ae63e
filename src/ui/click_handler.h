// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The left-button press routine, which the mouse driver calls at the far address the platform
// gives for it (pc::farCallAddress).

void clickHandler();

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// ALSA prints on standard error whatever it cannot find (eight lines at the first tone on a
// machine with no sound card) whoever opened it; SDL opens it when it tries its ALSA driver.
// A machine without sound is no error here: the speaker is silent, as WindowAudio says.

namespace host {

// Gives ALSA, where it is installed, an error handler that says nothing, before SDL opens it.
void silenceAlsaMessages();

}  // namespace host

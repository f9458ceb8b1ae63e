// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/alsa_messages.h"

#include <dlfcn.h>

namespace host {
namespace {

// snd_lib_error_handler_t, from ALSA's <alsa/error.h>.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void sayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAlsaMessages() {
    // Opened once and kept: SDL's own opening of it finds this one, with the handler set.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(sayNothing);
}

}  // namespace host

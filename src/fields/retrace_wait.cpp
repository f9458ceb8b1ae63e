/*
 * Spins until the status port's retrace bit is set, returning at once if it already is.
 */
#include "fields/retrace_wait.h"

#include "pc/dos.h"

namespace {
constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint8_t kVerticalRetraceBit = 0x08;
}  // namespace

void fields::waitForRetrace() {
    while ((pc::inportb(kInputStatusPort) & kVerticalRetraceBit) == 0) {
    }
}

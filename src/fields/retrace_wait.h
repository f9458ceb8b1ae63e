#pragma once
// The fields write to the screen only during the vertical retrace, so no write shows as snow.

namespace fields {
void waitForRetrace();
}  // namespace fields

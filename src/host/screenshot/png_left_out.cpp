// SPDX-License-Identifier: GPL-2.0-or-later
// The web build has no libpng: a screenshot asked of it is refused with the reason.

#include "host/screenshot/png_writer.h"

namespace host {

bool writePng(const Image&, const std::string&, std::string* error, PngColours) {
    if (error) *error = "this build writes no PNG pictures";
    return false;
}

}  // namespace host

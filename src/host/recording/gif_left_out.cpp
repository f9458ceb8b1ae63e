// SPDX-License-Identifier: GPL-2.0-or-later
// The web build has no giflib: a recording asked of it is refused with the reason.

#include "host/recording/gif_writer.h"

namespace host {

GifWriter::~GifWriter() = default;

bool GifWriter::open(const std::string&, std::string* error) {
    if (error) *error = "this build writes no GIF recordings";
    return false;
}

bool GifWriter::add(const Image&, Area, unsigned) {
    return false;
}

bool GifWriter::close() {
    return false;
}

void GifWriter::discard() {}

}  // namespace host

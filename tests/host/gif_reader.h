// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads an animated GIF back through giflib's own decoder: each frame as the picture shown
// once it is drawn over those before, with its delay.

#include <gif_lib.h>

#include <optional>
#include <string>
#include <vector>

#include "host/common/image.h"

namespace test {

struct GifFrame {
    host::Image picture;      // the whole picture shown from this frame on
    unsigned hundredths = 0;  // how long it is shown
    int colours = 0;          // the size of the frame's own colour table (0: none)
    bool operator==(const GifFrame&) const = default;
};

inline std::optional<std::vector<GifFrame>> readGif(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return std::nullopt;
    std::optional<std::vector<GifFrame>> frames;
    if (DGifSlurp(gif) == GIF_OK) {
        frames.emplace();
        host::Image shown(gif->SWidth, gif->SHeight);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            const GifImageDesc& d = image.ImageDesc;
            const ColorMapObject* table = d.ColorMap ? d.ColorMap : gif->SColorMap;
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            for (int y = 0; y < d.Height; ++y) {
                for (int x = 0; x < d.Width; ++x) {
                    const GifColorType c = table->Colors[image.RasterBits[y * d.Width + x]];
                    shown.at(d.Left + x, d.Top + y) = {c.Red, c.Green, c.Blue};
                }
            }
            frames->push_back({shown, static_cast<unsigned>(control.DelayTime),
                               d.ColorMap ? d.ColorMap->ColorCount : 0});
        }
    }
    DGifCloseFile(gif, &error);
    return frames;
}

}  // namespace test

// Icon and bitmap images of depth 1, 8 and 24, decoded from their packed pixel data.
#pragma once

#include "platform/draw/Surface.h"

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

// Packed data by depth: depth 1 rows of ceil(width / 8) bytes with the lowest bit leftmost;
// depth 8 one byte n, then n + 1 colours of three bytes (red, green, blue), then width x height
// colour indexes; depth 24 width x height pixels of three bytes (red, green, blue). Rows run
// top to bottom. A transparent bitmap of depth 8 or 24 leaves out every pixel of the colour
// of its bottom-left pixel.
class Bitmap {
public:
    Bitmap() = default;
    // Decodes the data; 1 done, 0 when the depth or size is wrong or the data too short
    // (out is left as it was).
    static int fromData(int depth, int width, int height, std::span<const std::uint8_t> data,
                        bool transparent, Bitmap& out);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int depth() const { return depth_; }
    // The colours of depth 8 and 24; for depth 1, black where bits are set, white elsewhere.
    const Surface& image() const { return image_; }
    // Whether the pixel is drawn: a set bit of depth 1, a non-transparent pixel otherwise.
    bool drawn(int x, int y) const {
        return drawn_[std::size_t(y) * std::size_t(image_.width()) + std::size_t(x)] != 0;
    }

private:
    int depth_ = 0;
    Surface image_;
    std::vector<std::uint8_t> drawn_;
};

} // namespace plat

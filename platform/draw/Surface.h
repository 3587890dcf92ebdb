// An in-memory ARGB32 image: what every top-level window and memory bitmap draws into.
#pragma once

#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Pixels are 0xAARRGGBB words, rows top to bottom, stride() bytes apart. Drawing keeps alpha
// at 0xFF, so a pixel can be compared with pixelOf(colour). The pixel memory stays where it is
// until resize(), so a presenter may hold data() between frames.
class Surface {
public:
    Surface() = default;
    // A surface of that size filled with the colour; sizes below 0 are taken as 0.
    Surface(int width, int height, Color fill = 0xFFFFFF);
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;
    Surface(const Surface&) = default;
    Surface& operator=(const Surface&) = default;

    int width() const { return width_; }
    int height() const { return height_; }
    // Bytes from one row to the next (always width() * 4).
    int stride() const { return width_ * 4; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }

    // The pixel at (x, y); 0 outside the surface.
    std::uint32_t pixel(int x, int y) const;
    // The colour (0xRRGGBB) at (x, y); 0 outside the surface.
    Color colorAt(int x, int y) const { return pixel(x, y) & 0xFFFFFFu; }
    // Sets one pixel; outside the surface nothing happens.
    void setPixel(int x, int y, std::uint32_t argb);

    // New size; the part that still fits is kept and new pixels take the fill colour.
    void resize(int width, int height, Color fill = 0xFFFFFF);
    void fill(Color c);
    // Fills the part of the rectangle that lies on the surface.
    void fillRect(const Rect& r, Color c);
    // Copies the source rectangle to (dx, dy), cut to both surfaces; the source may be this
    // surface, overlapping or not. Returns 1 when something was copied, else 0.
    int copyRect(const Surface& src, const Rect& srcRect, int dx, int dy);

    // Writes a PNG file; 1 done, 0 failed (an empty surface cannot be written).
    int writePng(const std::string& path) const;
    // Reads a PNG file into out; 1 done, 0 failed (out is left as it was).
    static int readPng(const std::string& path, Surface& out);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace plat

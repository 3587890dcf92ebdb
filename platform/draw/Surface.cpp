// The in-memory ARGB32 surface: pixel access, fills, rectangle copies and PNG files.
#include "platform/draw/Surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace plat {

Surface::Surface(int width, int height, Color fill) {
    resize(width, height, fill);
}

std::uint32_t Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

void Surface::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = argb;
}

void Surface::resize(int width, int height, Color fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    std::vector<std::uint32_t> next(std::size_t(width) * std::size_t(height), pixelOf(fill));
    int keepW = std::min(width, width_);
    int keepH = std::min(height, height_);
    for (int y = 0; y < keepH; ++y)
        std::memcpy(&next[std::size_t(y) * std::size_t(width)], row(y), std::size_t(keepW) * 4);
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
}

void Surface::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), pixelOf(c));
}

void Surface::fillRect(const Rect& r, Color c) {
    Rect part = r.intersect(bounds());
    std::uint32_t px = pixelOf(c);
    for (int y = part.top; y < part.bottom; ++y)
        std::fill(row(y) + part.left, row(y) + part.right, px);
}

int Surface::copyRect(const Surface& src, const Rect& srcRect, int dx, int dy) {
    // Cut the source to its own surface, then the destination to this one, moving the other
    // side along so the pixels keep their places relative to each other.
    Rect s = srcRect.intersect(src.bounds());
    if (s.empty()) return 0;
    dx += s.left - srcRect.left;
    dy += s.top - srcRect.top;
    Rect d = Rect::fromSize(dx, dy, s.width(), s.height()).intersect(bounds());
    if (d.empty()) return 0;
    int sx = s.left + (d.left - dx);
    int sy = s.top + (d.top - dy);
    auto bytes = std::size_t(d.width()) * 4;
    // Copying upwards within one surface walks the rows top-down, downwards bottom-up, so a
    // row is never overwritten before it is read; memmove handles overlap within a row.
    bool bottomUp = (&src == this) && d.top > sy;
    for (int i = 0; i < d.height(); ++i) {
        int k = bottomUp ? d.height() - 1 - i : i;
        std::memmove(row(d.top + k) + d.left, src.row(sy + k) + sx, bytes);
    }
    return 1;
}

int Surface::writePng(const std::string& path) const {
    if (empty()) return 0;
    // The pixels are opaque, so they are already in cairo's premultiplied form.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels_.data()));
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width_, height_, stride());
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    return st == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

int Surface::readPng(const std::string& path, Surface& out) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return 0;
    }
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    const unsigned char* data = cairo_image_surface_get_data(s);
    Surface result(w, h);
    for (int y = 0; y < h; ++y) {
        auto* from = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x)
            result.row(y)[x] = opaque ? (from[x] | 0xFF000000u) : from[x];
    }
    cairo_surface_destroy(s);
    out = std::move(result);
    return 1;
}

} // namespace plat

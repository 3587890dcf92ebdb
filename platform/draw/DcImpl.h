// The state behind a device context and the raster helpers its operations share (internal).
#pragma once

#include "platform/draw/Dc.h"
#include "platform/draw/FontCache.h"
#include "platform/draw/Surface.h"

#include <cairo.h>

#include <vector>

namespace plat {

// Device coordinates are surface pixels for a surface and page pixels for a page; the
// context's area starts at org. The clip is a list of disjoint device rectangles.
struct Dc::Impl {
    Surface* surface = nullptr;
    cairo_t* cr = nullptr;             // created on first use over a surface; a page's own
    cairo_surface_t* native = nullptr; // the cairo view of the surface's pixels
    bool page = false;
    bool clipApplied = false;
    int dpi = 96;
    Rect area;
    std::vector<Rect> clip;

    Point translate;
    int mult = 1;
    int div = 1;
    Pen pen;
    Brush brush{0xFFFFFF, BrushStyle::Solid};
    Color text = 0x000000;
    Color background = 0xFFFFFF;
    BackgroundMode bkMode = BackgroundMode::Opaque;
    Rop rop = Rop::Copy;
    FontSpec fontSpec;
    const FontEntry* font = nullptr;
    const FontEntry* fontOnCairo = nullptr; // the scaled font set on cr, outside a save

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    // Logical to device coordinates.
    int devX(int x) const;
    int devY(int y) const;
    Point dev(int x, int y) const { return {devX(x), devY(y)}; }
    // A logical rectangle in device coordinates, corners put in order.
    Rect devRect(const Rect& r) const;
    Rect clipBounds() const;

    cairo_t* cairo();
    void setSource(Color c);
    // Makes f the font cairo draws glyphs with.
    void setScaledFont(const FontEntry& f);
    // Draws glyphs of the current font in the text colour.
    void showGlyphs(const std::vector<cairo_glyph_t>& glyphs);
    // Makes the brush the cairo source; false for a null brush.
    bool setBrushSource(const Brush& b);

    // Raster primitives in device coordinates, cut to the clip.
    void fillDev(const Rect& r, Color c);
    void fillDevBrush(const Rect& r, const Brush& b);
    void plot(int x, int y, Color c);
    // A one-pixel line without its last point, styled by the pen; phase carries the dash
    // position from one segment of a polyline to the next.
    void thinLine(Point a, Point b, int& phase);
    // Any line: thin ones pixel by pixel, wide ones stroked with round ends.
    void penLine(Point a, Point b, int& phase);
    // Pastes the pixels of src whose alpha is at least half at pos, copying or xoring them.
    void compose(const Surface& src, Point pos, Rop r);

    // Runs draw on this context, or, in Xor mode on a surface, on a scratch surface over the
    // device box that is then xored in, so that overlapping parts of one shape count once.
    template <class F> int withRop(const Rect& devBox, F draw);
    std::unique_ptr<Impl> scratch(Surface& tmp, const Rect& box) const;
};

template <class F> int Dc::Impl::withRop(const Rect& devBox, F draw) {
    if (rop == Rop::Copy || page) {
        draw(*this);
        return 1;
    }
    Rect box = devBox.intersect(clipBounds());
    if (box.empty()) return 1;
    Surface tmp(box.width(), box.height());
    std::fill(tmp.data(), tmp.data() + std::size_t(box.width()) * std::size_t(box.height()), 0u);
    {
        auto sub = scratch(tmp, box);
        draw(*sub);
    }
    compose(tmp, {box.left, box.top}, Rop::Xor);
    return 1;
}

} // namespace plat

// zuWinDC's shapes, pixels, icons, copies and the inverting rubber-band drawing.
#include "zu/draw/zuDC.h"

#include <algorithm>
#include <vector>

namespace {

// Turns the context's shape calls into platform calls made inside a zuDrawingScope, drawing
// nothing when no handle is available. Point lists are first copied into platform points; a null
// list or a count below 1 gives an empty one. Ordinary outlines use the pen and brush already set
// on the handle, while single pixels are given their colour directly. The rubber-band methods swap
// in an inverting pen for one shape and put the old state back before the scope ends.
std::vector<plat::Point> Points(const zuPoint* pts, int n) {
    std::vector<plat::Point> out;
    if (!pts || n < 1) return out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        out.push_back({pts[i].x, pts[i].y});
    return out;
}

// Inverting drawing: a white copy of the pen, combined by XOR, and nothing filled.
class Rubber {
public:
    // The handle's pen and brush are saved before they are replaced. XOR with white flips the
    // colour bits, so drawing the same shape a second time restores what was there.
    Rubber(plat::Dc* dc, const zuPen& pen) : dc(dc), pen(dc->pen()), brush(dc->brush()) {
        plat::Pen white = pen.SysPen();
        white.color = 0xFFFFFF;
        // A null pen would draw nothing, so a transparent pen still gives a visible rubber band.
        if (white.style == plat::PenStyle::Null) white.style = plat::PenStyle::Solid;
        dc->setPen(white);
        dc->setBrush({0xFFFFFF, plat::BrushStyle::Null});
        dc->setRop(plat::Rop::Xor);
    }
    // The drawing mode is not saved: Copy is what ApplyState sets on the handle.
    ~Rubber() {
        dc->setRop(plat::Rop::Copy);
        dc->setPen(pen);
        dc->setBrush(brush);
    }
    Rubber(const Rubber&) = delete;
    Rubber& operator=(const Rubber&) = delete;

private:
    plat::Dc* dc;
    plat::Pen pen;
    plat::Brush brush;
};

} // namespace

void zuWinDC::DrawEllipse(int x, int y, int w, int h) {
    zuDrawingScope d(*this);
    if (d) d->ellipse(plat::Rect::fromSize(x, y, w, h));
}

void zuWinDC::DrawLine(int x1, int y1, int x2, int y2) {
    zuDrawingScope d(*this);
    if (d) d->line(x1, y1, x2, y2);
}

// Takes two points per segment, so n = 3 reads 6 points. A negative n counts as 0.
void zuWinDC::DrawLineSegments(const zuPoint* points, int n) {
    auto pts = Points(points, 2 * std::max(n, 0));
    zuDrawingScope d(*this);
    if (d && !pts.empty()) d->segments(pts);
}

void zuWinDC::DrawPolyline(const zuPoint* points, int n) {
    if (n < 2) return;
    auto pts = Points(points, n);
    zuDrawingScope d(*this);
    if (d) d->polyline(pts);
}

// Colours stay tied to their columns: with x = -2 and n = 5, colors[2] to colors[4] land on pixels
// 0 to 2.
void zuWinDC::DrawColorPoints(int x, int y, int n, const zuRGB* colors) {
    // A row above the top draws nothing; pixels left of the edge are skipped.
    if (y < 0 || !colors || n < 1) return;
    zuDrawingScope d(*this);
    if (!d) return;
    for (int i = 0; i < n; ++i)
        if (x + i >= 0) d->setPixel(x + i, y, colors[i].Plat());
}

void zuWinDC::DrawPoint(int x, int y) {
    zuDrawingScope d(*this);
    if (d) d->setPixel(x, y, pen.GetColor().Plat());
}

void zuWinDC::DrawPoints(const zuPoint* points, int n) {
    if (!points || n < 1) return;
    zuDrawingScope d(*this);
    if (!d) return;
    for (int i = 0; i < n; ++i)
        d->setPixel(points[i].x, points[i].y, pen.GetColor().Plat());
}

void zuWinDC::DrawPolygon(int n, const zuPoint* points, int fillMode) {
    // The list repeats its first point at the end; the polygon closes by itself.
    if (n < 2) return;
    auto pts = Points(points, n - 1);
    zuDrawingScope d(*this);
    if (d) d->polygon(pts, fillMode == 12 ? plat::FillMode::Alternate : plat::FillMode::Winding);
}

// A negative radius makes the corner a fraction of the average side: w = 60, h = 40 and radius -4
// give 100 / 8 = 12. Zero skips the division.
void zuWinDC::DrawRoundedRectangle(int x, int y, int w, int h, int radius) {
    int corner = radius;
    if (radius < 0) corner = (w + h) / (-2 * radius);
    zuDrawingScope d(*this);
    if (d) d->roundRect(plat::Rect{x, y, x + w + 1, y + h + 1}, corner, corner);
}

void zuWinDC::DrawRectangle(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    zuDrawingScope d(*this);
    if (!d) return;
    // A single pixel takes the brush colour, with no outline from the pen.
    if (w == 1 && h == 1)
        d->setPixel(x, y, brush.GetColor().Plat());
    else
        d->rectangle(plat::Rect{x, y, x + w + 1, y + h + 1});
}

// Boxes come as pairs of points, position then width and height, so the array holds 2 * n entries.
// The outer scope keeps the handle open across the nested DrawRectangle calls.
void zuWinDC::DrawRectangles(const zuPoint* boxes, int n) {
    if (!boxes || n < 1) return;
    zuDrawingScope d(*this);
    for (int i = 0; i < n; ++i)
        DrawRectangle(boxes[2 * i].x, boxes[2 * i].y, boxes[2 * i + 1].x, boxes[2 * i + 1].y);
}

void zuWinDC::DrawRubberLine(int x1, int y1, int x2, int y2) {
    zuDrawingScope d(*this);
    if (!d) return;
    // Declared after the scope, so it is destroyed first and restores the handle while that is
    // still open.
    Rubber r(d.get(), pen);
    d->line(x1, y1, x2, y2);
}

void zuWinDC::DrawRubberEllipse(int x, int y, int w, int h) {
    zuDrawingScope d(*this);
    if (!d) return;
    Rubber r(d.get(), pen);
    d->ellipse(plat::Rect::fromSize(x, y, w, h));
}

void zuWinDC::DrawRubberPoint(int x, int y) {
    zuDrawingScope d(*this);
    if (!d) return;
    Rubber r(d.get(), pen);
    d->point(x, y);
}

void zuWinDC::DrawRubberRectangle(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    zuDrawingScope d(*this);
    if (!d) return;
    Rubber r(d.get(), pen);
    // The same box as in DrawRectangle, so the rubber band matches the final outline.
    d->rectangle(plat::Rect{x, y, x + w + 1, y + h + 1});
}

void zuWinDC::DrawIcon(int x, int y, const zuIcon& icon) {
    const plat::Bitmap* bmp = icon.Bitmaps();
    if (!bmp) return;
    zuDrawingScope d(*this);
    // Set bits of a one-bit icon take the pen colour, black on paper.
    plat::Color mono = printer != 0 ? 0x000000 : pen.GetColor().Plat();
    if (d) d->drawBitmap(x, y, *bmp, mono);
}

void zuWinDC::CopyFromMemoryDC(zuDC* source, int x, int y, int srcX, int srcY, int w, int h) {
    const plat::Surface* src = source ? source->MemorySurface() : nullptr;
    if (!src || src->empty()) return;
    srcX = std::max(srcX, 0);
    srcY = std::max(srcY, 0);
    // A size below 1 asks for the whole source; this must come before the cut below.
    if (w < 1) w = src->width();
    if (h < 1) h = src->height();
    // The block is cut to what the source and this context have.
    w = std::min({w, src->width() - srcX, GetPhysWidth() - std::max(x, 0)});
    // With h = 100, a source height of 100, srcY = 20, y = 10 and a physical height of 60, the
    // result is min(100, 80, 50) = 50.
    h = std::min({h, src->height() - srcY, GetPhysHeight() - std::max(y, 0)});
    // A start beyond the source leaves a negative size, which ends here.
    if (w < 1 || h < 1) return;
    zuDrawingScope d(*this);
    if (d) d->blit(x, y, w, h, *src, srcX, srcY);
}

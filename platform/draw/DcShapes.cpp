// The device context's shapes: lines, points, polygons, rectangles and ellipses.
#include "platform/draw/DcImpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace plat {

namespace {

// On and off runs of the styled pens, in pixels.
struct DashPattern {
    std::array<int, 4> runs;
    int count;
    // One full period of the pattern. The sum is 24 pixels for dash and dash-dot and 6 for dot, so
    // the modulo in dashOn never divides by zero.
    int total() const {
        int t = 0;
        for (int i = 0; i < count; ++i)
            t += runs[std::size_t(i)];
        return t;
    }
};

// The patterns are static, so the returned pointer stays valid. Null means the style has no
// dashes, and callers then draw an unbroken line.
const DashPattern* patternOf(PenStyle s) {
    static const DashPattern dash{{18, 6, 0, 0}, 2};
    static const DashPattern dot{{3, 3, 0, 0}, 2};
    static const DashPattern dashDot{{9, 6, 3, 6}, 4};
    switch (s) {
    case PenStyle::Dash:
        return &dash;
    case PenStyle::Dot:
        return &dot;
    case PenStyle::DashDot:
        return &dashDot;
    default:
        return nullptr;
    }
}

// Whether pixel number phase of a styled line falls on an "on" run.
bool dashOn(const DashPattern& p, int phase) {
    // Even runs are on and odd runs off. With the dash pattern, phase 44 gives 44 % 24 = 20, which
    // is past the first 18, leaving 2 inside the second run, so the pixel is off.
    int at = phase % p.total();
    for (int i = 0; i < p.count; ++i) {
        if (at < p.runs[std::size_t(i)]) return i % 2 == 0;
        at -= p.runs[std::size_t(i)];
    }
    return true;
}

// The 8 x 8 hatches, counted from the context's origin.
bool hatchSet(BrushStyle s, int x, int y) {
    bool h = y == 4;
    bool v = x == 4;
    bool fwd = (x + y) == 7 || (x + y) == 15;
    bool bwd = x == y;
    switch (s) {
    case BrushStyle::Horizontal:
        return h;
    case BrushStyle::Vertical:
        return v;
    case BrushStyle::ForwardDiagonal:
        return fwd;
    case BrushStyle::BackwardDiagonal:
        return bwd;
    case BrushStyle::Cross:
        return h || v;
    case BrushStyle::DiagonalCross:
        return fwd || bwd;
    default:
        return true;
    }
}

bool isStyled(const Pen& p) {
    return patternOf(p.style) != nullptr;
}
// Styled pens are one pixel wide whatever width they ask for, and a width of zero or less counts
// as one.
int penWidth(const Pen& p) {
    return isStyled(p) ? 1 : std::max(1, p.width);
}

// A rectangle with corners that are quarter ellipses of radii rx, ry; full radii make an
// ellipse. The path runs clockwise from the top edge.
void roundedPath(cairo_t* cr, double x0, double y0, double x1, double y1, double rx, double ry) {
    rx = std::clamp(rx, 0.0, (x1 - x0) / 2);
    ry = std::clamp(ry, 0.0, (y1 - y0) / 2);
    // roundedShape passes radii reduced by the pen width, which may have gone below zero and been
    // clamped to it. They must not reach cairo_scale, because a zero scale puts the whole context
    // into an error state.
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        return;
    }
    // A unit arc is drawn under a scaled matrix to get a quarter ellipse. Restoring brings back
    // the matrix but keeps the path, which is not part of cairo's saved state.
    auto corner = [&](double cx, double cy, double a1, double a2) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a1, a2);
        cairo_restore(cr);
    };
    // Without a new sub-path the first arc would be joined by a line to the current point, which
    // matters when roundedShape puts two outlines into one path.
    cairo_new_sub_path(cr);
    corner(x1 - rx, y0 + ry, -M_PI / 2, 0);
    corner(x1 - rx, y1 - ry, 0, M_PI / 2);
    corner(x0 + rx, y1 - ry, M_PI / 2, M_PI);
    corner(x0 + rx, y0 + ry, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Needs at least one point, as the first seeds the box. Right and bottom are exclusive, so a lone
// point (5, 5) with grow 2 gives {3, 3, 8, 8}.
Rect boxOf(std::span<const Point> pts, int grow) {
    Rect b{pts[0].x, pts[0].y, pts[0].x + 1, pts[0].y + 1};
    for (Point p : pts)
        b = b.unite({p.x, p.y, p.x + 1, p.y + 1});
    return {b.left - grow, b.top - grow, b.right + grow, b.bottom + grow};
}

} // namespace

bool Dc::Impl::setBrushSource(const Brush& b) {
    if (b.style == BrushStyle::Null) return false;
    if (b.style == BrushStyle::Solid) {
        setSource(b.color);
        return true;
    }
    Surface tile(8, 8);
    // The zero pixel is fully transparent in ARGB32, so outside Opaque mode what lies under the
    // gaps shows through.
    std::uint32_t gap = bkMode == BackgroundMode::Opaque ? pixelOf(background) : 0u;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.row(y)[x] = hatchSet(b.style, x, y) ? pixelOf(b.color) : gap;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(img);
    auto* data = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img);
    // Rows are copied one at a time because cairo chooses the stride of its image.
    for (int y = 0; y < 8; ++y)
        std::copy(tile.row(y), tile.row(y) + 8,
                  reinterpret_cast<std::uint32_t*>(data + y * stride));
    cairo_surface_mark_dirty(img);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(img);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    // The pattern matrix maps drawing coordinates to tile coordinates, hence the minus signs. With
    // area.left at 3, x = 3 reads tile column 0 and x = 11 reads column 8, which repeats as 0.
    cairo_matrix_init_translate(&m, -area.left, -area.top);
    cairo_pattern_set_matrix(pat, &m);
    cairo_set_source(cairo(), pat);
    // The context holds its own reference to the pattern and the pattern one to the image, so both
    // local references can be dropped here.
    cairo_pattern_destroy(pat);
    cairo_surface_destroy(img);
    return true;
}

void Dc::Impl::fillDevBrush(const Rect& r, const Brush& b) {
    if (r.empty() || b.style == BrushStyle::Null) return;
    if (b.style == BrushStyle::Solid) {
        fillDev(r, b.color);
        return;
    }
    // Must come before the use of cr, since it goes through cairo(), which creates the context on
    // first use.
    setBrushSource(b);
    cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
    cairo_fill(cr);
}

void Dc::Impl::thinLine(Point a, Point b, int& phase) {
    // Bresenham's algorithm with dy kept negative, so one error term serves every direction. The
    // longer axis sets the number of steps.
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int steps = std::max(dx, -dy);
    Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
             std::max(a.y, b.y) + 1};
    const DashPattern* pat = patternOf(pen.style);
    if (box.intersect(clipBounds()).empty()) {
        // A line wholly outside the clip still moves the phase on, so that the dashes of the next
        // segment fall where they would have without clipping.
        phase += steps;
        return;
    }
    if (native) cairo_surface_flush(native);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    // From (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2. The pixels plotted are (0, 0),
    // (1, 0) and (2, 1), and the walk stops on (3, 1) without plotting it.
    int err = dx + dy;
    int x = a.x, y = a.y;
    for (int i = 0; i < steps; ++i, ++phase) {
        if (!pat || dashOn(*pat, phase))
            plot(x, y, pen.color);
        else if (bkMode == BackgroundMode::Opaque)
            plot(x, y, background);
        // Both tests use the error from before either update, so one step can move along both
        // axes.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Dc::Impl::penLine(Point a, Point b, int& phase) {
    if (pen.style == PenStyle::Null) return;
    int w = penWidth(pen);
    if (w == 1 && !page) {
        thinLine(a, b, phase);
        return;
    }
    cairo_t* c = cairo();
    setSource(pen.color);
    cairo_set_line_width(c, w);
    // Round caps would lengthen each dash at both ends and eat into the gaps. Styled pens have
    // width 1 and so get butt caps.
    cairo_set_line_cap(c, w == 1 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    if (const DashPattern* pat = patternOf(pen.style)) {
        double runs[4];
        for (int i = 0; i < pat->count; ++i)
            runs[i] = pat->runs[std::size_t(i)];
        cairo_set_dash(c, runs, pat->count, phase);
    } else {
        // The dash setting stays on the context, so one left by an earlier styled line has to be
        // cleared.
        cairo_set_dash(c, nullptr, 0, 0);
    }
    // Integer coordinates are pixel corners to cairo, and the half moves the stroke onto pixel
    // centres.
    cairo_move_to(c, a.x + 0.5, a.y + 0.5);
    cairo_line_to(c, b.x + 0.5, b.y + 0.5);
    cairo_stroke(c);
    phase += std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
}

int Dc::line(int x1, int y1, int x2, int y2) {
    Point pts[2] = {d_->dev(x1, y1), d_->dev(x2, y2)};
    int grow = penWidth(d_->pen) + 1;
    return d_->withRop(boxOf(pts, grow), [&](Impl& s) {
        int phase = 0;
        // The points are mapped again through s, which may be the scratch context instead of this
        // one. The mapping above only sizes the box.
        s.penLine(s.dev(x1, y1), s.dev(x2, y2), phase);
    });
}

int Dc::polyline(std::span<const Point> pts) {
    if (pts.size() < 2) return 0;
    std::vector<Point> dev;
    for (Point p : pts)
        dev.push_back(d_->dev(p.x, p.y));
    return d_->withRop(boxOf(dev, penWidth(d_->pen) + 1), [&](Impl& s) {
        // One phase runs through all segments. After a first segment of 10 steps, a dash of 18
        // goes on for 8 more pixels in the second before its gap begins.
        int phase = 0;
        for (std::size_t i = 1; i < pts.size(); ++i)
            s.penLine(s.dev(pts[i - 1].x, pts[i - 1].y), s.dev(pts[i].x, pts[i].y), phase);
    });
}

int Dc::segments(std::span<const Point> pts) {
    if (pts.size() < 2) return 0;
    std::vector<Point> dev;
    for (Point p : pts)
        dev.push_back(d_->dev(p.x, p.y));
    return d_->withRop(boxOf(dev, penWidth(d_->pen) + 1), [&](Impl& s) {
        // Points are taken in pairs and each line starts its dashes afresh. Five points give two
        // lines, and the fifth is not drawn.
        for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
            int phase = 0;
            s.penLine(s.dev(pts[i].x, pts[i].y), s.dev(pts[i + 1].x, pts[i + 1].y), phase);
        }
    });
}

int Dc::point(int x, int y) {
    Point p = d_->dev(x, y);
    return d_->withRop({p.x, p.y, p.x + 1, p.y + 1}, [&](Impl& s) {
        Point q = s.dev(x, y);
        s.plot(q.x, q.y, s.pen.color);
    });
}

int Dc::points(std::span<const Point> pts) {
    if (pts.empty()) return 0;
    std::vector<Point> dev;
    for (Point p : pts)
        dev.push_back(d_->dev(p.x, p.y));
    // Each pixel is drawn once even when the list repeats it, so xoring stays reversible.
    return d_->withRop(boxOf(dev, 0), [&](Impl& s) {
        for (Point p : pts) {
            Point q = s.dev(p.x, p.y);
            s.plot(q.x, q.y, s.pen.color);
        }
    });
}

int Dc::polygon(std::span<const Point> pts, FillMode mode) {
    if (pts.size() < 2) return 0;
    std::vector<Point> dev;
    for (Point p : pts)
        dev.push_back(d_->dev(p.x, p.y));
    return d_->withRop(boxOf(dev, penWidth(d_->pen) + 1), [&](Impl& s) {
        std::vector<Point> q;
        for (Point p : pts)
            q.push_back(s.dev(p.x, p.y));
        if (s.brush.style != BrushStyle::Null) {
            cairo_t* c = s.cairo();
            cairo_new_path(c);
            for (Point p : q)
                cairo_line_to(c, p.x, p.y);
            cairo_close_path(c);
            cairo_set_fill_rule(c, mode == FillMode::Alternate ? CAIRO_FILL_RULE_EVEN_ODD
                                                               : CAIRO_FILL_RULE_WINDING);
            s.setBrushSource(s.brush);
            cairo_fill(c);
            // The fill rule also stays on the context, so it goes back to cairo's default for
            // later fills.
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
        }
        int phase = 0;
        // The modulo adds the edge from the last point back to the first. Thin edges leave out
        // their end pixel, which the next edge plots as its start.
        for (std::size_t i = 0; i < q.size(); ++i)
            s.penLine(q[i], q[(i + 1) % q.size()], phase);
    });
}

namespace {

// A frame of the given thickness along the inside of r, drawn as four strips.
void frameDev(Dc::Impl& s, const Rect& r, int w, Color c) {
    // With no room for an inside, opposite strips would meet or overlap, so the whole rectangle
    // takes the pen's colour.
    if (r.width() <= 2 * w || r.height() <= 2 * w) {
        s.fillDev(r, c);
        return;
    }
    s.fillDev({r.left, r.top, r.right, r.top + w}, c);
    s.fillDev({r.left, r.bottom - w, r.right, r.bottom}, c);
    // The side strips leave out the rows of the top and bottom ones. A 10 x 8 frame of thickness 2
    // has sides of 2 x 4, and no pixel is filled twice.
    s.fillDev({r.left, r.top + w, r.left + w, r.bottom - w}, c);
    s.fillDev({r.right - w, r.top + w, r.right, r.bottom - w}, c);
}

// Outline and inside of a rounded shape in device pixels: the pen covers the band between the
// outer path and the path inset by the pen's width, the brush what lies inside that.
void roundedShape(Dc::Impl& s, const Rect& r, double rx, double ry) {
    cairo_t* c = s.cairo();
    bool outline = s.pen.style != PenStyle::Null;
    double w = outline ? penWidth(s.pen) : 0;
    if (s.brush.style != BrushStyle::Null && r.width() > 2 * w && r.height() > 2 * w) {
        cairo_new_path(c);
        // Radii shrink with the inset. An ellipse 20 wide with a pen of 3 has an inner width of 14
        // and radius 7, so it is still a full ellipse.
        roundedPath(c, r.left + w, r.top + w, r.right - w, r.bottom - w, rx - w, ry - w);
        s.setBrushSource(s.brush);
        cairo_fill(c);
    }
    if (!outline) return;
    cairo_new_path(c);
    roundedPath(c, r.left, r.top, r.right, r.bottom, rx, ry);
    if (r.width() > 2 * w && r.height() > 2 * w)
        roundedPath(c, r.left + w, r.top + w, r.right - w, r.bottom - w, rx - w, ry - w);
    // Both outlines run the same way round, so the winding rule would fill the middle too.
    // Even-odd leaves it as a hole.
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    s.setSource(s.pen.color);
    cairo_fill(c);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
}

void rectangleDev(Dc::Impl& s, const Rect& r) {
    const Pen& pen = s.pen;
    if (pen.style == PenStyle::Null) {
        s.fillDevBrush(r, s.brush);
        return;
    }
    if (isStyled(pen)) {
        s.fillDevBrush({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, s.brush);
        Point c[5] = {{r.left, r.top},
                      {r.right - 1, r.top},
                      {r.right - 1, r.bottom - 1},
                      {r.left, r.bottom - 1},
                      {r.left, r.top}};
        int phase = 0;
        for (int i = 0; i < 4; ++i)
            s.thinLine(c[i], c[i + 1], phase);
        // In a 1 x 1 rectangle all four lines have zero steps and plot nothing, so this call draws
        // its only pixel.
        if (r.width() == 1 || r.height() == 1) s.plot(r.right - 1, r.bottom - 1, pen.color);
        return;
    }
    // A wide pen is centred on the edge pixels, as the thin one lies on them.
    int w = penWidth(pen);
    // An even width puts its extra pixel to the right and below. For {10, 10, 20, 20} and width 4
    // the outer box is {9, 9, 22, 22}, and the brush gets {13, 13, 18, 18}.
    Rect outer{r.left - (w - 1) / 2, r.top - (w - 1) / 2, r.right + w / 2, r.bottom + w / 2};
    s.fillDevBrush({outer.left + w, outer.top + w, outer.right - w, outer.bottom - w}, s.brush);
    frameDev(s, outer, w, pen.color);
}

} // namespace

int Dc::rectangle(const Rect& r) {
    Rect dev = d_->devRect(r);
    if (dev.empty()) return 1;
    // A wide pen reaches at most half its width outside the rectangle, so growing by the full
    // width covers it.
    int grow = penWidth(d_->pen);
    Rect box{dev.left - grow, dev.top - grow, dev.right + grow, dev.bottom + grow};
    return d_->withRop(box, [&](Impl& s) { rectangleDev(s, s.devRect(r)); });
}

int Dc::roundRect(const Rect& r, int cornerW, int cornerH) {
    Rect dev = d_->devRect(r);
    if (dev.empty()) return 1;
    Point corner = d_->dev(cornerW, cornerH);
    Point zero = d_->dev(0, 0);
    // Subtracting the mapped origin removes any offset and leaves the scaled size. A corner 12
    // device pixels wide gives a radius of 6, and the sign of the size does not matter.
    double rx = std::abs(corner.x - zero.x) / 2.0, ry = std::abs(corner.y - zero.y) / 2.0;
    return d_->withRop(dev, [&](Impl& s) { roundedShape(s, s.devRect(r), rx, ry); });
}

int Dc::ellipse(const Rect& r) {
    Rect dev = d_->devRect(r);
    if (dev.empty()) return 1;
    // The box needs no margin for the pen, because roundedShape keeps the outline within the
    // rectangle.
    return d_->withRop(dev, [&](Impl& s) {
        Rect q = s.devRect(r);
        roundedShape(s, q, q.width() / 2.0, q.height() / 2.0);
    });
}

} // namespace plat

// The device context: construction, coordinates, clipping, state, pixels and block copies.
#include "platform/draw/DcImpl.h"

#include "platform/draw/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Coordinates far outside any surface are pulled in, so that arithmetic cannot overflow and
// a wild line still ends after a bounded number of pixels.
constexpr long long coordLimit = 1 << 20;

// Takes the wide type so that callers can add the area offset before the value is narrowed to int.
int limit(long long v) {
    return int(std::clamp(v, -coordLimit, coordLimit));
}

// The parts of r that lie outside cut, as up to four disjoint rectangles.
void subtract(const Rect& r, const Rect& cut, std::vector<Rect>& out) {
    Rect c = r.intersect(cut);
    if (c.empty()) {
        out.push_back(r);
        return;
    }
    // The strips above and below take the full width and the side pieces only the height between
    // them, so no pixel is in two pieces. Cutting {2, 3, 5, 6} from {0, 0, 10, 10} gives {0, 0,
    // 10, 3}, {0, 6, 10, 10}, {0, 3, 2, 6} and {5, 3, 10, 6}. A cut that covers r adds nothing.
    if (c.top > r.top) out.push_back({r.left, r.top, r.right, c.top});
    if (c.bottom < r.bottom) out.push_back({r.left, c.bottom, r.right, r.bottom});
    if (c.left > r.left) out.push_back({r.left, c.top, c.left, c.bottom});
    if (c.right < r.right) out.push_back({c.right, c.top, r.right, c.bottom});
}

} // namespace

// The flush brings pending cairo drawing into the pixels, which belong to the Surface and not to
// this object; the Surface must therefore still exist here.
Dc::Impl::~Impl() {
    if (cr) cairo_destroy(cr);
    if (native) {
        cairo_surface_flush(native);
        cairo_surface_destroy(native);
    }
}

// Translates, scales, then moves to the area's place on the surface, in 64 bits so that the
// product cannot overflow. With translation 5, scale 2/3 and area.left 100, x = 10 gives 15 * 2 /
// 3 + 100 = 110. The division rounds towards zero.
int Dc::Impl::devX(int x) const {
    long long v = (static_cast<long long>(x) + translate.x) * mult / div;
    return limit(v + area.left);
}

int Dc::Impl::devY(int y) const {
    long long v = (static_cast<long long>(y) + translate.y) * mult / div;
    return limit(v + area.top);
}

// A negative mult mirrors the corners, so they are sorted again before use as left, top, right and
// bottom.
Rect Dc::Impl::devRect(const Rect& r) const {
    Point a = dev(r.left, r.top);
    Point b = dev(r.right, r.bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The box may also hold pixels that excludeClip took out, so it serves for quick rejection while
// drawing still goes through the single rectangles.
Rect Dc::Impl::clipBounds() const {
    Rect b;
    for (const Rect& r : clip)
        b = b.unite(r);
    return b;
}

// Made on first use and sharing the surface's memory, so cairo and direct pixel writes can be
// mixed. That needs a flush of native before each direct write and the dirty mark below before
// cairo draws again.
cairo_t* Dc::Impl::cairo() {
    if (!cr && surface) {
        native = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(surface->data()), CAIRO_FORMAT_ARGB32,
            surface->width(), surface->height(), surface->stride());
        cr = cairo_create(native);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        clipApplied = false;
    }
    if (!clipApplied) {
        // cairo_clip can only narrow the clip in force, so a changed list has to start from a
        // reset.
        cairo_reset_clip(cr);
        for (const Rect& r : clip)
            cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
        // An empty list means that nothing may be drawn; the zero-size rectangle makes cairo clip
        // everything away.
        if (clip.empty()) cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        clipApplied = true;
    }
    if (native) cairo_surface_mark_dirty(native);
    return cr;
}

// Text of one colour is drawn run after run: a source that is already that colour is kept,
// not made again for every run.
void Dc::Impl::setSource(Color c) {
    cairo_t* cx = cairo();
    double r = redOf(c) / 255.0, g = greenOf(c) / 255.0, b = blueOf(c) / 255.0;
    cairo_pattern_t* now = cairo_get_source(cx);
    double nr, ng, nb, na;
    // The query fails for a source that is not a plain colour, such as the image compose sets, and
    // the colour is then set anew.
    if (cairo_pattern_get_rgba(now, &nr, &ng, &nb, &na) == CAIRO_STATUS_SUCCESS && nr == r &&
        ng == g && nb == b && na == 1.0)
        return;
    cairo_set_source_rgb(cx, r, g, b);
}

// Entries are compared by address. cairo() comes before the early return so that a changed clip is
// applied even when the font stays.
void Dc::Impl::setScaledFont(const FontEntry& f) {
    cairo_t* cx = cairo();
    if (fontOnCairo == &f) return;
    cairo_set_scaled_font(cx, f.scaled);
    fontOnCairo = &f;
}

void Dc::Impl::fillDev(const Rect& r, Color c) {
    if (page) {
        setSource(c);
        // Using cr directly works because setSource has just called cairo(), which creates it if
        // needed.
        cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
        cairo_fill(cairo());
        return;
    }
    if (native) cairo_surface_flush(native);
    std::uint32_t px = pixelOf(c);
    for (const Rect& cr0 : clip) {
        Rect part = r.intersect(cr0);
        for (int y = part.top; y < part.bottom; ++y)
            std::fill(surface->row(y) + part.left, surface->row(y) + part.right, px);
    }
}

// The clip rectangles are disjoint, so the search ends at the first one that holds the pixel; a
// pixel in none is dropped.
void Dc::Impl::plot(int x, int y, Color c) {
    for (const Rect& r : clip) {
        if (!r.contains(x, y)) continue;
        if (page)
            fillDev({x, y, x + 1, y + 1}, c);
        else
            surface->row(y)[x] = pixelOf(c);
        return;
    }
}

// The alpha of src is a yes-or-no mask: 0x80 and above paints the pixel at full strength, less
// leaves it out. Nothing is blended.
void Dc::Impl::compose(const Surface& src, Point pos, Rop r) {
    Rect placed = Rect::fromSize(pos.x, pos.y, src.width(), src.height());
    if (page) {
        // A page takes the pixels through cairo, premultiplied: undrawn ones become clear.
        Surface pre(src.width(), src.height());
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                std::uint32_t p = src.row(y)[x];
                pre.row(y)[x] = (p >> 24) >= 0x80 ? (p | 0xFF000000u) : 0u;
            }
        cairo_surface_t* img = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pre.data()), CAIRO_FORMAT_ARGB32, pre.width(),
            pre.height(), pre.stride());
        cairo_t* c = cairo();
        cairo_set_source_surface(c, img, pos.x, pos.y);
        // Keeps the pixels hard-edged when the page is shown at another scale, instead of
        // smoothing them.
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_NEAREST);
        cairo_rectangle(c, placed.left, placed.top, placed.width(), placed.height());
        cairo_fill(c);
        cairo_surface_destroy(img);
        return;
    }
    if (native) cairo_surface_flush(native);
    for (const Rect& cr0 : clip) {
        Rect part = placed.intersect(cr0);
        for (int y = part.top; y < part.bottom; ++y) {
            // Shifted so that the surface's x indexes the source row: with pos.x 100, from[103] is
            // source pixel 3.
            const std::uint32_t* from = src.row(y - pos.y) - pos.x;
            std::uint32_t* to = surface->row(y);
            for (int x = part.left; x < part.right; ++x) {
                std::uint32_t p = from[x];
                if ((p >> 24) < 0x80) continue;
                // Xor leaves out the top byte, so the target pixel keeps its alpha.
                to[x] = r == Rop::Xor ? (to[x] ^ (p & 0xFFFFFFu)) : (p | 0xFF000000u);
            }
        }
    }
}

// Sets up a context on tmp that takes the same logical coordinates, with the top-left of box
// landing on (0, 0). With box.left 100 and area.left 90 the new area starts at -10, and what fell
// on surface column 103 falls on column 3. The clip becomes all of tmp, and rop is not carried
// over.
std::unique_ptr<Dc::Impl> Dc::Impl::scratch(Surface& tmp, const Rect& box) const {
    auto s = std::make_unique<Impl>();
    s->surface = &tmp;
    s->dpi = dpi;
    s->area = area.offset(-box.left, -box.top);
    s->clip = {tmp.bounds()};
    s->translate = translate;
    s->mult = mult;
    s->div = div;
    s->pen = pen;
    s->brush = brush;
    s->text = text;
    s->background = background;
    s->bkMode = bkMode;
    s->fontSpec = fontSpec;
    s->font = font;
    return s;
}

Dc::Dc(Surface& target) : Dc(target, target.bounds(), target.bounds()) {}

Dc::Dc(Surface& target, const Rect& area, const Rect& clip) : d_(std::make_unique<Impl>()) {
    d_->surface = &target;
    d_->area = area.intersect(target.bounds());
    // An area wholly off the surface keeps its corner but has no size; the clip list then stays
    // empty and drawing has no effect.
    if (d_->area.empty()) d_->area = Rect::fromSize(area.left, area.top, 0, 0);
    Rect c = clip.intersect(d_->area);
    if (!c.empty()) d_->clip.push_back(c);
    d_->font = fontFor(d_->fontSpec, d_->dpi);
}

// Takes over a state prepared elsewhere and looks up a font only if that state has none yet.
Dc::Dc(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {
    if (!d_->font) d_->font = fontFor(d_->fontSpec, d_->dpi);
}

Dc::~Dc() = default;
Dc::Dc(Dc&&) noexcept = default;
Dc& Dc::operator=(Dc&&) noexcept = default;

int Dc::width() const {
    return d_->area.width();
}
int Dc::height() const {
    return d_->area.height();
}
int Dc::dpi() const {
    return d_->dpi;
}
bool Dc::isPage() const {
    return d_->page;
}

// Only the area's offset is added, as r is in context pixels: translation and scale do not affect
// it. Clearing clipApplied makes cairo() set the new clip at its next call.
void Dc::intersectClip(const Rect& r) {
    Rect dev = r.offset(d_->area.left, d_->area.top);
    std::vector<Rect> next;
    for (const Rect& c : d_->clip)
        if (Rect part = c.intersect(dev); !part.empty()) next.push_back(part);
    d_->clip = std::move(next);
    d_->clipApplied = false;
}

// Each clip rectangle may split into up to four. They must stay disjoint, because an Xor through
// two overlapping rectangles would flip the shared pixels twice and so undo itself.
void Dc::excludeClip(const Rect& r) {
    Rect dev = r.offset(d_->area.left, d_->area.top);
    std::vector<Rect> next;
    for (const Rect& c : d_->clip)
        subtract(c, dev, next);
    d_->clip = std::move(next);
    d_->clipApplied = false;
}

Rect Dc::clipBox() const {
    Rect b = d_->clipBounds();
    // An empty clip gives a plain empty rectangle rather than one shifted by the area's offset.
    return b.empty() ? Rect{} : b.offset(-d_->area.left, -d_->area.top);
}

void Dc::setTranslation(int dx, int dy) {
    d_->translate = {dx, dy};
}
Point Dc::translation() const {
    return d_->translate;
}

int Dc::setScale(int mult, int div) {
    // devX and devY divide by div. mult is not limited: 0 puts every point on the area's corner,
    // and a negative value mirrors.
    if (div <= 0) return 0;
    d_->mult = mult;
    d_->div = div;
    return 1;
}

void Dc::scale(int& mult, int& div) const {
    mult = d_->mult;
    div = d_->div;
}

Point Dc::toContext(int x, int y) const {
    Point p = d_->dev(x, y);
    return {p.x - d_->area.left, p.y - d_->area.top};
}

void Dc::setPen(const Pen& p) {
    d_->pen = p;
}
const Pen& Dc::pen() const {
    return d_->pen;
}
void Dc::setBrush(const Brush& b) {
    d_->brush = b;
}
const Brush& Dc::brush() const {
    return d_->brush;
}
void Dc::setTextColor(Color c) {
    d_->text = c & 0xFFFFFF;
}
Color Dc::textColor() const {
    return d_->text;
}
void Dc::setBackgroundColor(Color c) {
    d_->background = c & 0xFFFFFF;
}
Color Dc::backgroundColor() const {
    return d_->background;
}
void Dc::setBackgroundMode(BackgroundMode m) {
    d_->bkMode = m;
}
BackgroundMode Dc::backgroundMode() const {
    return d_->bkMode;
}
void Dc::setRop(Rop r) {
    d_->rop = r;
}
Rop Dc::rop() const {
    return d_->rop;
}

int Dc::setPixel(int x, int y, Color c) {
    Point p = d_->dev(x, y);
    if (!d_->page && d_->native) cairo_surface_flush(d_->native);
    if (d_->rop == Rop::Xor && !d_->page) {
        for (const Rect& r : d_->clip)
            if (r.contains(p)) d_->surface->row(p.y)[p.x] ^= (c & 0xFFFFFF);
        return 1;
    }
    d_->plot(p.x, p.y, c & 0xFFFFFF);
    return 1;
}

// The wide return type keeps -1 apart from every 32-bit colour value.
long long Dc::getPixel(int x, int y) const {
    if (d_->page) return -1;
    Point p = d_->dev(x, y);
    for (const Rect& r : d_->clip)
        if (r.contains(p)) return d_->surface->colorAt(p.x, p.y);
    return -1;
}

int Dc::fillRect(const Rect& r, Color c) {
    return fillRect(r, Brush{c, BrushStyle::Solid});
}

int Dc::fillRect(const Rect& r, const Brush& b) {
    Rect dev = d_->devRect(r);
    // The rectangle is converted again through s, which may be a scratch context with a shifted
    // area; dev would then point to the wrong place.
    return d_->withRop(dev, [&](Impl& s) { s.fillDevBrush(s.devRect(r), b); });
}

int Dc::invertRect(const Rect& r) {
    Rect dev = d_->devRect(r);
    if (d_->page) return 0;
    if (d_->native) cairo_surface_flush(d_->native);
    for (const Rect& c : d_->clip) {
        Rect part = dev.intersect(c);
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = d_->surface->row(y);
            for (int x = part.left; x < part.right; ++x)
                row[x] ^= 0xFFFFFFu;
        }
    }
    return 1;
}

namespace {

// Copies or xors the rows of d from the same-sized block of src that starts at from.
void putBlock(Dc::Impl& dst, const Surface& src, Point from, const Rect& d, Rop r) {
    for (const Rect& c : dst.clip) {
        Rect part = d.intersect(c);
        for (int y = part.top; y < part.bottom; ++y) {
            // Steps into the block as far as the clip cut into d: with d.left 10 and part.left 12,
            // reading starts two pixels right of from.x.
            const std::uint32_t* in = src.row(from.y + y - d.top) + from.x + (part.left - d.left);
            std::uint32_t* out = dst.surface->row(y) + part.left;
            if (r == Rop::Copy) {
                // memcpy needs separate memory, which holds because blitCore copies the block out
                // first when source and target are the same surface.
                std::memcpy(out, in, std::size_t(part.width()) * 4);
                continue;
            }
            for (int i = 0; i < part.width(); ++i)
                out[i] ^= (in[i] & 0xFFFFFFu);
        }
    }
}

int blitCore(Dc::Impl& dst, const Rect& want, const Surface& src, const Rect& avail, Point sp,
             Rop r) {
    Rect s = Rect::fromSize(sp.x, sp.y, want.width(), want.height()).intersect(avail);
    if (s.empty()) return 0;
    // Whatever the source lacks on the left or top moves the target by as much: sp.x = -3 with
    // want.left 10 and width 20 leaves 17 pixels, drawn from 13.
    Rect d = Rect::fromSize(want.left + (s.left - sp.x), want.top + (s.top - sp.y), s.width(),
                            s.height());
    // Lying outside the clip counts as done, whereas a block with no source pixels at all was
    // refused above.
    if (d.intersect(dst.clipBounds()).empty()) return 1;
    // A block taken from the very surface it goes to is lifted out first, so overlapping
    // copies read every pixel before it is overwritten.
    bool lift = dst.page || &src == dst.surface;
    Surface block;
    if (lift) {
        block = Surface(s.width(), s.height());
        block.copyRect(src, s, 0, 0);
    }
    if (dst.page) {
        dst.compose(block, {d.left, d.top}, Rop::Copy);
        return 1;
    }
    if (dst.native) cairo_surface_flush(dst.native);
    // A lifted block starts at its own (0, 0); otherwise the pixels are read in place from s.
    putBlock(dst, lift ? block : src, lift ? Point{0, 0} : Point{s.left, s.top}, d, r);
    return 1;
}

} // namespace

int Dc::blit(int x, int y, int w, int h, const Dc& src, int sx, int sy, Rop r) {
    if (w <= 0 || h <= 0 || src.d_->page || !src.d_->surface) return 0;
    // The target's scale changes how many pixels are copied, not their size: at scale 2/1 a w of
    // 10 takes 20 source pixels one to one.
    Rect want = d_->devRect(Rect::fromSize(x, y, w, h));
    Point sp = src.d_->dev(sx, sy);
    if (src.d_->native) cairo_surface_flush(src.d_->native);
    // The source's area, not its clip, limits what can be read.
    return blitCore(*d_, want, *src.d_->surface, src.d_->area, sp, r);
}

int Dc::blit(int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop r) {
    if (w <= 0 || h <= 0) return 0;
    Rect want = d_->devRect(Rect::fromSize(x, y, w, h));
    return blitCore(*d_, want, src, src.bounds(), {sx, sy}, r);
}

int Dc::drawBitmap(int x, int y, const Bitmap& bmp, Color monoColor) {
    if (bmp.width() <= 0 || bmp.height() <= 0) return 0;
    // The drawn pixels become opaque, the others clear, and the result is pasted as a whole.
    Surface paste(bmp.width(), bmp.height());
    for (int j = 0; j < bmp.height(); ++j)
        for (int i = 0; i < bmp.width(); ++i) {
            std::uint32_t p = bmp.depth() == 1 ? pixelOf(monoColor) : bmp.image().row(j)[i];
            paste.row(j)[i] = bmp.drawn(i, j) ? p : 0u;
        }
    // Only the position goes through translation and scale; the bitmap keeps its own pixel size.
    Point at = d_->dev(x, y);
    d_->compose(paste, at, d_->rop);
    return 1;
}

} // namespace plat

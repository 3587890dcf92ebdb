// Level text drawn straight into surface pixels: every glyph's coverage is taken from cairo once
// per font, then runs of text are laid over the pixels with the same arithmetic cairo's
// compositing uses, without the work cairo does around every call.
#include "platform/draw/GlyphPaint.h"

#include "platform/draw/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace plat {

namespace {

// A glyph's coverage, one byte a pixel, placed relative to the glyph's whole-pixel origin.
struct GlyphMask {
    bool usable = false;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::vector<std::pair<int, int>> inkOfRow; // the columns [first, last) with coverage
};

// Keeps the coverage of the drawn glyph where it has any, so that drawing skips the margin. A
// glyph of its own colours, or one whose ink reaches the edge of the margin, is left to cairo.
void keepInk(cairo_surface_t* drawn, GlyphMask& m) {
    const unsigned char* data = cairo_image_surface_get_data(drawn);
    int stride = cairo_image_surface_get_stride(drawn);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(data +
                                                      std::size_t(y) * std::size_t(stride))[x];
    };
    auto at = [&](int x, int y) { return std::uint8_t(pixel(x, y) >> 24); };
    Rect ink;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            if (pixel(x, y) & 0xFFFFFFu) return;
            if (at(x, y)) ink = ink.unite({x, y, x + 1, y + 1});
        }
    if (!ink.empty() &&
        (ink.left == 0 || ink.top == 0 || ink.right == m.width || ink.bottom == m.height))
        return;
    m.usable = true;
    m.left += ink.left;
    m.top += ink.top;
    m.width = ink.width();
    m.height = ink.height();
    m.alpha.resize(std::size_t(m.width) * std::size_t(m.height));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.alpha[std::size_t(y) * std::size_t(m.width) + x] = at(ink.left + x, ink.top + y);
    m.inkOfRow.assign(std::size_t(m.height), {0, 0});
    for (int y = 0; y < m.height; ++y) {
        const std::uint8_t* row = m.alpha.data() + std::size_t(y) * std::size_t(m.width);
        int first = 0, last = m.width;
        while (first < last && !row[first])
            ++first;
        while (last > first && !row[last - 1])
            --last;
        m.inkOfRow[std::size_t(y)] = {first, last};
    }
}

// The coverage cairo gives the glyph: the glyph drawn in opaque black over nothing leaves in
// its alpha exactly the mask cairo lays a colour through.
void makeMask(const FontEntry& f, unsigned long index, GlyphMask& m) {
    cairo_glyph_t g{index, 0, 0};
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(f.scaled, &g, 1, &ext);
    if (cairo_scaled_font_status(f.scaled) != CAIRO_STATUS_SUCCESS) return;
    // A margin beyond the measured ink, which hinting may move by a pixel.
    constexpr int pad = 3;
    m.left = int(std::floor(ext.x_bearing)) - pad;
    m.top = int(std::floor(ext.y_bearing)) - pad;
    m.width = int(std::ceil(ext.x_bearing + ext.width)) + pad - m.left;
    m.height = int(std::ceil(ext.y_bearing + ext.height)) + pad - m.top;
    if (m.width <= 0 || m.height <= 0 || m.width > 4096 || m.height > 4096) return;
    cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m.width, m.height);
    cairo_t* c = cairo_create(drawn);
    cairo_set_scaled_font(c, f.scaled);
    cairo_set_source_rgb(c, 0, 0, 0);
    g.x = -m.left;
    g.y = -m.top;
    cairo_show_glyphs(c, &g, 1);
    cairo_destroy(c);
    cairo_surface_flush(drawn);
    if (cairo_surface_status(drawn) == CAIRO_STATUS_SUCCESS) keepInk(drawn, m);
    cairo_surface_destroy(drawn);
}

// Glyph indices of a face are small numbers, so each font keeps its masks in a table by index;
// a mask stays where it is while the table grows, since a run holds on to its glyphs' masks.
const GlyphMask& maskFor(const FontEntry& f, unsigned long index) {
    using Masks = std::vector<std::unique_ptr<GlyphMask>>;
    static std::unordered_map<const FontEntry*, Masks> fonts;
    static const FontEntry* lastFont = nullptr;
    static Masks* lastMasks = nullptr;
    if (lastFont != &f) {
        lastFont = &f;
        lastMasks = &fonts[&f];
    }
    static GlyphMask none;
    if (index > 0xFFFF) return none;
    if (lastMasks->size() <= index) lastMasks->resize(index + 1);
    std::unique_ptr<GlyphMask>& m = (*lastMasks)[index];
    if (!m) {
        m = std::make_unique<GlyphMask>();
        makeMask(f, index, *m);
    }
    return *m;
}

// Each channel of x times a / 255, rounded as the compositor rounds it.
inline std::uint32_t mulChannels(std::uint32_t x, std::uint32_t a) {
    std::uint32_t rb = (x & 0xFF00FFu) * a + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((x >> 8) & 0xFF00FFu) * a + 0x800080u;
    ag = ((ag + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

// Each channel of x plus y, held at 255.
inline std::uint32_t addChannels(std::uint32_t x, std::uint32_t y) {
    std::uint32_t rb = (x & 0xFF00FFu) + (y & 0xFF00FFu);
    rb |= 0x1000100u - ((rb >> 8) & 0xFF00FFu);
    std::uint32_t ag = ((x >> 8) & 0xFF00FFu) + ((y >> 8) & 0xFF00FFu);
    ag |= 0x1000100u - ((ag >> 8) & 0xFF00FFu);
    return (rb & 0xFF00FFu) | ((ag & 0xFF00FFu) << 8);
}

// The opaque colour src through coverage m over the pixel d.
inline std::uint32_t over(std::uint32_t src, std::uint32_t m, std::uint32_t d) {
    if (m == 0xFF) return src;
    std::uint32_t s = mulChannels(src, m);
    return addChannels(mulChannels(d, ~s >> 24), s);
}

// Text is laid over the ground its run has just been filled with, so what a coverage gives
// there is worked out once for each colour, ground and coverage value and then looked up.
class Blends {
public:
    std::uint32_t over(std::uint32_t src, std::uint32_t a, std::uint32_t d) {
        if (a == 0xFF) return src;
        if (src != srcNow || d != groundNow) {
            if (!select(src, d)) return plat::over(src, a, d);
        }
        std::uint32_t& v = (*table)[a];
        if (v == 0) v = plat::over(src, a, d); // never 0: a glyph's pixel keeps some alpha
        return v;
    }

private:
    struct Table {
        std::uint32_t src = 0, ground = 0;
        bool used = false;
        std::array<std::uint32_t, 256> value{};
    };
    // The table of src on d, made when there is room; false when a run lies on a ground of
    // many colours, which is worked out pixel by pixel.
    bool select(std::uint32_t src, std::uint32_t d) {
        for (Table& t : tables)
            if (t.used && t.src == src && t.ground == d) return use(t);
        if (fresh >= tables.size()) {
            if (++misses < 64) return false;
            misses = 0;
            fresh = 0; // the grounds changed: start over
            for (Table& t : tables)
                t.used = false;
        }
        Table& t = tables[fresh++];
        t = Table{src, d, true, {}};
        return use(t);
    }
    bool use(Table& t) {
        srcNow = t.src;
        groundNow = t.ground;
        table = &t.value;
        return true;
    }
    std::array<Table, 16> tables;
    std::size_t fresh = 0;
    int misses = 0;
    std::uint32_t srcNow = 0, groundNow = 0;
    std::array<std::uint32_t, 256>* table = nullptr;
};

Blends& blends() {
    static Blends b;
    return b;
}

struct Placed {
    const GlyphMask* mask;
    int x, y;
};

// Glyphs placed[first, last) and the box of their ink.
struct Span {
    std::size_t first, last;
    Rect box;
};

// One glyph laid over the pixels: what the coverage of glyphs that do not touch comes to.
void layOne(Surface& s, const std::vector<Rect>& clip, const Placed& p, std::uint32_t src) {
    Blends& mix = blends();
    Rect glyph = Rect::fromSize(p.x, p.y, p.mask->width, p.mask->height);
    for (const Rect& cr : clip) {
        Rect part = cr.intersect(glyph).intersect(s.bounds());
        for (int y = part.top; y < part.bottom; ++y) {
            const std::uint8_t* m =
                p.mask->alpha.data() + std::size_t(y - p.y) * std::size_t(p.mask->width);
            auto [first, last] = p.mask->inkOfRow[std::size_t(y - p.y)];
            std::uint32_t* px = s.row(y);
            for (int x = std::max(part.left, p.x + first); x < std::min(part.right, p.x + last);
                 ++x)
                if (std::uint32_t a = m[x - p.x]) px[x] = mix.over(src, a, px[x]);
        }
    }
}

// Glyphs whose ink may touch: their coverage is added up, held at full, and the colour laid
// through the sum, as cairo draws glyphs that overlap.
void layTogether(Surface& s, const std::vector<Rect>& clip, const Rect& bounds,
                 const std::vector<Placed>& placed, const Span& sp, std::uint32_t src) {
    static std::vector<std::uint8_t> cover;
    Blends& mix = blends();
    Rect box = sp.box.intersect(bounds);
    int w = box.width(), h = box.height();
    cover.assign(std::size_t(w) * std::size_t(h), 0);
    for (std::size_t i = sp.first; i < sp.last; ++i) {
        const Placed& p = placed[i];
        Rect r = Rect::fromSize(p.x, p.y, p.mask->width, p.mask->height).intersect(box);
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint8_t* from =
                p.mask->alpha.data() + std::size_t(y - p.y) * std::size_t(p.mask->width);
            std::uint8_t* to = cover.data() + std::size_t(y - box.top) * std::size_t(w);
            for (int x = r.left; x < r.right; ++x) {
                int sum = to[x - box.left] + from[x - p.x];
                to[x - box.left] = std::uint8_t(std::min(255, sum));
            }
        }
    }
    for (const Rect& cr : clip) {
        Rect part = cr.intersect(box);
        for (int y = part.top; y < part.bottom; ++y) {
            const std::uint8_t* m = cover.data() + std::size_t(y - box.top) * std::size_t(w);
            std::uint32_t* px = s.row(y);
            for (int x = part.left; x < part.right; ++x)
                if (std::uint32_t a = m[x - box.left]) px[x] = mix.over(src, a, px[x]);
        }
    }
}

// The glyphs' masks and places, in spans of glyphs whose ink boxes follow one another without
// a gap in x; spans never share a column, so each is drawn on its own. A glyph that reaches
// back before the current span puts all of them into one. False when a glyph stands between
// pixels or has no mask.
bool placeGlyphs(const FontEntry& f, const cairo_glyph_t* glyphs, int count,
                 std::vector<Placed>& placed, std::vector<Span>& spans) {
    bool whole = false;
    int closedRight = 0;
    for (int i = 0; i < count; ++i) {
        const cairo_glyph_t& g = glyphs[i];
        if (g.x != std::floor(g.x) || g.y != std::floor(g.y) || std::fabs(g.x) > 1e6 ||
            std::fabs(g.y) > 1e6)
            return false;
        const GlyphMask& m = maskFor(f, g.index);
        if (!m.usable) return false;
        Placed p{&m, int(g.x) + m.left, int(g.y) + m.top};
        Rect r = Rect::fromSize(p.x, p.y, m.width, m.height);
        if (r.empty()) continue;
        if (!spans.empty() && r.left < spans.back().box.right) {
            whole = whole || r.left < closedRight;
            spans.back().box = spans.back().box.unite(r);
            spans.back().last = placed.size() + 1;
        } else {
            if (!spans.empty()) closedRight = std::max(closedRight, spans.back().box.right);
            whole = whole || (!spans.empty() && r.left < closedRight);
            spans.push_back({placed.size(), placed.size() + 1, r});
        }
        placed.push_back(p);
    }
    if (whole && spans.size() > 1) {
        Span all{0, placed.size(), spans.front().box};
        for (const Span& sp : spans)
            all.box = all.box.unite(sp.box);
        spans.assign(1, all);
    }
    return true;
}

} // namespace

bool paintGlyphs(Surface& s, const std::vector<Rect>& clip, const FontEntry& f,
                 const cairo_glyph_t* glyphs, int count, Color c) {
    static std::vector<Placed> placed;
    static std::vector<Span> spans;
    placed.clear();
    spans.clear();
    if (!placeGlyphs(f, glyphs, count, placed, spans)) return false;
    Rect bounds;
    for (const Rect& r : clip)
        bounds = bounds.unite(r);
    bounds = bounds.intersect(s.bounds());
    for (const Span& sp : spans) {
        if (sp.box.intersect(bounds).empty()) continue;
        if (sp.last - sp.first == 1)
            layOne(s, clip, placed[sp.first], pixelOf(c));
        else
            layTogether(s, clip, bounds, placed, sp, pixelOf(c));
    }
    return true;
}

} // namespace plat

// The device context's text: font selection, metrics, extents and drawing, level or turned.
#include "platform/draw/DcImpl.h"
#include "platform/draw/GlyphPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

namespace {

// Glyphs laid out from (x, baseline) with the whole-pixel advances of the font.
const std::vector<cairo_glyph_t>& layout(const FontEntry& f, std::string_view text, double x,
                                         double baseline) {
    static std::vector<cairo_glyph_t> glyphs;
    glyphs.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        glyphs[i] = {f.glyph[c], x, baseline};
        x += f.advance[c];
    }
    return glyphs;
}

void showLevel(Dc::Impl& s, Point p, std::string_view text) {
    const FontEntry& f = *s.font;
    int w = f.width(text);
    const FontMetrics& m = f.metrics;
    if (s.bkMode == BackgroundMode::Opaque)
        s.fillDev({p.x, p.y, p.x + w, p.y + m.height}, s.background);
    s.showGlyphs(layout(f, text, p.x, p.y + m.ascent));
    if (s.fontSpec.underline) {
        int y = p.y + m.ascent + f.underlineOffset;
        s.fillDev({p.x, y, p.x + w, y + f.underlineThickness}, s.text);
    }
}

void showTurned(Dc::Impl& s, Point p, std::string_view text, double radians) {
    const FontEntry& f = *s.font;
    int w = f.width(text);
    const FontMetrics& m = f.metrics;
    cairo_t* c = s.cairo();
    cairo_save(c);
    cairo_translate(c, p.x, p.y);
    cairo_rotate(c, -radians);
    if (s.bkMode == BackgroundMode::Opaque) {
        cairo_rectangle(c, 0, 0, w, m.height);
        s.setSource(s.background);
        cairo_fill(c);
    }
    cairo_set_font_face(c, f.face);
    cairo_set_font_size(c, f.pixelSize);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(c, opts);
    cairo_font_options_destroy(opts);
    s.setSource(s.text);
    const auto& g = layout(f, text, 0, m.ascent);
    cairo_show_glyphs(c, g.data(), int(g.size()));
    if (s.fontSpec.underline) {
        cairo_rectangle(c, 0, m.ascent + f.underlineOffset, w, f.underlineThickness);
        cairo_fill(c);
    }
    cairo_restore(c);
}

// The device box that a turned text of w x h at p can touch.
Rect turnedBox(Point p, int w, int h, double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    double xs[4] = {0, w * cs, w * cs + h * sn, h * sn};
    double ys[4] = {0, -w * sn, -w * sn + h * cs, h * cs};
    auto [x0, x1] = std::minmax_element(xs, xs + 4);
    auto [y0, y1] = std::minmax_element(ys, ys + 4);
    return {p.x + int(std::floor(*x0)) - 2, p.y + int(std::floor(*y0)) - 2,
            p.x + int(std::ceil(*x1)) + 2, p.y + int(std::ceil(*y1)) + 2};
}

} // namespace

namespace {
bool directGlyphs = true;
}

void setDirectGlyphs(bool on) {
    directGlyphs = on;
}

// Glyphs at whole pixels on a surface are drawn straight into its pixels; the rest, and every
// page, through cairo.
void Dc::Impl::showGlyphs(const std::vector<cairo_glyph_t>& glyphs) {
    if (glyphs.empty()) return;
    if (directGlyphs && !page && surface) {
        if (native) cairo_surface_flush(native);
        if (paintGlyphs(*surface, clip, *font, glyphs.data(), int(glyphs.size()), text)) return;
    }
    cairo_t* c = cairo();
    setScaledFont(*font);
    setSource(text);
    cairo_show_glyphs(c, glyphs.data(), int(glyphs.size()));
}

int Dc::setFont(const FontSpec& f) {
    d_->fontSpec = f;
    d_->font = fontFor(f, d_->dpi);
    return d_->font->exact ? 1 : 0;
}

const FontSpec& Dc::font() const {
    return d_->fontSpec;
}

const FontMetrics& Dc::fontMetrics() const {
    return d_->font->metrics;
}

Size Dc::textExtent(std::string_view text) const {
    return {d_->font->width(text), d_->font->metrics.height};
}

int Dc::textOut(int x, int y, std::string_view text) {
    if (text.empty()) return 1;
    Point p = d_->dev(x, y);
    const FontEntry& f = *d_->font;
    double angle = std::fmod(d_->fontSpec.angle, 360.0);
    if (!std::isfinite(angle)) angle = 0;
    int w = f.width(text), h = f.metrics.height;
    if (angle == 0) {
        Rect box{p.x, p.y, p.x + w, p.y + h};
        // Glyphs may reach a little outside their advance (italics, accents).
        Rect slack{box.left - h, box.top - 2, box.right + h, box.bottom + 2};
        return d_->withRop(slack, [&](Impl& s) { showLevel(s, s.dev(x, y), text); });
    }
    double radians = angle * M_PI / 180.0;
    return d_->withRop(turnedBox(p, w, h, radians),
                       [&](Impl& s) { showTurned(s, s.dev(x, y), text, radians); });
}

// The glyphs of one cell's character from x on; a glyph the face lacks becomes the replacement
// character's.
static void appendCellGlyphs(const FontEntry& f, const std::string& utf8, double x, double baseline,
                             std::vector<cairo_glyph_t>& out) {
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(f.scaled, x, baseline, utf8.data(), int(utf8.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS)
        return;
    for (int i = 0; i < count; ++i) {
        if (glyphs[i].index == 0) glyphs[i].index = replacementGlyph(f);
        // A fixed-pitch face gives its combining marks a cell's advance and draws them in the
        // middle of it, so a mark goes over its letter, not after it.
        cairo_text_extents_t ext;
        if (i > 0) cairo_scaled_font_glyph_extents(f.scaled, &glyphs[i], 1, &ext);
        if (i > 0 && ext.x_advance > 0) glyphs[i].x = x;
        out.push_back(glyphs[i]);
    }
    cairo_glyph_free(glyphs);
}

int Dc::cellTextOut(int x, int y, std::span<const std::string> cells, int cellWidth) {
    if (cells.empty()) return 1;
    Point p = d_->dev(x, y);
    const FontEntry& f = *d_->font;
    int w = int(cells.size()) * cellWidth, h = f.metrics.height;
    Rect box{p.x, p.y, p.x + w, p.y + h};
    Rect slack{box.left - h, box.top - 2, box.right + h, box.bottom + 2};
    return d_->withRop(slack, [&](Impl& s) {
        if (s.bkMode == BackgroundMode::Opaque) s.fillDev(box, s.background);
        std::vector<cairo_glyph_t> glyphs;
        for (size_t k = 0; k < cells.size(); ++k)
            if (!cells[k].empty())
                appendCellGlyphs(f, cells[k], p.x + double(k) * cellWidth, p.y + f.metrics.ascent,
                                 glyphs);
        s.showGlyphs(glyphs);
        if (s.fontSpec.underline) {
            int uy = p.y + f.metrics.ascent + f.underlineOffset;
            s.fillDev({p.x, uy, p.x + w, uy + f.underlineThickness}, s.text);
        }
    });
}

} // namespace plat

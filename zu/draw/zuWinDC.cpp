// zuWinDC: every drawing operation on the drawing layer's Dc, bracketed by acquiring drawing.
#include "zu/draw/zuDC.h"

#include <algorithm>

// Draws text and fills through a platform handle that is opened by the outermost acquire and kept
// until its matching release, so nested operations share it. The context's state is pushed to the
// handle on opening, and again when scale, font, pen or brush changes while it is open. Text
// methods turn y, the bottom of the text, into a top, and put the context's colours back
// afterwards. Measuring uses a scratch surface instead and converts pixels to logical units.
zuWinDC::zuWinDC() = default;

zuWinDC::~zuWinDC() = default;

// The depth rises even when OpenHandle gives null, so a failed acquire needs its release too, and
// nested calls do not try to open again.
void zuWinDC::AcquireDrawing() {
    if (depth++ > 0) return;
    dc = OpenHandle();
    if (dc) ApplyState();
}

// A release without an acquire is ignored, so depth cannot go below zero.
void zuWinDC::ReleaseDrawing() {
    if (depth == 0) return;
    if (--depth > 0) return;
    CloseHandle();
    dc = nullptr;
}

// On a printer the size is multiplied by MapScale's ratio: size 10 at 6/1 becomes 60. The minimum
// of 1 keeps a strong reduction from giving size 0.
plat::FontSpec zuWinDC::FontSpecNow() {
    plat::FontSpec spec = font.Spec(printer != 0, Dpi());
    int mult = 1, div = 1;
    MapScale(mult, div);
    if (printer != 0 && div > 0)
        spec.size = std::max(int(static_cast<long long>(spec.size) * mult / div), 1);
    return spec;
}

// Callers must have checked dc. The opaque background and Copy mode set here are the baseline that
// temporary changes return to.
void zuWinDC::ApplyState() {
    int mult = scaleMult, div = scaleDiv;
    MapScale(mult, div);
    dc->setTranslation(transX, transY);
    dc->setScale(mult, div);
    dc->setPen(pen.SysPen());
    dc->setBrush(brush.SysBrush());
    dc->setFont(FontSpecNow());
    dc->setTextColor(TextColor());
    dc->setBackgroundColor(background.Plat());
    dc->setBackgroundMode(plat::BackgroundMode::Opaque);
    dc->setRop(plat::Rop::Copy);
}

plat::Color zuWinDC::TextColor() const {
    return font.HasColor() ? font.GetColor().Plat() : pen.GetColor().Plat();
}

// The base class goes first because ApplyState reads the context's fields. With no handle open,
// the next outermost acquire applies the change. The other setters work the same way.
void zuWinDC::SetScale(int mult, int div) {
    zuDC::SetScale(mult, div);
    if (dc) ApplyState();
}

void zuWinDC::SetFont(const zuFont& f) {
    zuDC::SetFont(f);
    if (dc) ApplyState();
}

void zuWinDC::SetPen(const zuPen& p) {
    zuDC::SetPen(p);
    if (dc) ApplyState();
}

void zuWinDC::SetBrush(const zuBrush& b) {
    zuDC::SetBrush(b);
    if (dc) ApplyState();
}

// A measure in device pixels as logical units: a printer page in page units has its own
// mapping onto the pixels, which measuring must undo.
int zuWinDC::ToLogical(int pixels) {
    int mult = 1, div = 1;
    MapScale(mult, div);
    if (mult == div || mult < 1) return pixels;
    // Adding half the divisor rounds to the nearest unit: 100 pixels at 6/1 give (100 + 3) / 6 =
    // 17.
    return static_cast<int>((static_cast<long long>(pixels) * div + mult / 2) / mult);
}

// Fonts are measured on a scratch surface, so measuring never needs the window's drawing.
int zuWinDC::TextHeight(int& ascent, int& descent) {
    // Every line of text asks for its top, so the metrics of the last font measured are kept.
    plat::FontSpec spec = FontSpecNow();
    if (!measured || !(spec == measuredSpec)) {
        static plat::Surface scratch(1, 1);
        plat::Dc measure(scratch);
        measure.setFont(spec);
        measuredMetrics = measure.fontMetrics();
        measuredSpec = spec;
        measured = true;
    }
    const plat::FontMetrics& m = measuredMetrics;
    // Without a usable ascent the height is a fixed 8; TextTopOn uses the same 8, so both agree on
    // the top.
    if (m.ascent <= 0) {
        ascent = 5, descent = 3;
        return 8;
    }
    ascent = ToLogical(m.ascent);
    descent = ToLogical(std::max(m.descent, 0));
    return ascent + descent;
}

int zuWinDC::TextWidth(const char* text) {
    if (!text) return 0;
    static plat::Surface scratch(1, 1);
    plat::Dc measure(scratch);
    measure.setFont(FontSpecNow());
    return ToLogical(measure.textExtent(text).width);
}

int zuWinDC::TextTop(int y) {
    if (printer != 0) return y - font.GetSize();
    int ascent = 0, descent = 0;
    return y - TextHeight(ascent, descent);
}

// A text is drawn run after run, so its top comes from the handle's font, which ApplyState
// made the context's own, rather than from the font's description built again for every run.
int zuWinDC::TextTopOn(const plat::Dc& d, int y) {
    if (printer != 0) return TextTop(y);
    const plat::FontMetrics& m = d.fontMetrics();
    if (m.ascent <= 0) return y - 8;
    return y - (ToLogical(m.ascent) + ToLogical(std::max(m.descent, 0)));
}

// Cell sizes are compared with raw pixel metrics, so printers, scaling, translation and
// transparent pens are ruled out first.
bool zuWinDC::RunsCoverCells(int cellWidth, int cellHeight) {
    int mult = scaleMult, div = scaleDiv;
    MapScale(mult, div);
    if (printer != 0 || mult != div || transX != 0 || transY != 0 || pen.Transparent())
        return false;
    int ascent = 0, descent = 0;
    int height = TextHeight(ascent, descent);
    // TextHeight must run before this, as it refreshes measuredMetrics for the current font.
    const plat::FontMetrics& m = measuredMetrics;
    return m.uniformWidth && m.averageWidth == cellWidth && height == cellHeight &&
           m.height == cellHeight;
}

void zuWinDC::Fill(int x, int y, int w, int h, zuRGB color) {
    zuDrawingScope d(*this);
    if (d) d->fillRect(plat::Rect::fromSize(x, y, w, h), color.Plat());
}

void zuWinDC::DrawTextIn(int x, int y, const char* text, plat::Color fg, plat::Color bg,
                         bool transparent) {
    if (!text) return;
    zuDrawingScope d(*this);
    if (!d) return;
    d->setTextColor(fg);
    d->setBackgroundColor(bg);
    d->setBackgroundMode(transparent ? plat::BackgroundMode::Transparent
                                     : plat::BackgroundMode::Opaque);
    d->textOut(x, TextTopOn(*d.get(), y), text);
    // The context's own colours come back for whatever is drawn next.
    d->setTextColor(TextColor());
    d->setBackgroundColor(background.Plat());
    d->setBackgroundMode(plat::BackgroundMode::Opaque);
}

void zuWinDC::DrawText(int x, int y, const char* text) {
    DrawTextIn(x, y, text, TextColor(), background.Plat(), false);
}

// The first matching test wins: 0x03 gives the system highlight and no swap, 0x14 gives black on
// the attribute's colour. Bits from 0xF0 alone change just the text colour.
void zuWinDC::AttrColors(int attr, plat::Color& fg, plat::Color& bg) const {
    fg = TextColor();
    bg = background.Plat();
    plat::Color high = zuAttrColor(attr).Plat();
    if (attr & 0x02) {
        fg = plat::sysColor(plat::SysColor::HighlightText);
        bg = plat::sysColor(plat::SysColor::Highlight);
    } else if (attr & 0x01) {
        std::swap(fg, bg);
    } else if (attr & 0x04) {
        fg = 0x000000, bg = high;
    } else if (attr & 0x08) {
        fg = 0xFFFFFF, bg = high;
    } else if (attr & 0xF0) {
        fg = high;
    }
}

void zuWinDC::DrawAttrText(int x, int y, const char* text, int attr) {
    plat::Color fg, bg;
    AttrColors(attr, fg, bg);
    DrawTextIn(x, y, text, fg, bg, pen.Transparent());
}

void zuWinDC::DrawCellText(int x, int y, const std::vector<std::string>& cells, int cellWidth,
                           int attr) {
    zuDrawingScope d(*this);
    if (!d) return;
    plat::Color fg, bg;
    AttrColors(attr, fg, bg);
    d->setTextColor(fg);
    d->setBackgroundColor(bg);
    // Unlike in DrawAttrText, cells with attr 0 paint their background even when the pen is
    // transparent.
    d->setBackgroundMode(pen.Transparent() && attr != 0 ? plat::BackgroundMode::Transparent
                                                        : plat::BackgroundMode::Opaque);
    d->cellTextOut(x, TextTopOn(*d.get(), y), cells, cellWidth);
    d->setTextColor(TextColor());
    d->setBackgroundColor(background.Plat());
    d->setBackgroundMode(plat::BackgroundMode::Opaque);
}

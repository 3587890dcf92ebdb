// Flat-3D edges, focus rectangles and titles with mnemonics, as every control draws them.
#include "platform/controls/ControlBase.h"

namespace plat::controls {

namespace {

// Short name for the system-colour lookup, which keeps the edge calls below readable.
Color sys(SysColor c) {
    return sysColor(c);
}

// Two lines on the top-left and two on the bottom-right, outer then inner.
void edgeLines(Dc& dc, const Rect& r, Color outerTL, Color outerBR, Color innerTL, Color innerBR) {
    // Each top-left line stops one pixel short, so the top-right and bottom-left corners belong to
    // the bottom-right colour. With r = {0, 0, 10, 10} the outer top line covers x 0 to 8, while
    // the bottom line covers x 0 to 9.
    hline(dc, r.left, r.right - 1, r.top, outerTL);
    vline(dc, r.left, r.top, r.bottom - 1, outerTL);
    hline(dc, r.left, r.right, r.bottom - 1, outerBR);
    vline(dc, r.right - 1, r.top, r.bottom, outerBR);
    // The inner ring follows the same corner rule one pixel further in: its top line covers x 1 to
    // 7 and its bottom line x 1 to 8 in that example.
    hline(dc, r.left + 1, r.right - 2, r.top + 1, innerTL);
    vline(dc, r.left + 1, r.top + 1, r.bottom - 2, innerTL);
    hline(dc, r.left + 1, r.right - 1, r.bottom - 2, innerBR);
    vline(dc, r.right - 2, r.top + 1, r.bottom - 1, innerBR);
}

} // namespace

void hline(Dc& dc, int x1, int x2, int y, Color c) {
    // x2 is exclusive. An empty or reversed span draws nothing, which lets callers inset small
    // rectangles without checking them first.
    if (x2 > x1) dc.fillRect({x1, y, x2, y + 1}, c);
}

void vline(Dc& dc, int x, int y1, int y2, Color c) {
    if (y2 > y1) dc.fillRect({x, y1, x + 1, y2}, c);
}

void frameRect(Dc& dc, const Rect& r, Color c) {
    hline(dc, r.left, r.right, r.top, c);
    hline(dc, r.left, r.right, r.bottom - 1, c);
    vline(dc, r.left, r.top, r.bottom, c);
    vline(dc, r.right - 1, r.top, r.bottom, c);
}

void drawEdge(Dc& dc, const Rect& r, Edge e) {
    // Two lines per direction need at least two pixels, so anything thinner gets no edge at all.
    if (r.width() < 2 || r.height() < 2) return;
    switch (e) {
    case Edge::Raised:
        edgeLines(dc, r, sys(SysColor::ButtonLight), sys(SysColor::ButtonDarkShadow),
                  sys(SysColor::ButtonHighlight), sys(SysColor::ButtonShadow));
        break;
    case Edge::Sunken:
        edgeLines(dc, r, sys(SysColor::ButtonShadow), sys(SysColor::ButtonHighlight),
                  sys(SysColor::ButtonDarkShadow), sys(SysColor::ButtonLight));
        break;
    case Edge::Pushed:
        frameRect(dc, r, sys(SysColor::ButtonDarkShadow));
        // In a 2 by 2 rectangle this inset frame is empty and the line helpers skip it.
        frameRect(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                  sys(SysColor::ButtonShadow));
        break;
    case Edge::Etched:
        // The two frames are the same size, one shifted a pixel down and right. In a 10 by 10
        // rectangle the shadow covers 0 to 8 and the highlight 1 to 9.
        frameRect(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, sys(SysColor::ButtonShadow));
        frameRect(dc, {r.left + 1, r.top + 1, r.right, r.bottom}, sys(SysColor::ButtonHighlight));
        // The shadow frame's right and bottom lines lie over the highlight frame.
        vline(dc, r.right - 2, r.top, r.bottom - 1, sys(SysColor::ButtonShadow));
        // Together with the line before, this restores the two pixels where the highlight frame
        // crossed the shadow frame, (8, 1) and (1, 8) in a 10 by 10 rectangle.
        hline(dc, r.left, r.right - 1, r.bottom - 2, sys(SysColor::ButtonShadow));
        break;
    case Edge::SunkenSimple:
        hline(dc, r.left, r.right - 1, r.top, sys(SysColor::ButtonShadow));
        vline(dc, r.left, r.top, r.bottom - 1, sys(SysColor::ButtonShadow));
        hline(dc, r.left, r.right, r.bottom - 1, sys(SysColor::ButtonHighlight));
        vline(dc, r.right - 1, r.top, r.bottom, sys(SysColor::ButtonHighlight));
        break;
    }
}

// Sets pixels in a fixed colour instead of inverting them, so a second call does not erase the
// rectangle; the area under it has to be repainted.
void drawFocusRect(Dc& dc, const Rect& r) {
    Color c = sys(SysColor::WindowText);
    for (int x = r.left; x < r.right; ++x) {
        if ((x - r.left) % 2 == 0) dc.setPixel(x, r.top, c);
        // Adding the height keeps the dots in step around the corner: a pixel is set when its x
        // and y offsets add up to an even number. At 5 wide and 4 high the top row has dots at 0,
        // 2 and 4, the bottom row at 1 and 3.
        if ((x - r.left + r.height() - 1) % 2 == 0) dc.setPixel(x, r.bottom - 1, c);
    }
    // The corners were settled by the two rows, so the columns leave them out.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        if ((y - r.top) % 2 == 0) dc.setPixel(r.left, y, c);
        if ((y - r.top + r.width() - 1) % 2 == 0) dc.setPixel(r.right - 1, y, c);
    }
}

void drawTitle(Dc& dc, int x, int y, std::string_view title, Color c, bool noPrefix) {
    int mark = -1;
    std::string text = noPrefix ? std::string(title) : shownTitle(title, &mark);
    // Transparent text keeps what lies beneath, which the embossed look needs because its second
    // copy overlaps the first. The mode and text colour stay set in dc afterwards.
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(c);
    dc.textOut(x, y, text);
    if (mark < 0) return;
    // The width of the text before the mnemonic gives the start of the underline: "Save &As" is
    // shown as "Save As" with mark 5, so "Save " is measured.
    int ux = x + dc.textExtent(text.substr(0, size_t(mark))).width;
    int uw = dc.textExtent(text.substr(size_t(mark), 1)).width;
    hline(dc, ux, ux + uw, y + dc.fontMetrics().ascent + 1, c);
}

void drawTitleState(Dc& dc, int x, int y, std::string_view title, Color c, bool disabled,
                    bool noPrefix) {
    if (!disabled) return drawTitle(dc, x, y, title, c, noPrefix);
    // The highlight copy goes first so that the grey text lies on top of it; c is not used for a
    // disabled title.
    drawTitle(dc, x + 1, y + 1, title, sys(SysColor::ButtonHighlight), noPrefix);
    drawTitle(dc, x, y, title, sys(SysColor::GrayText), noPrefix);
}

Size titleExtent(Dc& dc, std::string_view title, bool noPrefix) {
    std::string text = noPrefix ? std::string(title) : shownTitle(title);
    Size s = dc.textExtent(text);
    // An empty title still gets the height of one line of the font.
    s.height = std::max(s.height, dc.fontMetrics().height);
    return s;
}

} // namespace plat::controls

// Drawing menu bars and pull-downs in the classic flat-3D look, and the menu font.
#include "platform/menu/MenuPaint.h"

#include "platform/draw/Surface.h"

namespace plat {

namespace {

// Draws bars and pull-downs from rectangles laid out beforehand, with system colours and the menu
// font. The two menu painters set the font and fill the background first, then go through the
// items, whose labels and key texts both end in drawText. Measuring for layouts goes through
// menuFontSize, which keeps one context in the same font, so measured and drawn widths agree.
// Nothing here decides which item is lit; the caller passes it in.
Color sys(SysColor c) {
    return sysColor(c);
}

// x2 is exclusive, as y2 is in vline, so a rectangle's right and bottom can be passed as they are.
void hline(Dc& dc, int x1, int x2, int y, Color c) {
    dc.fillRect({x1, y, x2, y + 1}, c);
}
void vline(Dc& dc, int x, int y1, int y2, Color c) {
    dc.fillRect({x, y1, x + 1, y2}, c);
}

// The label with its mnemonic underlined; greyed text is embossed as a white copy below right.
void drawLabel(Dc& dc, const MenuItem& item, int x, int y, Color color) {
    std::string label = item.label();
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(color);
    dc.textOut(x, y, label);
    char mn = item.mnemonic();
    if (!mn) return;
    // The underlined character is the one after the first single "&" of the text.
    size_t at = 0, end = std::min(item.text.find('\t'), item.text.size());
    // i walks the raw text and at the shown label, where "&&" counts as one character. For
    // "A&&B&C" the loop stops at i = 4 with at = 3, the place of C in "A&BC". A tab ends the
    // search, as the key text follows it.
    for (size_t i = 0; i + 1 < end; ++i, ++at) {
        if (item.text[i] != '&') continue;
        if (item.text[i + 1] != '&') break;
        ++i;
    }
    int ux = x + dc.textExtent(label.substr(0, at)).width;
    int uw = dc.textExtent(label.substr(at, 1)).width;
    int uy = y + dc.fontMetrics().ascent + 1;
    hline(dc, ux, ux + uw, uy, color);
}

void drawText(Dc& dc, const MenuItem& item, int x, int y, Color color, bool embossed) {
    // The light copy goes first so that the real text covers it where the two overlap.
    if (embossed) drawLabel(dc, item, x + 1, y + 1, sys(SysColor::ButtonHighlight));
    drawLabel(dc, item, x, y, color);
}

void drawCheck(Dc& dc, int x, int y, Color c) {
    // A check mark three pixels thick, 7 wide.
    for (int i = 0; i < 3; ++i) {
        dc.setPen({c, 1, PenStyle::Solid});
        dc.line(x, y + 2 + i, x + 2, y + 4 + i);
        dc.line(x + 2, y + 4 + i, x + 7, y - 1 + i);
    }
}

void drawArrow(Dc& dc, int x, int y, Color c) {
    // The columns are 7, 5, 3 and 1 pixels high, which makes a triangle pointing right.
    for (int i = 0; i < 4; ++i)
        vline(dc, x + i, y + i, y + 7 - i, c);
}

void paintPopupItem(Dc& dc, const MenuItem& item, const PopupLayout& l, const Rect& r, bool lit) {
    if (item.separator) {
        int y = r.top + r.height() / 2 - 1;
        hline(dc, r.left + 1, r.right - 1, y, sys(SysColor::ButtonShadow));
        hline(dc, r.left + 1, r.right - 1, y + 1, sys(SysColor::ButtonHighlight));
        return;
    }
    if (lit) dc.fillRect(r, sys(SysColor::Highlight));
    // Disabled wins over lit here: a lit disabled item keeps grey text on the highlight, without
    // the embossed copy.
    Color text = !item.enabled ? sys(SysColor::GrayText)
                 : lit         ? sys(SysColor::HighlightText)
                               : sys(SysColor::MenuText);
    bool emboss = !item.enabled && !lit;
    int ty = r.top + (r.height() - menuFontSize().textHeight) / 2;
    if (item.checked) drawCheck(dc, r.left + 5, r.top + r.height() / 2 - 3, text);
    drawText(dc, item, l.labelX, ty, text, emboss);
    std::string key = item.keyLabel();
    if (!key.empty()) {
        // Wrapping the key text in an item of its own lets drawText give it the same colour and
        // embossing as the label. Its width is taken from label(), the string that is really
        // drawn, so that it ends at keyRight.
        MenuItem keyItem;
        keyItem.text = key;
        int kx = l.keyRight - dc.textExtent(keyItem.label()).width;
        drawText(dc, keyItem, kx, ty, text, emboss);
    }
    if (item.subMenu) drawArrow(dc, r.right - 10, r.top + r.height() / 2 - 3, text);
}

} // namespace

FontSpec menuFont() {
    FontSpec f;
    f.face = systemFace;
    f.size = 13;
    f.inPixels = true;
    f.weight = 400;
    return f;
}

const MenuFontSize& menuFontSize() {
    // These statics are built once, at the first call, and in this order: the context draws on the
    // surface, and the width function uses the context for as long as the program measures menus.
    static Surface scratch(1, 1);
    static Dc dc = [] {
        Dc d(scratch);
        d.setFont(menuFont());
        return d;
    }();
    static MenuFontSize size{[](std::string_view s) { return dc.textExtent(s).width; },
                             std::max(1, dc.fontMetrics().height)};
    return size;
}

void paint3dEdge(Dc& dc, const Rect& r, bool sunken) {
    Color outerTL = sys(sunken ? SysColor::ButtonShadow : SysColor::ButtonLight);
    Color outerBR = sys(sunken ? SysColor::ButtonHighlight : SysColor::ButtonDarkShadow);
    Color innerTL = sys(sunken ? SysColor::ButtonDarkShadow : SysColor::ButtonHighlight);
    Color innerBR = sys(sunken ? SysColor::ButtonLight : SysColor::ButtonShadow);
    // The bottom and right lines come after the top and left ones of the same ring, so they own
    // the top right and bottom left corner pixels.
    hline(dc, r.left, r.right, r.top, outerTL);
    vline(dc, r.left, r.top, r.bottom, outerTL);
    hline(dc, r.left, r.right, r.bottom - 1, outerBR);
    vline(dc, r.right - 1, r.top, r.bottom, outerBR);
    hline(dc, r.left + 1, r.right - 1, r.top + 1, innerTL);
    vline(dc, r.left + 1, r.top + 1, r.bottom - 1, innerTL);
    hline(dc, r.left + 1, r.right - 1, r.bottom - 2, innerBR);
    vline(dc, r.right - 2, r.top + 1, r.bottom - 1, innerBR);
}

void paintMenuBar(Dc& dc, const Menu& bar, const MenuBarLayout& layout, const Rect& area, int lit,
                  bool open) {
    // The font has to be set before any label, because drawLabel measures the underline with the
    // context's current font.
    dc.setFont(menuFont());
    dc.fillRect(area, sys(SysColor::Menu));
    // Both counts are checked because the menu may have gained or lost items since the layout was
    // made.
    for (int i = 0; i < bar.count() && i < int(layout.items.size()); ++i) {
        const MenuItem& item = *bar.at(i);
        if (item.separator) continue;
        Rect r = layout.items[i].offset(area.left, area.top);
        Color text = item.enabled ? sys(SysColor::MenuText) : sys(SysColor::GrayText);
        int tx = r.left + MenuSizes::barPadding;
        int ty = r.top + (r.height() - menuFontSize().textHeight) / 2;
        if (i == lit && open) {
            hline(dc, r.left, r.right, r.top, sys(SysColor::ButtonShadow));
            vline(dc, r.left, r.top, r.bottom, sys(SysColor::ButtonShadow));
            hline(dc, r.left, r.right, r.bottom - 1, sys(SysColor::ButtonHighlight));
            vline(dc, r.right - 1, r.top, r.bottom, sys(SysColor::ButtonHighlight));
            ++tx; // the text sinks with the item
            ++ty;
        } else if (i == lit) {
            dc.fillRect(r, sys(SysColor::Highlight));
            text = sys(SysColor::HighlightText);
        }
        // A lit item is never embossed, whether it is pressed or highlighted.
        drawText(dc, item, tx, ty, text, !item.enabled && i != lit);
    }
}

void paintPopup(Dc& dc, const Menu& menu, const PopupLayout& layout, int lit) {
    dc.setFont(menuFont());
    Rect all{0, 0, layout.size.width, layout.size.height};
    dc.fillRect(all, sys(SysColor::Menu));
    // The edge takes two pixels and the items start popupBorder, three pixels, inside, so a lit
    // row does not paint over the frame.
    paint3dEdge(dc, all, false);
    for (int i = 0; i < menu.count() && i < int(layout.items.size()); ++i)
        paintPopupItem(dc, *menu.at(i), layout, layout.items[i], i == lit);
}

} // namespace plat

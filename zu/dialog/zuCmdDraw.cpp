// The drawing of the owner-drawn items: icons, boxed labels, toggle and colour buttons,
// progress bars and frames.
#include <algorithm>
#include <string>

#include "platform/dialog/Dialog.h"
#include "platform/draw/Dc.h"
#include "zu/dialog/zuCmdKinds.h"

using namespace CmdAttr;

namespace {

plat::Color Face() {
    return plat::sysColor(plat::SysColor::ButtonFace);
}

// A 3D edge one pixel wide: raised has the light side top and left, sunken the dark one.
void Edge(plat::Dc& dc, const plat::Rect& r, bool sunken) {
    plat::Color light = plat::sysColor(plat::SysColor::ButtonHighlight);
    plat::Color dark = plat::sysColor(plat::SysColor::ButtonShadow);
    plat::Color tl = sunken ? dark : light, br = sunken ? light : dark;
    // The strips overlap at the corners. The bottom and right ones are painted last, so the
    // top-right and bottom-left pixels take their colour.
    dc.fillRect({r.left, r.top, r.right, r.top + 1}, tl);
    dc.fillRect({r.left, r.top, r.left + 1, r.bottom}, tl);
    dc.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, br);
    dc.fillRect({r.right - 1, r.top, r.right, r.bottom}, br);
}

// Text centred on one line in the rectangle.
void CentredText(plat::Dc& dc, const plat::Rect& r, const std::string& text, plat::Color color) {
    plat::Size s = dc.textExtent(text);
    dc.setTextColor(color);
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    // Half the spare room goes on each side: a text 30 wide in a rectangle 50 wide starts 10 in. A
    // wider text gets a negative offset and sticks out at both ends.
    dc.textOut(r.left + (r.width() - s.width) / 2, r.top + (r.height() - s.height) / 2, text);
}

plat::Color TextColor() {
    return plat::sysColor(plat::SysColor::ButtonText);
}

} // namespace

int zuLabelCmd::DrawItem(int, plat::DrawItemInfo* info) {
    // Plain labels, and icons whose record gives no metrics, are built as static controls that
    // show their own text, so there is nothing to draw for them.
    if (!info || !info->dc || !IsIcon()) return 0;
    info->dc->fillRect(info->rect, Face());
    zuDrawIcon(data, info->dc, info->rect.left, info->rect.top);
    return 1;
}

int zuBoxedLabelCmd::DrawItem(int, plat::DrawItemInfo* info) {
    if (!info || !info->dc) return 0;
    plat::Dc& dc = *info->dc;
    dc.fillRect(info->rect, Face());
    if (!(row.attrs & NoBorder)) Edge(dc, info->rect, true);
    CentredText(dc, info->rect, text, TextColor());
    return 1;
}

int zuButtonCmd::DrawItem(int, plat::DrawItemInfo* info) {
    if (!info || !info->dc) return 0;
    plat::Dc& dc = *info->dc;
    // A toggle stays sunken while its value is set; any button is sunken while the control is
    // selected. The contents then shift one pixel right and down with the edge.
    bool in = (IsToggle() && value) || (info->state & plat::DrawState::Selected);
    dc.fillRect(info->rect, Face());
    Edge(dc, info->rect, in);
    int shift = in ? 1 : 0;
    plat::Rect r{info->rect.left + shift, info->rect.top + shift, info->rect.right + shift,
                 info->rect.bottom + shift};
    if (Kind() == CmdKind::IconButton || Kind() == CmdKind::ToggleIconButton) {
        zuDrawIcon(data, &dc, r.left + 2, r.top + 2);
    } else {
        CentredText(dc, r, title, TextColor());
    }
    return 1;
}

int zuColorButtonCmd::DrawItem(int, plat::DrawItemInfo* info) {
    if (!info || !info->dc) return 0;
    plat::Dc& dc = *info->dc;
    bool in = info->state & plat::DrawState::Selected;
    dc.fillRect(info->rect, color);
    Edge(dc, info->rect, in);
    // The title stays readable on dark and light colours alike.
    int lum = plat::redOf(color) * 3 + plat::greenOf(color) * 6 + plat::blueOf(color);
    // The weights add up to 10, so lum runs from 0 to 2550 and 1280 is about the middle. Pure red
    // gives 765 and white text, pure green 1530 and black text.
    CentredText(dc, info->rect, title, lum < 1280 ? 0xFFFFFF : 0x000000);
    return 1;
}

int zuProgressCmd::DrawItem(int, plat::DrawItemInfo* info) {
    if (!info || !info->dc) return 0;
    plat::Dc& dc = *info->dc;
    plat::Color back = plat::sysColor(plat::SysColor::ScrollBar);
    // The bar itself is painted in the face colour, so the trough must differ from it or the fill
    // would not show.
    if (back == Face()) back = 0x808080;
    plat::Rect r = info->rect;
    dc.fillRect(r, back);
    Edge(dc, r, true);
    // At least 1, so that a range with equal ends does not divide by zero.
    long long span = std::max(1, hi - lo), part = value - lo;
    plat::Rect bar = r;
    if (row.attrs & Vertical) {
        // Vertical bars grow upwards, and two pixels are left for the edge. In a box 102 high, a
        // part of 50 in a span of 100 gives 50 pixels, so top lands 51 above the bottom.
        bar.top = r.bottom - int((r.height() - 2) * part / span) - 1;
    } else {
        bar.right = r.left + int((r.width() - 2) * part / span) + 1;
    }
    // At the lowest value the formulas above still leave a one-pixel strip, so nothing is painted
    // then.
    if (part > 0) {
        dc.fillRect(bar, Face());
        Edge(dc, bar, false);
    }
    // On a progress bar NoNotify suppresses the number and SizeRows adds the percent sign to the
    // raw value.
    if (row.attrs & NoNotify) return 1;
    std::string number = std::to_string(value) + ((row.attrs & SizeRows) ? "%" : "");
    CentredText(dc, r, number, TextColor());
    return 1;
}

// A frame's title, when the table gives one, stands in the band above its items.
int zuFrameCmd::DrawItem(int, plat::DrawItemInfo* info) {
    if (!info || !info->dc) return 0;
    plat::Dc& dc = *info->dc;
    dc.fillRect(info->rect, Face());
    if (!(row.attrs & NoBorder)) Edge(dc, info->rect, true);
    if (row.title && *row.title) {
        dc.setTextColor(TextColor());
        dc.setBackgroundMode(plat::BackgroundMode::Transparent);
        dc.textOut(info->rect.left + 4, info->rect.top + 2, row.title);
    }
    return 1;
}

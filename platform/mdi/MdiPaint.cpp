// Drawing the frame of an MDI child: its border, caption, title and buttons, in the classic
// flat-3D look.
#include "platform/mdi/MdiInternal.h"
#include "platform/menu/MenuPaint.h"
#include "platform/window/Window.h"

namespace plat {
namespace mdiimpl {

namespace {

Color sys(SysColor c) {
    return sysColor(c);
}

void box(Dc& dc, int x, int y, int w, int h, Color c) {
    dc.fillRect(Rect::fromSize(x, y, w, h), c);
}

// The glyph of a button, 8 pixels wide, centred in r (one pixel lower and right when pressed).
void glyph(Dc& dc, const Rect& r, MdiHit which, MdiShow show, bool pressed) {
    int x = r.left + (r.width() - 8) / 2 + (pressed ? 1 : 0);
    int y = r.top + (r.height() - 7) / 2 + (pressed ? 1 : 0);
    Color c = sys(SysColor::ButtonText);
    bool restore = (which == MdiHit::MaxButton && show == MdiShow::Maximized) ||
                   (which == MdiHit::MinButton && show == MdiShow::Minimized);
    if (which == MdiHit::CloseButton) {
        for (int i = 0; i < 7; ++i) {
            box(dc, x + i, y + i, 2, 1, c);
            box(dc, x + 6 - i, y + i, 2, 1, c);
        }
    } else if (restore) {
        // Two windows, the front one lower left.
        box(dc, x + 2, y - 1, 6, 2, c);
        box(dc, x + 7, y, 1, 4, c);
        box(dc, x, y + 2, 6, 2, c);
        box(dc, x, y + 3, 1, 4, c);
        box(dc, x + 5, y + 3, 1, 4, c);
        box(dc, x, y + 6, 6, 1, c);
    } else if (which == MdiHit::MaxButton) {
        box(dc, x, y - 1, 9, 2, c);
        box(dc, x, y, 1, 8, c);
        box(dc, x + 8, y, 1, 8, c);
        box(dc, x, y + 7, 9, 1, c);
    } else {
        box(dc, x + 1, y + 5, 6, 2, c);
    }
}

int titleRight(const Rect& outer) {
    return mdiButtonRect(mdiMetrics(), outer.width(), MdiHit::MinButton).left - 2;
}

} // namespace

void paintCaptionButton(Dc& dc, const Rect& r, MdiHit which, MdiShow show, bool pressed) {
    dc.fillRect(r, sys(SysColor::ButtonFace));
    paint3dEdge(dc, r, pressed);
    glyph(dc, r, which, show, pressed);
}

void paintSysIcon(Dc& dc, const Rect& r) {
    // A small window: white with a blue title strip and a dark outline.
    Rect w{r.left + 2, r.top + 2, r.right - 2, r.bottom - 3};
    dc.fillRect(w, sys(SysColor::ButtonDarkShadow));
    dc.fillRect({w.left + 1, w.top + 1, w.right - 1, w.bottom - 1}, sys(SysColor::Window));
    dc.fillRect({w.left + 1, w.top + 1, w.right - 1, w.top + 4}, sys(SysColor::ActiveCaption));
}

void paintChildFrame(Dc& dc, Window child, MdiShow show, bool active, int pressed) {
    const MdiMetrics& m = mdiMetrics();
    Rect outer = windowRect(child).offset(-windowRect(child).left, -windowRect(child).top);
    dc.fillRect(outer, sys(active ? SysColor::ActiveBorder : SysColor::InactiveBorder));
    paint3dEdge(dc, outer, false);
    Rect cap = mdiCaptionRect(m, outer.width());
    dc.fillRect(cap, sys(active ? SysColor::ActiveCaption : SysColor::InactiveCaption));
    paintSysIcon(dc, mdiButtonRect(m, outer.width(), MdiHit::SysMenu));
    for (MdiHit which : {MdiHit::MinButton, MdiHit::MaxButton, MdiHit::CloseButton})
        paintCaptionButton(dc, mdiButtonRect(m, outer.width(), which), which, show,
                           pressed == int(which));
    FontSpec f = menuFont();
    f.weight = 700;
    dc.setFont(f);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(sys(active ? SysColor::CaptionText : SysColor::InactiveCaptionText));
    int x = mdiButtonRect(m, outer.width(), MdiHit::SysMenu).right + 3;
    int y = cap.top + (cap.height() - dc.fontMetrics().height) / 2;
    // The title is cut short before the buttons; nothing is drawn after it.
    dc.intersectClip({x, cap.top, titleRight(outer), cap.bottom});
    dc.textOut(x, y, titleOf(child));
}

} // namespace mdiimpl
} // namespace plat

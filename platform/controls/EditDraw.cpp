// Text measure in a control's font and the arrow glyph of the list controls.
#include "platform/controls/EditDraw.h"

#include "platform/controls/ControlBase.h"
#include "platform/draw/Surface.h"

namespace plat {

namespace {

// One context kept for measuring, so that a font is not set up again for every call.
Dc& measureDc(Window w) {
    static Surface scratch(1, 1);
    static Dc dc(scratch);
    const FontSpec& f = controls::fontOf(w);
    if (!(dc.font() == f)) dc.setFont(f);
    return dc;
}

} // namespace

int controlTextWidth(Window w, std::string_view text) {
    return text.empty() ? 0 : measureDc(w).textExtent(text).width;
}

int controlLineHeight(Window w) {
    return measureDc(w).fontMetrics().height;
}

void drawArrowGlyph(Dc& dc, int cx, int cy, bool up, Color color) {
    // Four rows, 7, 5, 3 and 1 pixels wide (the other way round when up).
    for (int i = 0; i < 4; ++i) {
        int half = 3 - i;
        int y = up ? cy + 1 - i : cy - 2 + i;
        dc.fillRect({cx - half, y, cx + half + 1, y + 1}, color);
    }
}

} // namespace plat

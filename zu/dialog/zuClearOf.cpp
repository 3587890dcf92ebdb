// Putting a dialog where it leaves a part of the screen uncovered (the match a question is
// about).
#include <algorithm>

#include "platform/window/Window.h"
#include "zu/dialog/zuDialog.h"

namespace {

// The space left between the dialog and what it keeps clear of.
constexpr int gap = 4;

// The top that puts h pixels just below keep inside area, else just above it; false when
// neither fits.
bool FitTop(const plat::Rect& keep, int h, const plat::Rect& area, int& top) {
    if (keep.bottom + gap + h <= area.bottom) {
        top = keep.bottom + gap;
        return true;
    }
    if (keep.top - gap - h >= area.top) {
        top = keep.top - gap - h;
        return true;
    }
    return false;
}

// v moved into [low, high - size], or low when it cannot fit at all.
int Within(int v, int size, int low, int high) {
    return std::max(low, std::min(v, high - size));
}

} // namespace

plat::Rect zuClearOf(const plat::Rect& dialog, const plat::Rect& keep, const plat::Rect& frame,
                     const plat::Rect& screen) {
    plat::Rect room = screen.empty() ? frame : screen;
    int w = dialog.width(), h = dialog.height();
    plat::Rect inFrame = frame.intersect(room);
    int top;
    if (!FitTop(keep, h, inFrame, top) && !FitTop(keep, h, room, top)) {
        // No side has room: the larger one, covering as little as can be.
        bool below = room.bottom - keep.bottom >= keep.top - room.top;
        top = below ? keep.bottom + gap : keep.top - gap - h;
    }
    int left = Within(dialog.left, w, room.left, room.right);
    return plat::Rect::fromSize(left, Within(top, h, room.top, room.bottom), w, h);
}

void zuDialog::PlaceClearOf(const plat::Rect& keep) {
    plat::Window main = zuMainWindow(parent);
    if (!handle || keep.empty()) return;
    plat::Rect d = plat::windowRect(handle);
    plat::Rect frame = main ? plat::windowRect(main) : d;
    plat::moveWindow(handle, zuClearOf(d, keep, frame, plat::screenRect()));
    // Put away from the middle, it no longer follows the main window there.
    centredAt = {};
}

// The canvas pane's drawing context: window drawing outside paints, the paint's handle inside.
#include "zu/draw/zuCanvasPane.h"

zuCanvasPaneDC::zuCanvasPaneDC(zuCanvasPane* pane) : pane(pane) {}

zuCanvasPaneDC::~zuCanvasPaneDC() {
    depth = 0;
    dc = nullptr;
    drawing.reset();
}

// Inside a paint the paint's handle serves and the caret stays as it is; outside one a window
// drawing is opened, which takes the caret off while the drawing lasts.
plat::Dc* zuCanvasPaneDC::OpenHandle() {
    if (painting) return paintHandle;
    if (!pane || !pane->CanvasWindow()) return nullptr;
    drawing = std::make_unique<plat::WindowDrawing>(pane->CanvasWindow());
    return drawing->dc();
}

void zuCanvasPaneDC::Drawn(int x, int y, int w, int h) {
    if (drawing && !painting && w > 0 && h > 0) drawing->drawn(plat::Rect::fromSize(x, y, w, h));
}

void zuCanvasPaneDC::CloseHandle() {
    drawing.reset();
}

void zuCanvasPaneDC::BeginPaint() {
    painting = true;
}

// The paint's handle goes with the paint: drawing still acquired on it carries on with a window
// drawing, so that whoever holds it keeps a handle that works.
void zuCanvasPaneDC::EndPaint() {
    bool heldOnPaint = depth > 0 && dc != nullptr && dc == paintHandle;
    painting = false;
    paintHandle = nullptr;
    if (!heldOnPaint) return;
    dc = OpenHandle();
    if (dc) ApplyState();
}

int zuCanvasPaneDC::GetPhysHeight() {
    return pane ? pane->GetHeight() : 0;
}

int zuCanvasPaneDC::GetPhysWidth() {
    return pane ? pane->GetWidth() : 0;
}

void zuCanvasPaneDC::Clear() {
    ClearRect(0, 0, GetPhysWidth(), GetPhysHeight());
}

// The rectangle is in pixels: neither the translation nor the scale applies.
void zuCanvasPaneDC::ClearRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    AcquireDrawing();
    if (dc) {
        dc->setTranslation(0, 0);
        dc->setScale(1, 1);
        dc->fillRect(plat::Rect::fromSize(x, y, w, h), background.Plat());
        ApplyState();
    }
    ReleaseDrawing();
}

void zuCanvasPaneDC::SetBackground(zuRGB color) {
    background = color;
    Clear();
    if (pane) pane->Redraw(0, 0, 0, 0);
}

void zuCanvasPaneDC::SetFont(const zuFont& f) {
    zuWinDC::SetFont(f);
    if (pane) pane->FontChanged();
}

// The zuDC interface's shared state and defaults, and the memory context.
#include "zu/draw/zuDC.h"

#include "zu/app/zuApp.h"

zuFont zuContextDefaultFont() {
    zuApp* app = CurrentApp();
    return app ? app->DefaultFont() : zuFont(0, 10);
}

zuDC::zuDC() {
    // A new context draws in black with a one-pixel solid pen and a solid brush.
    pen = zuPen(zuRGB(0, 0, 0), 1, 1);
    brush = zuBrush(zuRGB(0, 0, 0), 1);
    font = zuContextDefaultFont();
}

zuDC::~zuDC() = default;

void zuDC::CopyFromMemoryDC(zuDC*, int, int, int, int, int, int) {}
void zuDC::DrawIcon(int, int, const zuIcon&) {}
void zuDC::DrawColorPoints(int, int, int, const zuRGB*) {}
void zuDC::DrawRubberLine(int, int, int, int) {}
void zuDC::DrawRubberEllipse(int, int, int, int) {}
void zuDC::DrawRubberPoint(int, int) {}
void zuDC::DrawRubberRectangle(int, int, int, int) {}

void zuDC::SetScale(int mult, int div) {
    // A divisor below 1 would divide by zero or flip every coordinate: it is refused.
    if (div < 1) return;
    scaleMult = mult;
    scaleDiv = div;
    scaling = !(mult == 1 && div == 1);
}

void zuDC::GetScale(int& mult, int& div) {
    mult = scaleMult;
    div = scaleDiv;
}

void zuDC::SetFont(const zuFont& f) {
    font = f;
}

zuFont zuDC::GetFont() {
    return font;
}

void zuDC::SetPen(const zuPen& p) {
    pen = p;
}

zuPen zuDC::GetPen() {
    return pen;
}

void zuDC::SetBrush(const zuBrush& b) {
    brush = b;
}

zuBrush zuDC::GetBrush() {
    return brush;
}

int zuDC::TextHeight(int& ascent, int& descent) {
    ascent = 5;
    descent = 3;
    return 8;
}

int zuDC::TextWidth(const char*) {
    return 0;
}

int zuDC::Scale(int v) {
    if (!scaling) return v;
    return static_cast<int>(static_cast<long long>(v) * scaleMult / scaleDiv);
}

zuMemoryDC::zuMemoryDC(int width, int height)
    : surface(std::max(width, 0), std::max(height, 0), 0xFFFFFF) {
    physWidth = surface.width();
    physHeight = surface.height();
    memorySurface = &surface;
}

zuMemoryDC::~zuMemoryDC() {
    // A handle still open would point at the surface that goes with this object.
    depth = 0;
    dc = nullptr;
    handle.reset();
}

plat::Dc* zuMemoryDC::OpenHandle() {
    handle = std::make_unique<plat::Dc>(surface);
    return handle.get();
}

void zuMemoryDC::CloseHandle() {
    handle.reset();
}

void zuMemoryDC::Clear() {
    surface.fill(background.Plat());
}

void zuMemoryDC::ClearRect(int x, int y, int w, int h) {
    surface.fillRect(plat::Rect::fromSize(x, y, w, h), background.Plat());
}

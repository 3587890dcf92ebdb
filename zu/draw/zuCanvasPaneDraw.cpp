// The canvas pane's drawing operations, forwarded to its context unchanged.
#include "zu/draw/zuCanvasPane.h"

// Passes each operation to the context the pane owns; while there is none, drawing and setting do
// nothing and the queries return fallback values. Pen, brush, font, scale and background are held
// by the context, so a value set here affects later drawing through the pane and through GetDC
// alike. Control can also come back: the context calls the pane's FontChanged and Redraw from its
// own setters. ClearRect takes pixels, untouched by translation or scale.
void zuCanvasPane::ClearRect(int x, int y, int w, int h) {
    if (dc) dc->ClearRect(x, y, w, h);
}
void zuCanvasPane::CopyFromMemoryDC(zuDC* src, int x, int y, int sx, int sy, int w, int h) {
    if (dc) dc->CopyFromMemoryDC(src, x, y, sx, sy, w, h);
}
void zuCanvasPane::DrawAttrText(int x, int y, const char* text, int attr) {
    if (dc) dc->DrawAttrText(x, y, text, attr);
}
void zuCanvasPane::DrawText(int x, int y, const char* text) {
    if (dc) dc->DrawText(x, y, text);
}
void zuCanvasPane::DrawCellText(int x, int y, const std::vector<std::string>& cells, int cellWidth,
                                int attr) {
    if (dc) dc->DrawCellText(x, y, cells, cellWidth, attr);
}
void zuCanvasPane::DrawEllipse(int x, int y, int w, int h) {
    if (dc) dc->DrawEllipse(x, y, w, h);
}
void zuCanvasPane::DrawIcon(int x, int y, const zuIcon& icon) {
    if (dc) dc->DrawIcon(x, y, icon);
}
void zuCanvasPane::DrawLine(int x1, int y1, int x2, int y2) {
    if (dc) dc->DrawLine(x1, y1, x2, y2);
}
void zuCanvasPane::DrawLineSegments(const zuPoint* p, int n) {
    if (dc) dc->DrawLineSegments(p, n);
}
void zuCanvasPane::DrawPolyline(const zuPoint* p, int n) {
    if (dc) dc->DrawPolyline(p, n);
}
void zuCanvasPane::DrawColorPoints(int x, int y, int n, const zuRGB* colors) {
    if (dc) dc->DrawColorPoints(x, y, n, colors);
}
void zuCanvasPane::DrawPoint(int x, int y) {
    if (dc) dc->DrawPoint(x, y);
}
void zuCanvasPane::DrawPoints(const zuPoint* p, int n) {
    if (dc) dc->DrawPoints(p, n);
}
void zuCanvasPane::DrawPolygon(int n, const zuPoint* p, int mode) {
    if (dc) dc->DrawPolygon(n, p, mode);
}
void zuCanvasPane::DrawRectangle(int x, int y, int w, int h) {
    if (dc) dc->DrawRectangle(x, y, w, h);
}
void zuCanvasPane::DrawRectangles(const zuPoint* boxes, int n) {
    if (dc) dc->DrawRectangles(boxes, n);
}
void zuCanvasPane::DrawRoundedRectangle(int x, int y, int w, int h, int r) {
    if (dc) dc->DrawRoundedRectangle(x, y, w, h, r);
}
void zuCanvasPane::DrawRubberLine(int x1, int y1, int x2, int y2) {
    if (dc) dc->DrawRubberLine(x1, y1, x2, y2);
}
void zuCanvasPane::DrawRubberEllipse(int x, int y, int w, int h) {
    if (dc) dc->DrawRubberEllipse(x, y, w, h);
}
void zuCanvasPane::DrawRubberRectangle(int x, int y, int w, int h) {
    if (dc) dc->DrawRubberRectangle(x, y, w, h);
}
zuBrush zuCanvasPane::GetBrush() {
    // The brush is returned by value, so changing the result affects drawing only once it is
    // passed to SetBrush.
    return dc ? dc->GetBrush() : zuBrush();
}
void zuCanvasPane::SetBrush(const zuBrush& b) {
    if (dc) dc->SetBrush(b);
}
zuFont zuCanvasPane::GetFont() {
    return dc ? dc->GetFont() : zuFont();
}
void zuCanvasPane::SetFont(const zuFont& f) {
    // The context stores the font first and then calls FontChanged on this pane, so an override
    // that always sets a font there would recurse without end.
    if (dc) dc->SetFont(f);
}
int zuCanvasPane::TextWidth(const char* text) {
    return dc ? dc->TextWidth(text) : 0;
}
int zuCanvasPane::TextHeight(int& a, int& d) {
    if (dc) return dc->TextHeight(a, d);
    // These match the defaults of zuDC::TextHeight: ascent 5 plus descent 3 gives the height 8, so
    // callers get usable, non-zero metrics without a context.
    a = 5, d = 3;
    return 8;
}
void zuCanvasPane::SetScale(int mult, int div) {
    if (dc) dc->SetScale(mult, div);
}
void zuCanvasPane::GetScale(int& mult, int& div) {
    // Sets the neutral scale 1/1 first, so both outputs are defined even without a context.
    mult = div = 1;
    if (dc) dc->GetScale(mult, div);
}
void zuCanvasPane::SetBackground(zuRGB color) {
    // Erases what is on the canvas: the context stores the colour, clears the whole pane with it
    // and then calls Redraw(0, 0, 0, 0), so a Redraw override must not set the background
    // unconditionally.
    if (dc) dc->SetBackground(color);
}
void zuCanvasPane::SetPen(const zuPen& p) {
    if (dc) dc->SetPen(p);
}

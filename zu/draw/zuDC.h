// Drawing contexts: the zuDC interface, zuWinDC on the drawing layer, and the memory context.
#pragma once

#include "platform/draw/Dc.h"
#include "platform/draw/Surface.h"
#include "zu/draw/zuDrawTools.h"

#include <memory>
#include <string>
#include <vector>

struct zuPoint {
    int x = 0;
    int y = 0;
};

class zuWinPrinter;

// The font a new drawing context starts with: the application's default font, or the same
// font (the fixed system font, 10 points) while no application object exists.
zuFont zuContextDefaultFont();

// Coordinates are logical: the translation is added, then the scale applied. The y of the text
// operations is the bottom of the text line.
class zuDC {
public:
    zuDC();
    virtual ~zuDC();
    zuDC(const zuDC&) = delete;
    zuDC& operator=(const zuDC&) = delete;

    virtual void Clear() = 0;
    virtual void ClearRect(int x, int y, int w, int h) = 0;
    virtual void CopyFromMemoryDC(zuDC* source, int x, int y, int srcX, int srcY, int w, int h);
    virtual void DrawAttrText(int x, int y, const char* text, int attr) = 0;
    virtual void DrawText(int x, int y, const char* text) = 0;
    // Characters on a grid of cells, one UTF-8 character per entry (empty: nothing drawn),
    // coloured by attr as DrawAttrText colours (0 plain). Contexts without it draw nothing.
    virtual void DrawCellText(int, int, const std::vector<std::string>&, int, int) {}
    virtual void DrawEllipse(int x, int y, int w, int h) = 0;
    virtual void DrawIcon(int x, int y, const zuIcon& icon);
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawLineSegments(const zuPoint* points, int n) = 0;
    virtual void DrawPolyline(const zuPoint* points, int n) = 0;
    virtual void DrawColorPoints(int x, int y, int n, const zuRGB* colors);
    virtual void DrawPoint(int x, int y) = 0;
    virtual void DrawPoints(const zuPoint* points, int n) = 0;
    virtual void DrawPolygon(int n, const zuPoint* points, int fillMode) = 0;
    virtual void DrawRoundedRectangle(int x, int y, int w, int h, int radius) = 0;
    virtual void DrawRectangle(int x, int y, int w, int h) = 0;
    virtual void DrawRectangles(const zuPoint* boxes, int n) = 0;
    virtual void DrawRubberLine(int x1, int y1, int x2, int y2);
    virtual void DrawRubberEllipse(int x, int y, int w, int h);
    virtual void DrawRubberPoint(int x, int y);
    virtual void DrawRubberRectangle(int x, int y, int w, int h);
    virtual bool BeginPrinting() { return false; }
    virtual void EndPrinting() {}
    virtual void BeginPage() {}
    virtual void EndPage() {}
    virtual int GetPhysHeight() { return physHeight; }
    virtual int GetPhysWidth() { return physWidth; }
    virtual void SetBackground(zuRGB) {}
    virtual void SetScale(int mult, int div);
    virtual void GetScale(int& mult, int& div);
    virtual void SetFont(const zuFont& font);
    virtual zuFont GetFont();
    virtual void SetPen(const zuPen& pen);
    virtual zuPen GetPen();
    virtual void SetBrush(const zuBrush& brush);
    virtual zuBrush GetBrush();
    virtual int TextHeight(int& ascent, int& descent);
    virtual int TextWidth(const char* text);
    virtual int Scale(int v);
    virtual void SetPrinter(zuWinPrinter*) {}
    virtual void AcquireDrawing() {}
    virtual void BeginPaint() {}
    virtual void EndPaint() {}
    virtual void ReleaseDrawing() {}

    void SetTranslation(int x, int y) { transX = x, transY = y; }
    zuRGB GetBackground() const { return background; }
    // The pixels of a memory context, for copying from it; null for other contexts.
    const plat::Surface* MemorySurface() const { return memorySurface; }

protected:
    int scaleMult = 1;
    int scaleDiv = 1;
    bool scaling = false;
    int transX = 0;
    int transY = 0;
    int physHeight = 0;
    int physWidth = 0;
    zuBrush brush;
    zuFont font;
    zuPen pen;
    zuRGB background{255, 255, 255};
    int printer = 0; // 0 screen, +1 printer in page units, -1 printer in device pixels
    const plat::Surface* memorySurface = nullptr;
};

// A context that draws through the drawing layer's Dc. Subclasses say where the handle comes
// from; drawing brackets its work with AcquireDrawing and ReleaseDrawing, which nest: only the
// outermost pair opens and closes the handle.
class zuWinDC : public zuDC {
public:
    zuWinDC();
    ~zuWinDC() override;

    void Clear() override {}
    void ClearRect(int, int, int, int) override {}
    void CopyFromMemoryDC(zuDC* source, int x, int y, int srcX, int srcY, int w, int h) override;
    void DrawAttrText(int x, int y, const char* text, int attr) override;
    void DrawText(int x, int y, const char* text) override;
    void DrawCellText(int x, int y, const std::vector<std::string>& cells, int cellWidth,
                      int attr) override;
    void DrawEllipse(int x, int y, int w, int h) override;
    void DrawIcon(int x, int y, const zuIcon& icon) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawLineSegments(const zuPoint* points, int n) override;
    void DrawPolyline(const zuPoint* points, int n) override;
    void DrawColorPoints(int x, int y, int n, const zuRGB* colors) override;
    void DrawPoint(int x, int y) override;
    void DrawPoints(const zuPoint* points, int n) override;
    void DrawPolygon(int n, const zuPoint* points, int fillMode) override;
    void DrawRoundedRectangle(int x, int y, int w, int h, int radius) override;
    void DrawRectangle(int x, int y, int w, int h) override;
    void DrawRectangles(const zuPoint* boxes, int n) override;
    void DrawRubberLine(int x1, int y1, int x2, int y2) override;
    void DrawRubberEllipse(int x, int y, int w, int h) override;
    void DrawRubberPoint(int x, int y) override;
    void DrawRubberRectangle(int x, int y, int w, int h) override;
    void SetScale(int mult, int div) override;
    void SetFont(const zuFont& font) override;
    void SetPen(const zuPen& pen) override;
    void SetBrush(const zuBrush& brush) override;
    int TextHeight(int& ascent, int& descent) override;
    int TextWidth(const char* text) override;
    void AcquireDrawing() override;
    void ReleaseDrawing() override;

    // The drawing handle while drawing is acquired (null otherwise or when there is none).
    plat::Dc* Handle() { return dc; }
    int DrawingDepth() const { return depth; }
    // True when a text drawn now fills exactly its cells of cellWidth x cellHeight pixels with
    // its background: every character as wide as a cell, unscaled and unmoved, opaque.
    bool RunsCoverCells(int cellWidth, int cellHeight);

protected:
    // Where the handle comes from: opened by the outermost AcquireDrawing, closed by the
    // matching ReleaseDrawing.
    virtual plat::Dc* OpenHandle() = 0;
    virtual void CloseHandle() {}
    // Pixels per inch of the device, for font sizes.
    virtual int Dpi() { return 96; }
    // The device's own mapping from logical units to its pixels, on top of the context's scale.
    virtual void MapScale(int&, int&) {}
    // Puts the context's state on the handle.
    void ApplyState();
    plat::FontSpec FontSpecNow();
    int ToLogical(int pixels);
    // The top of a text line whose bottom is y.
    int TextTop(int y);
    // The same for the font the handle d draws with, which is the context's own.
    int TextTopOn(const plat::Dc& d, int y);
    void Fill(int x, int y, int w, int h, zuRGB color);
    plat::Color TextColor() const;
    void DrawTextIn(int x, int y, const char* text, plat::Color fg, plat::Color bg,
                    bool transparent);
    // The text and background colours of an attribute byte of the character grid.
    void AttrColors(int attr, plat::Color& fg, plat::Color& bg) const;

    plat::Dc* dc = nullptr;
    int depth = 0;

private:
    // The font last measured by TextHeight and its metrics.
    bool measured = false;
    plat::FontSpec measuredSpec;
    plat::FontMetrics measuredMetrics;
};

// Brackets one drawing operation of a zuWinDC; nested brackets keep the outer handle.
class zuDrawingScope {
public:
    explicit zuDrawingScope(zuWinDC& dc) : dc(dc) { dc.AcquireDrawing(); }
    ~zuDrawingScope() { dc.ReleaseDrawing(); }
    zuDrawingScope(const zuDrawingScope&) = delete;
    zuDrawingScope& operator=(const zuDrawingScope&) = delete;
    plat::Dc* operator->() { return dc.Handle(); }
    plat::Dc* get() { return dc.Handle(); }
    explicit operator bool() { return dc.Handle() != nullptr; }

private:
    zuWinDC& dc;
};

// A context on a bitmap in memory; it also serves as the source of CopyFromMemoryDC.
class zuMemoryDC : public zuWinDC {
public:
    zuMemoryDC(int width, int height);
    ~zuMemoryDC() override;

    void Clear() override;
    void ClearRect(int x, int y, int w, int h) override;
    void SetBackground(zuRGB color) override { background = color; }
    plat::Surface& Pixels() { return surface; }

protected:
    plat::Dc* OpenHandle() override;
    void CloseHandle() override;

private:
    plat::Surface surface;
    std::unique_ptr<plat::Dc> handle;
};

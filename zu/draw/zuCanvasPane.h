// The canvas pane: a drawing area with scroll bars, mouse, focus and a pointer shape, and the
// drawing context that draws on it.
#pragma once

#include "platform/window/Message.h"
#include "platform/window/WindowDrawing.h"
#include "zu/draw/zuDC.h"
#include "zu/window/zuPane.h"

#include <memory>

class zuCanvasPane;

// Draws on the pane's canvas window. Outside a paint request, acquiring the drawing hides the
// caret and opens a window drawing; inside one, the paint's own handle is used and the caret
// is left alone.
class zuCanvasPaneDC : public zuWinDC {
public:
    explicit zuCanvasPaneDC(zuCanvasPane* pane);
    ~zuCanvasPaneDC() override;

    void Clear() override;
    void ClearRect(int x, int y, int w, int h) override;
    int GetPhysHeight() override;
    int GetPhysWidth() override;
    void SetBackground(zuRGB color) override;
    void SetFont(const zuFont& font) override;
    void BeginPaint() override;
    void EndPaint() override;

    // The handle of the paint request that BeginPaint answers (set just before it).
    void SetPaintHandle(plat::Dc* paintDc) { paintHandle = paintDc; }
    bool Painting() const { return painting; }
    // While drawing is acquired outside a paint: only this part of the pane (pixels) changed,
    // so only it goes to the screen when the drawing is released.
    void Drawn(int x, int y, int w, int h);

protected:
    plat::Dc* OpenHandle() override;
    void CloseHandle() override;

private:
    zuCanvasPane* pane;
    plat::Dc* paintHandle = nullptr;
    bool painting = false;
    std::unique_ptr<plat::WindowDrawing> drawing;
};

// The pane makes a canvas child window filling its window's client area and scroll bars along
// the right and bottom edges. The window passes its own messages on (size changes, focus and
// the scroll bars' notifications); the canvas window's messages (paint, mouse, focus) reach the
// pane directly, and its keys go on to the window for its key translation.
class zuCanvasPane : public zuPane {
public:
    static constexpr int scrollBarSize = 16;
    static constexpr const char* canvasClass = "zuCanvas";

    zuCanvasPane();
    ~zuCanvasPane() override;

    // Works on the window's handle; a window not made yet gets the canvas with its first
    // message.
    void Initialize(zuWindow* w, int id) override;
    bool WindowMessage(const plat::Message& m) override;
    virtual void HPage(int shown, int top) { SetHScroll(shown, top); }
    virtual void VPage(int shown, int top) { SetVScroll(shown, top); }
    virtual void HScroll(int step);
    virtual void VScroll(int step);
    virtual void SetHScroll(int shown, int top);
    virtual void SetVScroll(int shown, int top);
    virtual int GetHScroll(int& shown, int& top);
    virtual int GetVScroll(int& shown, int& top);
    virtual void ShowHScroll(bool show);
    virtual void ShowVScroll(bool show);
    virtual void FontChanged() {}
    virtual void MouseDownAt(int, int, int) {}
    virtual void MouseUpAt(int, int, int) {}
    virtual void MouseMoveAt(int, int, int) {}
    virtual void MouseMotionAt(int, int) {}
    virtual void MouseWheel(int) {}
    virtual void FocusIn() {}
    virtual void FocusOut() {}
    virtual void Redraw(int, int, int, int) {}
    virtual void Resize(int, int) {}
    virtual int GetWidth() { return width; }
    virtual int GetHeight() { return height; }
    virtual void ClearRect(int x, int y, int w, int h);
    virtual void CopyFromMemoryDC(zuDC* source, int x, int y, int srcX, int srcY, int w, int h);
    virtual void DrawAttrText(int x, int y, const char* text, int attr);
    virtual void DrawText(int x, int y, const char* text);
    // Characters on a grid of cells (zuDC::DrawCellText).
    void DrawCellText(int x, int y, const std::vector<std::string>& cells, int cellWidth, int attr);
    virtual void DrawEllipse(int x, int y, int w, int h);
    virtual void DrawIcon(int x, int y, const zuIcon& icon);
    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawLineSegments(const zuPoint* points, int n);
    virtual void DrawPolyline(const zuPoint* points, int n);
    virtual void DrawColorPoints(int x, int y, int n, const zuRGB* colors);
    virtual void DrawPoint(int x, int y);
    virtual void DrawPoints(const zuPoint* points, int n);
    virtual void DrawPolygon(int n, const zuPoint* points, int fillMode);
    virtual void DrawRectangle(int x, int y, int w, int h);
    virtual void DrawRectangles(const zuPoint* boxes, int n);
    virtual void DrawRoundedRectangle(int x, int y, int w, int h, int radius);
    virtual void DrawRubberLine(int x1, int y1, int x2, int y2);
    virtual void DrawRubberEllipse(int x, int y, int w, int h);
    virtual void DrawRubberRectangle(int x, int y, int w, int h);
    virtual zuBrush GetBrush();
    virtual void SetBrush(const zuBrush& brush);
    virtual zuFont GetFont();
    virtual void SetFont(const zuFont& font);
    virtual int TextWidth(const char* text);
    virtual int TextHeight(int& ascent, int& descent);
    virtual void SetScale(int mult, int div);
    virtual void GetScale(int& mult, int& div);
    virtual void SetBackground(zuRGB color);
    virtual void SetPen(const zuPen& pen);
    virtual void EnterFocus();
    virtual void LeaveFocus();
    virtual zuCanvasPaneDC* CreateDC();
    // The thumb dragged to a new position (percent), before its release: nothing by default;
    // a view that follows the thumb live scrolls here.
    virtual void HTrack(int, int) {}
    virtual void VTrack(int, int) {}

    // Shapes 0-13 (6 the text I-beam); a larger one is ignored. The shape is remembered for
    // the whole program and given to canvases made later.
    void SetCursorShape(int shape);
    static int CursorShape() { return cursorShape; }

    // Resizes the host window so that the canvas becomes width x height pixels; the new size
    // comes back through Resize. False when there is no window or the size is not positive.
    bool ResizeCanvas(int width, int height);

    // The same on a plain host window (what Initialize does with the window's handle).
    void InitializeOn(plat::Window host, int id);
    // The host's messages: size changes, focus and the scroll bars' notifications. Returns
    // whether the pane took the message.
    bool HandleHostMessage(const plat::Message& m);
    // The canvas window's messages (its window procedure calls this).
    long HandleCanvasMessage(const plat::Message& m);

    zuCanvasPaneDC* GetDC() { return dc.get(); }
    plat::Window CanvasWindow() const { return canvas; }
    plat::Window HostWindow() const { return host; }
    plat::Window VScrollBarWindow() const { return vBar; }
    plat::Window HScrollBarWindow() const { return hBar; }
    int PaneId() const { return paneId; }
    bool HasFocus() const { return focus; }

private:
    void CreateWindows(plat::Window hostWindow);
    void Layout();
    void ScrollEvent(bool vertical, long code, long pos);
    void SyncBar(bool vertical);
    void Paint(const plat::Message& m);
    void Button(const plat::Message& m, bool down);
    void Move(const plat::Message& m);

    plat::Window host{};
    plat::Window canvas{};
    plat::Window hBar{};
    plat::Window vBar{};
    int paneId = 0;
    std::unique_ptr<zuCanvasPaneDC> dc;
    int width = 0;
    int height = 0;
    int hShown = 100, hTop = 0;
    int vShown = 100, vTop = 0;
    bool hVisible = false;
    bool vVisible = false;
    bool focus = false;
    bool leftPressed = false;

    static int cursorShape;
};

// The text view on screen: a canvas pane that shows a text editor's character grid and passes
// the user's mouse, wheel, scroll bar, focus and typed keys to it.
#pragma once

#include "zu/draw/zuCanvasPane.h"
#include "zu/textedit/zuTextCanvasPane.h"

class zuTextEditor;

class zuTextGridCanvas : public zuCanvasPane, public zuTextGridPainter {
public:
    static constexpr int caretWidth = 2;

    explicit zuTextGridCanvas(zuTextEditor& editor);
    ~zuTextGridCanvas() override;

    void Initialize(zuWindow* w, int id) override;
    // The same on a plain host window.
    void InitializeOn(plat::Window host, int id);
    void VPage(int shown, int top) override;
    void VScroll(int step) override;
    void VTrack(int shown, int top) override;
    void FontChanged() override;
    void MouseDownAt(int x, int y, int button) override;
    void MouseUpAt(int x, int y, int button) override;
    void MouseMoveAt(int x, int y, int button) override;
    void MouseWheel(int delta) override;
    void Redraw(int x, int y, int w, int h) override;
    void Resize(int w, int h) override;
    void EnterFocus() override;
    void LeaveFocus() override;

    // A key from the window's key translation, for the editor's interpreter.
    int KeyIn(int key, int shiftState);
    // The host's key messages: a typed character goes to the editor; keys without one are left
    // to the window's key translation (false).
    bool HandleKeyMessage(const plat::Message& m);

    // The grid painter.
    void DrawRun(int row, int col, const char* text, int len, int attr) override;
    void ClearCells(int row, int col) override;
    void ClearRowForRuns(int row, int textEnd) override;
    void ClearAll() override;
    void MoveCaret(int row, int col, bool shown) override;
    void SetScrollBar(int pageSize, int position) override;
    void SetPointerShape(int shape) override;
    void CaretOwnership(bool owns) override;
    bool ResizePane(int w, int h) override { return ResizeCanvas(w, h); }
    bool ScreenOrigin(int& x, int& y) override;
    // A row of many coloured runs is drawn through one drawing of the window, not one each.
    void BeginRows() override {
        if (GetDC()) GetDC()->AcquireDrawing();
    }
    void EndRows() override {
        if (GetDC()) GetDC()->ReleaseDrawing();
    }
    void BackgroundChanged(int red, int green, int blue) override {
        SetBackground(zuRGB(red, green, blue));
    }

    int RowHeight() const { return rowHeight; }
    int ColumnWidth() const { return columnWidth; }
    zuTextEditor& Editor() { return editor; }

private:
    // Drawing held across one change of cells, which alone go to the screen afterwards.
    struct Cells {
        Cells(zuTextGridCanvas& view, int x, int y, int w, int h);
        ~Cells();
        zuCanvasPaneDC* dc;
    };
    void Attach();
    bool DrawUnicodeRun(int row, int col, int len, int x, int y, int attr);

    zuTextEditor& editor;
    int rowHeight = 16;
    int columnWidth = 8;
};

// The text view on screen: the editor's grid painted through the canvas pane's context.
#include "zu/draw/zuTextGridCanvas.h"

#include "platform/window/Caret.h"
#include "platform/window/Keys.h"
#include "platform/window/Text1252.h"
#include "platform/window/Window.h"
#include "zu/textedit/zuTextEditor.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr int margin = zuTextCanvasPane::margin;
}

zuTextGridCanvas::zuTextGridCanvas(zuTextEditor& editor) : editor(editor) {}

zuTextGridCanvas::~zuTextGridCanvas() {
    editor.SetPainter(nullptr);
    if (CanvasWindow()) plat::destroyCaret(CanvasWindow());
}

void zuTextGridCanvas::Initialize(zuWindow* w, int id) {
    zuCanvasPane::Initialize(w, id);
    Attach();
}

void zuTextGridCanvas::InitializeOn(plat::Window host, int id) {
    zuCanvasPane::InitializeOn(host, id);
    Attach();
}

void zuTextGridCanvas::Attach() {
    editor.SetPainter(this);
    ShowVScroll(true);
    // A colour scheme chosen before the pane existed is the pane's background from the start.
    int bg = editor.BackgroundColor();
    if (GetDC()) GetDC()->SetBackground(zuRGB(bg >> 16 & 0xFF, bg >> 8 & 0xFF, bg & 0xFF));
    // The context starts with the application's default font, the fixed system font, so the
    // grid's cells are measured from it until the owner sets the editor's font.
    FontChanged();
    editor.Resize(GetWidth(), GetHeight());
}

void zuTextGridCanvas::FontChanged() {
    int ascent = 0, descent = 0;
    rowHeight = std::max(TextHeight(ascent, descent), 1);
    columnWidth = std::max(TextWidth("c"), 1);
    editor.SetFontMetrics(rowHeight, columnWidth);
    // A caret of the old row height would be wrong: the owner makes it anew.
    if (CanvasWindow() && plat::caretOwner() == CanvasWindow()) {
        CaretOwnership(true);
        MoveCaret(editor.CaretRow(), editor.CaretCol(), editor.CaretShown());
    }
}

void zuTextGridCanvas::Resize(int w, int h) {
    editor.Resize(w, h);
}

void zuTextGridCanvas::Redraw(int x, int y, int w, int h) {
    editor.Redraw(x, y, w, h);
}

void zuTextGridCanvas::MouseDownAt(int x, int y, int button) {
    editor.MouseDownAt(x, y, button);
}

void zuTextGridCanvas::MouseUpAt(int x, int y, int button) {
    editor.MouseUpAt(x, y, button);
}

void zuTextGridCanvas::MouseMoveAt(int x, int y, int button) {
    editor.MouseMoveAt(x, y, button);
}

void zuTextGridCanvas::MouseWheel(int delta) {
    editor.MouseWheel(delta);
}

void zuTextGridCanvas::VPage(int shown, int top) {
    zuCanvasPane::VPage(shown, top);
    editor.VScrollTo(shown, top);
}

// The text follows the dragged thumb; the bar keeps showing the thumb where the user holds it.
void zuTextGridCanvas::VTrack(int shown, int top) {
    editor.VScrollTo(shown, top);
}

void zuTextGridCanvas::VScroll(int step) {
    editor.VScrollStep(step);
}

void zuTextGridCanvas::EnterFocus() {
    zuCanvasPane::EnterFocus();
    editor.EnterFocus();
}

void zuTextGridCanvas::LeaveFocus() {
    zuCanvasPane::LeaveFocus();
    editor.LeaveFocus();
}

int zuTextGridCanvas::KeyIn(int key, int shiftState) {
    return editor.EditKeyIn(key, shiftState);
}

bool zuTextGridCanvas::HandleKeyMessage(const plat::Message& m) {
    if (m.id == plat::Msg::Char && ((m.a > 0 && m.a <= 255) || m.a >= plat::unicodeCharBase)) {
        // Shift is already in the character; Ctrl and Alt stay for the key bindings.
        KeyIn(int(m.a), int(m.mods & ~plat::Mod::Shift));
        return true;
    }
    if (m.id == plat::Msg::KeyDown && plat::isNamedKey(unsigned(m.a))) {
        KeyIn(int(m.a), int(m.mods));
        return true;
    }
    return false;
}

// Runs never reach past the grid: characters beyond the visible columns are not drawn.
void zuTextGridCanvas::DrawRun(int row, int col, const char* text, int len, int attr) {
    int rows = editor.VisibleRows(), cols = editor.VisibleCols();
    if (!text || row < 0 || row >= rows || col < 0 || col >= cols || len < 1) return;
    len = std::min(len, cols - col);
    int x = margin + col * columnWidth;
    int y = margin + (row + 1) * rowHeight;
    // Only the run's cells go to the screen, not the whole pane.
    Cells cells(*this, x, y - rowHeight, len * columnWidth, rowHeight);
    if (DrawUnicodeRun(row, col, len, x, y, attr)) return;
    std::string run(text, size_t(len));
    // A NUL inside the run would end the text early; it shows as a blank.
    std::replace(run.begin(), run.end(), '\0', ' ');
    if (attr == 0)
        zuCanvasPane::DrawText(x, y, run.c_str());
    else
        zuCanvasPane::DrawAttrText(x, y, run.c_str(), attr & 0xFF);
}

// A run that holds characters of a UTF-8 text is drawn cell by cell; false for a run of bytes.
bool zuTextGridCanvas::DrawUnicodeRun(int row, int col, int len, int x, int y, int attr) {
    bool any = false;
    for (int c = col; c < col + len && !any; ++c)
        any = editor.CellUnicode(row, c) != 0;
    if (!any) return false;
    std::vector<std::string> cells;
    cells.reserve(size_t(len));
    for (int c = col; c < col + len; ++c)
        cells.push_back(editor.CellUtf8(row, c));
    DrawCellText(x, y, cells, columnWidth, attr & 0xFF);
    return true;
}

void zuTextGridCanvas::ClearCells(int row, int col) {
    if (row < 0 || row >= editor.VisibleRows()) return;
    int x = margin + std::max(col, 0) * columnWidth;
    Cells cells(*this, x, margin + row * rowHeight, GetWidth() - x, rowHeight);
    ClearRect(x, margin + row * rowHeight, GetWidth() - x, rowHeight);
}

zuTextGridCanvas::Cells::Cells(zuTextGridCanvas& v, int x, int y, int w, int h) : dc(v.GetDC()) {
    if (!dc) return;
    dc->AcquireDrawing();
    dc->Drawn(x, y, w, h);
}

zuTextGridCanvas::Cells::~Cells() {
    if (dc) dc->ReleaseDrawing();
}

// Runs drawn on their own background cover exactly their cells when every character is one
// cell wide in pixels; then only the cells right of the text need the background first.
void zuTextGridCanvas::ClearRowForRuns(int row, int textEnd) {
    zuCanvasPaneDC* dc = GetDC();
    if (!dc || !dc->RunsCoverCells(columnWidth, rowHeight)) textEnd = 0;
    ClearCells(row, textEnd);
}

void zuTextGridCanvas::ClearAll() {
    if (GetDC()) GetDC()->Clear();
}

// Only the canvas that owns the program's caret moves, shows or hides it.
void zuTextGridCanvas::MoveCaret(int row, int col, bool shown) {
    plat::Window w = CanvasWindow();
    if (!w || plat::caretOwner() != w) return;
    plat::setCaretPos(w, {margin + col * columnWidth, margin + row * rowHeight});
    shown ? plat::showCaret(w) : plat::hideCaret(w);
}

void zuTextGridCanvas::CaretOwnership(bool owns) {
    plat::Window w = CanvasWindow();
    if (!w) return;
    if (owns)
        plat::createCaret(w, caretWidth, rowHeight);
    else
        plat::destroyCaret(w);
}

void zuTextGridCanvas::SetScrollBar(int pageSize, int position) {
    SetVScroll(std::clamp(pageSize, 1, 100), std::clamp(position, 0, 100));
}

void zuTextGridCanvas::SetPointerShape(int shape) {
    SetCursorShape(shape);
}

bool zuTextGridCanvas::ScreenOrigin(int& x, int& y) {
    plat::Window w = CanvasWindow();
    if (!w || !plat::isWindow(w)) return false;
    plat::Point p = plat::clientToScreen(w, {0, 0});
    x = p.x;
    y = p.y;
    return true;
}

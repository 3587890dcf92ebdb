// The text view on a headless window: typed characters, attributes, caret, scroll bar, mouse.
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Controls.h"
#include "platform/window/Caret.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/textedit/zuTextEditor.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives an editor and its grid view on a headless window, then checks both the editor's cells and
// the pixels on the surface. A typical test fills the editor, injects keys, mouse or wheel input,
// lets the pending events run and reads the result. The window procedure is a free function, so it
// finds the view for a message through this pointer to the fixture's registry, keyed by window id.
// SetUp points it at the registry before the host is created, and TearDown empties the registry
// before the window is destroyed.
std::map<std::uint32_t, zuTextGridCanvas*>* views = nullptr;

long ViewHostProc(const plat::Message& m) {
    if (views && views->count(m.window.id)) {
        zuTextGridCanvas* v = views->at(m.window.id);
        // The host handler gets the message first, and the key handler sees it only if the first
        // one declined. What neither claims falls through to the default procedure.
        if (v->HandleHostMessage(m) || v->HandleKeyMessage(m)) return 0;
    }
    return plat::defaultProc(m);
}

constexpr int m = zuTextCanvasPane::margin;

class TextViewTest : public testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        // SetUp runs for every test but the class needs registering once per process, hence the
        // static flag. It stays false after a failure, so the next test tries again.
        if (!registered) registered = plat::registerClass({"TextViewHost", ViewHostProc}) == 1;
        auto backend = std::make_unique<plat::HeadlessBackend>();
        // The raw pointer has to be taken before the move, because installBackend receives the
        // ownership and the tests still inject input through hb.
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        // Settings are static and shared by all editors. Resetting them here keeps the scroll mode
        // chosen by one test from reaching the next.
        zuTextEditor::SetSettings(zuTextEdSettings{});
        views = &registry;
        host = Host({20, 20, 420, 260}, view);
        plat::setFocus(host);
        plat::processPendingEvents();
    }
    void TearDown() override {
        // With the registry empty, messages sent while the window is destroyed go to the default
        // procedure and not to the view.
        registry.clear();
        plat::destroyWindow(host);
        plat::processPendingEvents();
        views = nullptr;
    }
    // Messages that arrive during createWindow find no registry entry and get default handling.
    // The entry is made before InitializeOn, so whatever the host receives from then on reaches
    // the view.
    plat::Window Host(plat::Rect r, zuTextGridCanvas& v) {
        plat::Window w = plat::createWindow({.className = "TextViewHost", .rect = r});
        registry[w.id] = &v;
        v.InitializeOn(w, 1);
        return w;
    }
    void Load(zuTextEditor& e, int lines) {
        e.ResetBuffer();
        for (int i = 1; i <= lines; ++i)
            e.AddLine(("line " + std::to_string(i)).c_str());
        e.DisplayFromLine(1, 1);
    }
    // The pixel rectangle of a cell on the window's surface.
    plat::Rect Cell(zuTextGridCanvas& v, int row, int col) {
        // Cells are counted from the canvas, pixels from the surface, so the canvas origin is
        // added along with the margin. The right and bottom edges belong to the next cell.
        plat::Point o = plat::surfaceOrigin(v.CanvasWindow());
        return plat::Rect::fromSize(o.x + m + col * v.ColumnWidth(), o.y + m + row * v.RowHeight(),
                                    v.ColumnWidth(), v.RowHeight());
    }
    // Collects the distinct colours in a cell. A blank cell gives a set of one, while a cell with
    // a character gives at least background and ink.
    std::set<plat::Color> Colors(zuTextGridCanvas& v, int row, int col) {
        std::set<plat::Color> out;
        plat::Surface* s = plat::surfaceOf(v.CanvasWindow());
        plat::Rect r = Cell(v, row, col);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.insert(s->colorAt(x, y));
        return out;
    }
    plat::Point ScreenOfCell(zuTextGridCanvas& v, int row, int col) {
        // The extra pixel puts the point inside the cell instead of on its edge. Injected mouse
        // input takes screen coordinates, hence the conversion.
        return plat::clientToScreen(v.CanvasWindow(),
                                    {m + col * v.ColumnWidth() + 1, m + row * v.RowHeight() + 1});
    }

    plat::HeadlessBackend* hb = nullptr;
    std::map<std::uint32_t, zuTextGridCanvas*> registry;
    // The view is built on this editor, so the editor must be declared first. Members are
    // destroyed in reverse order, which also ends the view before its editor.
    zuTextEditor ed;
    zuTextGridCanvas view{ed};
    plat::Window host{};
};

} // namespace

TEST_F(TextViewTest, TheGridFollowsTheFontAndThePane) {
    EXPECT_GT(view.RowHeight(), 4);
    EXPECT_GT(view.ColumnWidth(), 2);
    // The host is 400 by 240 pixels, from 420 - 20 and 260 - 20. The scroll bar takes its share of
    // the width only, and the divisions below drop a partly visible column or row.
    int w = 400 - zuCanvasPane::scrollBarSize;
    EXPECT_EQ(ed.VisibleCols(), (w - 2 * m) / view.ColumnWidth());
    EXPECT_EQ(ed.VisibleRows(), (240 - 2 * m) / view.RowHeight());
    EXPECT_EQ(zuCanvasPane::CursorShape(), zuTextCanvasPane::textPointer);
}

TEST_F(TextViewTest, ATypedCharacterAppearsAtItsCellAndMovesTheCaret) {
    Load(ed, 3);
    hb->injectText("ab");
    plat::processPendingEvents();
    EXPECT_EQ(std::string(ed.LineText(1), size_t(ed.LineLength(1))), "abline 1");
    EXPECT_EQ(ed.CellChar(0, 1), 'b');
    // The cell holds ink in the text colour on the background; an empty cell only background.
    std::set<plat::Color> cell = Colors(view, 0, 1);
    EXPECT_TRUE(cell.count(0x000000));
    EXPECT_TRUE(cell.count(0xFFFFFF));
    // "abline 1" fills columns 0 to 7, so column 20 lies well past the text.
    std::set<plat::Color> empty = Colors(view, 0, 20);
    EXPECT_EQ(empty, std::set<plat::Color>{0xFFFFFF});
    EXPECT_EQ(plat::caretOwner(), view.CanvasWindow());
    EXPECT_TRUE(plat::caretVisible());
    EXPECT_EQ(plat::caretPos(), (plat::Point{m + 2 * view.ColumnWidth(), m}));
    // A named key goes through the interpreter too.
    hb->injectKey(plat::Key::Down);
    plat::processPendingEvents();
    EXPECT_EQ(ed.CurLine(), 2);
    EXPECT_EQ(plat::caretPos().y, m + view.RowHeight());
}

TEST_F(TextViewTest, EachAttributeDrawsInItsColours) {
    Load(ed, 1);
    const plat::Color hiBg = plat::sysColor(plat::SysColor::Highlight);
    struct Case {
        int attr;
        plat::Color bg, fg;
    } cases[] = {{0x02, hiBg, plat::sysColor(plat::SysColor::HighlightText)},
                 {0x01, 0x000000, 0xFFFFFF},
                 {0x64, standardColors[7].Plat(), 0x000000},
                 {0x98, standardColors[6].Plat(), 0xFFFFFF},
                 {0x40, 0xFFFFFF, standardColors[1].Plat()},
                 {0x00, 0xFFFFFF, 0x000000}};
    for (const Case& c : cases) {
        // The row is wiped between cases so that colours left by the previous attribute can't
        // satisfy the next check. Row 4 lies below the single loaded line.
        ed.ClearRow(4, 0);
        ed.DrawText("MMM", c.attr);
        std::set<plat::Color> seen = Colors(view, 4, 1);
        EXPECT_TRUE(seen.count(c.bg)) << std::hex << c.attr;
        EXPECT_TRUE(seen.count(c.fg)) << std::hex << c.attr;
        // "MMM" covers columns 0 to 2, so column 3 must stay plain background and shows that the
        // attribute ends with the text.
        EXPECT_EQ(Colors(view, 4, 3), std::set<plat::Color>{0xFFFFFF}) << c.attr;
    }
}

TEST_F(TextViewTest, DrawingIsClippedToTheGrid) {
    Load(ed, 1);
    int last = ed.VisibleCols() - 1;
    ed.ClearRow(2, 0);
    ed.GotoRC(2, last);
    // Six characters start in the last visible column, so just the first one fits.
    ed.DrawText("WWWWWW", 0x48);
    EXPECT_TRUE(Colors(view, 2, last).count(standardColors[1].Plat()));
    // Nothing lands right of the last visible column.
    plat::Surface* s = plat::surfaceOf(view.CanvasWindow());
    plat::Rect after = Cell(view, 2, last + 1);
    // Scans one pixel row from the first clipped column to the right edge of the canvas, which
    // takes in the leftover strip and the margin.
    for (int x = after.left; x < plat::surfaceOrigin(view.CanvasWindow()).x + view.GetWidth(); ++x)
        ASSERT_EQ(s->colorAt(x, after.top + 2), 0xFFFFFFu) << x;
    // These runs start right of the grid, below it and above it. No check follows, so the test
    // asks only that the calls return.
    view.DrawRun(2, last + 5, "x", 1, 0);
    view.DrawRun(ed.VisibleRows() + 3, 0, "x", 1, 0);
    view.DrawRun(-1, 0, "x", 1, 0);
}

TEST_F(TextViewTest, OnlyThePaneOwningTheCaretMovesIt) {
    Load(ed, 5);
    zuTextEditor other;
    zuTextGridCanvas otherView(other);
    plat::Window second = Host({20, 300, 420, 500}, otherView);
    Load(other, 5);
    plat::setFocus(second);
    plat::processPendingEvents();
    EXPECT_EQ(plat::caretOwner(), otherView.CanvasWindow());
    EXPECT_TRUE(other.OwnsCaret());
    EXPECT_FALSE(ed.OwnsCaret());
    plat::Point at = plat::caretPos();
    bool visible = plat::caretVisible();
    // Moving the cursor of the editor without the focus leaves the caret where it is.
    ed.GotoRC(3, 4);
    ed.GotoRC(-1, 0);
    EXPECT_EQ(plat::caretOwner(), otherView.CanvasWindow());
    EXPECT_EQ(plat::caretPos(), at);
    EXPECT_EQ(plat::caretVisible(), visible);
    plat::setFocus(host);
    plat::processPendingEvents();
    EXPECT_EQ(plat::caretOwner(), view.CanvasWindow());
    EXPECT_FALSE(other.OwnsCaret());
    // otherView is a local that dies with the test, so its entry has to go before the window is
    // destroyed and before TearDown runs.
    registry.erase(second.id);
    plat::destroyWindow(second);
}

TEST_F(TextViewTest, TheScrollBarShowsAndMovesTheView) {
    Load(ed, 100);
    plat::ScrollInfo info = plat::scrollInfoOf(view.VScrollBarWindow());
    EXPECT_EQ(info.page, ed.VisibleRows() * 100 / 100);
    EXPECT_EQ(info.pos, 0);
    plat::Message page;
    page.window = host;
    page.id = plat::DlgMsg::VScroll;
    page.a = plat::ScrollCode::PageDown;
    page.other = view.VScrollBarWindow();
    // sendMessage delivers at once, so the results can be read without running the pending events.
    // The message goes to the host, which hands it to the view, with the bar named in the message.
    plat::sendMessage(page);
    EXPECT_EQ(ed.ScrollTop(), 10);
    EXPECT_EQ(ed.CellChar(0, 5), '1'); // "line 10" is on the first row
    EXPECT_EQ(ed.CurLine(), 1);        // the cursor did not move
    page.a = plat::ScrollCode::LineDown;
    plat::sendMessage(page);
    EXPECT_EQ(ed.ScrollTop(), 11);
    hb->injectWheel(ScreenOfCell(view, 1, 1), 120);
    plat::processPendingEvents();
    // One wheel notch is five lines and a positive delta scrolls up, so 11 becomes 6.
    EXPECT_EQ(ed.ScrollTop(), 6);
    EXPECT_EQ(plat::scrollInfoOf(view.VScrollBarWindow()).pos, 6);
}

TEST_F(TextViewTest, ClickingAndDraggingPlaceTheCursorAndSelect) {
    Load(ed, 5);
    hb->injectClick(ScreenOfCell(view, 2, 3));
    plat::processPendingEvents();
    EXPECT_EQ(ed.CurLine(), 3);
    EXPECT_EQ(ed.CursorOffset(), 3);
    // A drag from row 0, column 1 to row 1, column 2 selects from one to the other.
    hb->injectButton(ScreenOfCell(view, 0, 1), 1, true);
    hb->injectMove(ScreenOfCell(view, 1, 2));
    hb->injectButton(ScreenOfCell(view, 1, 2), 1, false);
    plat::processPendingEvents();
    EXPECT_EQ(ed.CurLine(), 2);
    EXPECT_EQ(ed.CursorOffset(), 2);
    const plat::Color hi = plat::sysColor(plat::SysColor::Highlight);
    EXPECT_EQ(ed.CellAttr(0, 0), 0);
    // Attribute 2 is the one drawn in the system highlight colours, which the pixel checks below
    // look for.
    EXPECT_EQ(ed.CellAttr(0, 3), 2);
    EXPECT_FALSE(Colors(view, 0, 0).count(hi));
    EXPECT_TRUE(Colors(view, 0, 3).count(hi));
    EXPECT_TRUE(Colors(view, 1, 1).count(hi));
    EXPECT_FALSE(Colors(view, 1, 3).count(hi));
}

TEST_F(TextViewTest, ResizingTheWindowRecomputesTheGridAndRedraws) {
    Load(ed, 30);
    int rows = ed.VisibleRows();
    // The new height holds exactly five rows between the two margins.
    plat::moveWindow(host, {20, 20, 220, 20 + 2 * m + 5 * view.RowHeight()});
    plat::processPendingEvents();
    EXPECT_EQ(ed.VisibleRows(), 5);
    EXPECT_LT(ed.VisibleRows(), rows);
    EXPECT_EQ(ed.VisibleCols(), (200 - zuCanvasPane::scrollBarSize - 2 * m) / view.ColumnWidth());
    // The rows still shown are drawn again from the text.
    EXPECT_EQ(ed.CellChar(4, 5), '5');
    EXPECT_TRUE(Colors(view, 4, 0).count(0x000000));
    // The thumb size is the visible share of the lines in percent, rounded down: 5 * 100 / 30 is
    // 16.
    EXPECT_EQ(plat::scrollInfoOf(view.VScrollBarWindow()).page, 5 * 100 / 30);
}

TEST_F(TextViewTest, AClickWhileScrolledAwayIsTakenFromTheScrollTop) {
    Load(ed, 60);
    ed.ScrollView(20);
    ASSERT_EQ(ed.ScrollTop(), 21);
    EXPECT_FALSE(plat::caretVisible()); // the cursor line is not on the screen
    hb->injectClick(ScreenOfCell(view, 2, 1));
    plat::processPendingEvents();
    EXPECT_EQ(ed.CurLine(), 23);
    EXPECT_EQ(ed.CursorOffset(), 1);
    EXPECT_EQ(ed.ScrollTop(), -1);
    EXPECT_TRUE(plat::caretVisible());
}

namespace {

// What the view must show: each row the text of its line from the first line shown, the found
// word highlighted, and the same pixels as a redraw of every row.
void ExpectScreenShowsTheText(zuTextEditor& e, zuTextGridCanvas& v, int first, const char* word) {
    for (int r = 0; r < e.VisibleRows(); ++r) {
        int line = first + r;
        std::string text(e.LineText(line), size_t(e.LineLength(line)));
        // Text wider than the grid is cut at the last visible column, so the comparison uses a
        // prefix of the line of the same length.
        std::string shown;
        for (int c = 0; c < int(text.size()) && c < e.VisibleCols(); ++c)
            shown += e.CellChar(r, c);
        EXPECT_EQ(shown, text.substr(0, shown.size())) << "row " << r;
        // A match is highlighted on the cursor line only; the same word on other visible lines
        // must stay plain.
        size_t at = line == e.CurLine() ? text.find(word) : std::string::npos;
        for (int c = 0; c < int(text.size()) && c < e.VisibleCols(); ++c) {
            // The 4 is the length of "word", so the helper expects a four-letter word.
            bool inWord = at != std::string::npos && size_t(c) >= at && size_t(c) < at + 4;
            EXPECT_EQ(e.CellAttr(r, c) != 0, inWord) << "row " << r << " col " << c;
        }
    }
    auto pixels = [&] {
        const plat::Surface* s = plat::surfaceOf(v.CanvasWindow());
        // Copies the whole surface, which puts the scroll bar into the comparison as well as the
        // text.
        return std::vector<std::uint32_t>(s->data(), s->data() + s->width() * s->height());
    };
    plat::processPendingEvents(); // the scroll bar paints its new thumb
    std::vector<std::uint32_t> before = pixels();
    // A view scrolled away from the cursor is painted again from the grid, which the rows
    // above compared with the text; one that follows the cursor is drawn again from the text.
    if (e.ScrollTop() != -1) {
        plat::invalidate(v.CanvasWindow());
        plat::processPendingEvents();
    } else {
        e.Repaint();
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole pixel buffers.
    EXPECT_TRUE(pixels() == before) << "a redraw of every row changes the screen";
}

} // namespace

TEST_F(TextViewTest, FindingBelowTheViewScrollsToTheMatchAndTheThumbFollows) {
    for (int mode : {0, 1}) {
        zuTextEdSettings s;
        s.scrollMode = mode;
        zuTextEditor::SetSettings(s);
        ed.ResetBuffer();
        for (int i = 1; i <= 233; ++i)
            ed.AddLine(((i == 20 || i == 22 || i == 30 ? "int word " : "line ") + std::to_string(i))
                           .c_str());
        ed.DisplayFromLine(1, 1);
        int rows = ed.VisibleRows();
        ASSERT_LT(rows, 15);
        ed.GoToLine(rows - 2);
        int lastFirst = ed.CurLine() - ed.CaretRow();
        for (int line : {20, 22, 30}) {
            int at = ed.CurLine();
            ASSERT_EQ(line == 20 ? ed.Find("word", 0, 1, 0) : ed.FindNext(0, 1, 0), 1) << mode;
            ASSERT_EQ(ed.CurLine(), line);
            int first = line - (ed.CaretRow() + 1) + 1;
            // The match is on the screen and the view moved no further than it must.
            EXPECT_GE(ed.CaretRow(), 0);
            EXPECT_LT(ed.CaretRow(), rows);
            if (line - at <= rows) {
                EXPECT_LE(first - lastFirst, line - at) << mode;
            }
            EXPECT_GE(first, lastFirst) << "the view went back up, mode " << mode;
            ExpectScreenShowsTheText(ed, view, first, "word");
            // While the view follows the cursor, the thumb stands for the cursor line: 20, 22 and
            // 30 give 8, 9 and 12. Once scrolled away it stands for the top line instead.
            EXPECT_EQ(plat::scrollInfoOf(view.VScrollBarWindow()).pos, line * 100 / 233);
            lastFirst = first;
        }
        // The wheel and the page keys of the bar scroll the view away from the match.
        hb->injectWheel(ScreenOfCell(view, 1, 1), -120);
        plat::processPendingEvents();
        ASSERT_EQ(ed.ScrollTop(), lastFirst + 5) << mode;
        ExpectScreenShowsTheText(ed, view, lastFirst + 5, "word");
        plat::Message page{.window = host, .id = plat::DlgMsg::VScroll};
        page.a = plat::ScrollCode::PageDown;
        page.other = view.VScrollBarWindow();
        plat::sendMessage(page);
        int top = ed.ScrollTop();
        EXPECT_GT(top, lastFirst + 5);
        ExpectScreenShowsTheText(ed, view, top, "word");
        EXPECT_EQ(plat::scrollInfoOf(view.VScrollBarWindow()).pos, top * 100 / 233);
    }
}

TEST_F(TextViewTest, DraggingTheThumbScrollsTheTextBeforeTheRelease) {
    Load(ed, 1000);
    plat::Window bar = view.VScrollBarWindow();
    plat::Rect r = plat::clientRect(bar);
    // The press lands three pixels below the upper arrow button, where the thumb sits while the
    // view is at the top.
    int x = r.width() / 2, thumbY = zuCanvasPane::scrollBarSize + 3;
    hb->injectButton(plat::clientToScreen(bar, {x, thumbY}), 1, true);
    hb->injectMove(plat::clientToScreen(bar, {x, thumbY + r.height() / 2}));
    plat::processPendingEvents();
    int top = ed.ScrollTop();
    EXPECT_GT(top, 300);
    EXPECT_LT(top, 700);
    EXPECT_EQ(ed.CellChar(0, 5), std::to_string(top)[0]);
    EXPECT_EQ(ed.CurLine(), 1); // the cursor stays where it was
    hb->injectButton(plat::clientToScreen(bar, {x, thumbY + r.height() / 2}), 1, false);
    plat::processPendingEvents();
    EXPECT_EQ(ed.ScrollTop(), top);
}

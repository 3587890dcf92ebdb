// A UTF-8 source file in a source window on a headless display: the grid holds its characters
// one per column (a wide one in two, a combining mark over its letter), the cursor's column
// counts characters, and the pixels show the characters themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/zuedTextEditor.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/textedit/zuTextGridText.h"

namespace {

namespace fs = std::filesystem;

zuTextGridCanvas* theView = nullptr;

long HostProc(const plat::Message& m) {
    if (theView && (theView->HandleHostMessage(m) || theView->HandleKeyMessage(m))) return 0;
    return plat::defaultProc(m);
}

struct Editor : zuedTextEditor {
    int column = 0;
    void ReportPosition(int, int col) override { column = col; }
};

class Utf8View : public testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) registered = plat::registerClass({"Utf8ViewHost", HostProc}) == 1;
        ASSERT_EQ(plat::installBackend(std::make_unique<plat::HeadlessBackend>()), 1);
        zuTextEditor::SetSettings(zuTextEdSettings{});
        theView = &view;
        host = plat::createWindow({.className = "Utf8ViewHost", .rect = {0, 0, 520, 120}});
        view.InitializeOn(host, 1);
        plat::setFocus(host);
        plat::processPendingEvents();
    }
    void TearDown() override {
        theView = nullptr;
        plat::destroyWindow(host);
        plat::processPendingEvents();
    }
    void Open(Editor& e, zuTextGridCanvas& v, const char* name) {
        std::string path = std::string(TAVO_FIXTURES) + "/utf8/" + name;
        ASSERT_EQ(e.ReadSourceFile(path.c_str(), 0), 1);
        e.Repaint();
        plat::updateWindow(v.CanvasWindow());
        plat::processPendingEvents();
    }
    // The pixels of one cell, relative to the cell.
    std::vector<plat::Color> Cell(zuTextGridCanvas& v, int row, int col) {
        std::vector<plat::Color> px;
        plat::Surface* s = plat::surfaceOf(v.CanvasWindow());
        plat::Point o = plat::surfaceOrigin(v.CanvasWindow());
        int x0 = o.x + zuTextCanvasPane::margin + col * v.ColumnWidth();
        int y0 = o.y + zuTextCanvasPane::margin + row * v.RowHeight();
        for (int y = y0; y < y0 + v.RowHeight(); ++y)
            for (int x = x0; x < x0 + v.ColumnWidth(); ++x)
                px.push_back(s->colorAt(x, y));
        return px;
    }
    static bool Inked(const std::vector<plat::Color>& px) {
        for (plat::Color c : px)
            if (c != px.front()) return true;
        return false;
    }

    Editor ed;
    zuTextGridCanvas view{ed};
    plat::Window host{};
};

TEST_F(Utf8View, TheGridHoldsTheCharactersOnePerColumn) {
    Open(ed, view, "accents.c");
    EXPECT_EQ(ed.Encoding(), zuTextEncoding::utf8);
    std::string grid = zuTextGridText(ed, false);
    EXPECT_EQ(grid.substr(0, grid.find('\n')), "/* Fichier déjà vu: café € 10 */");
    // The wide characters take two columns each, the combining mark none.
    std::string second = grid.substr(grid.find('\n') + 1);
    EXPECT_EQ(second.substr(0, second.find('\n')), "// 𝄞 clef, 日本 wide, e\u0301 combined");
    EXPECT_EQ(ed.CellUnicode(1, 11), U'\u65E5');
    EXPECT_EQ(ed.CellUnicode(1, 12), zuTextCanvasPane::wideRightHalf);
    EXPECT_EQ(ed.CellChar(1, 22), 'e');
    EXPECT_EQ(ed.CellMark(1, 22), U'\u0301');
    // The cursor's column counts characters: after "日本" it stands at column 16.
    ed.GoToLine(2);
    ed.MoveChars(13, 1);
    EXPECT_EQ(ed.column, 16);
    EXPECT_EQ(ed.CaretCol(), 15);
    ed.MoveToLineEnd(1);
    EXPECT_EQ(ed.column, 33);
}

// "é" of a UTF-8 text is drawn as the same pixels as the byte E9 of a Windows-1252 text, one
// cell wide, where its two bytes once showed as two cells "Ã©".
TEST_F(Utf8View, TheCharactersAreDrawnAsThemselves) {
    Open(ed, view, "accents.c");
    Editor latin;
    zuTextGridCanvas latinView{latin};
    plat::Window other =
        plat::createWindow({.className = "Utf8ViewHost", .rect = {0, 0, 520, 120}});
    latinView.InitializeOn(other, 1);
    Open(latin, latinView, "latin1.c");
    EXPECT_EQ(latin.Encoding(), zuTextEncoding::windows1252);
    EXPECT_EQ(static_cast<unsigned char>(latin.CellChar(0, 6)), 0xE9);
    EXPECT_TRUE(Inked(Cell(view, 0, 23)));
    EXPECT_EQ(Cell(view, 0, 23), Cell(latinView, 0, 6)); // é
    EXPECT_EQ(Cell(view, 0, 25), Cell(latinView, 0, 8)); // €
    EXPECT_EQ(Cell(view, 0, 24), Cell(latinView, 0, 7)); // the blank after é
    EXPECT_TRUE(Inked(Cell(view, 1, 3)));                // 𝄞, or the replacement glyph
    EXPECT_TRUE(Inked(Cell(view, 1, 11)));               // 日
    EXPECT_TRUE(Inked(Cell(view, 1, 22)));               // e with its accent
    fs::path out = fs::path(TAVO_TEST_OUTPUT) / "utf8";
    fs::create_directories(out);
    EXPECT_EQ(plat::surfaceOf(host)->writePng((out / "accents.c.png").string()), 1);
    plat::destroyWindow(other);
}

} // namespace

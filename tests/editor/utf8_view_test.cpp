// A UTF-8 source file in a source window on a headless display: the grid holds its characters
// one per column (a wide one in two, a combining mark over its letter), the cursor's column
// counts characters, and the pixels show the characters themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CanvasHost.h"
#include "editor/zuedTextEditor.h"
#include "zu/textedit/zuTextGridText.h"

namespace {

namespace fs = std::filesystem;

struct Editor : zuedTextEditor {
    int column = 0;
    void ReportPosition(int, int col) override { column = col; }
};

class Utf8View : public canvastest::CanvasHostTest {
protected:
    void SetUp() override { Host(view, 520, 120); }
    void Open(Editor& e, zuTextGridCanvas& v, const char* name) {
        std::string path = std::string(TAVO_FIXTURES) + "/utf8/" + name;
        ASSERT_EQ(e.ReadSourceFile(path.c_str(), 0), 1);
        e.Repaint();
        plat::updateWindow(v.CanvasWindow());
        plat::processPendingEvents();
    }
    // The pixels of one cell, relative to the cell.
    static std::vector<plat::Color> Cell(zuTextGridCanvas& v, int row, int col) {
        return canvastest::CellPixels(v, row, col);
    }
    static bool Inked(const std::vector<plat::Color>& px) {
        for (plat::Color c : px)
            if (c != px.front()) return true;
        return false;
    }

    Editor ed;
    zuTextGridCanvas view{ed};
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
    plat::Window other = canvastest::OpenHost(latinView, 520, 120);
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

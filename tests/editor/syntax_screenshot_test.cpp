// Each language's fixture in a source window on a headless display, written to PNG: every
// coloured character is drawn in its colour, and the dark schemes paint their background.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "CanvasHost.h"
#include "editor/zuedDebugMarks.h"
#include "editor/zuedTextEditor.h"

namespace {

namespace fs = std::filesystem;

int Channel(plat::Color c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

// Whether the pixel is the text colour laid over the background with at least half coverage,
// as the edges of smoothed letters are.
bool IsInk(plat::Color pixel, plat::Color ink, plat::Color background) {
    int best = 0, span = 0;
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(ink, shift) - Channel(background, shift)) > span)
            span = std::abs(Channel(ink, shift) - Channel(background, shift)), best = shift;
    if (span == 0) return pixel == ink;
    double a = double(Channel(pixel, best) - Channel(background, best)) /
               (Channel(ink, best) - Channel(background, best));
    if (a < 0.5 || a > 1.01) return false;
    for (int shift : {0, 8, 16}) {
        double expect = Channel(background, shift) * (1 - a) + Channel(ink, shift) * a;
        if (std::abs(expect - Channel(pixel, shift)) > 40) return false;
    }
    return true;
}

class ScreenshotTest : public canvastest::CanvasHostTest {
protected:
    void SetUp() override {
        out = fs::path(TAVO_TEST_OUTPUT) / "syntax";
        fs::create_directories(out);
        Host(view, 760, 260);
    }
    void TearDown() override {
        CanvasHostTest::TearDown();
        zuedTextEditor::SetLanguagePrefs({});
    }
    void Open(const std::string& name, int scheme) {
        std::string path = std::string(TAVO_FIXTURES) + "/syntax/" + name;
        ASSERT_EQ(ed.ReadSourceFile(path.c_str(), 0), 1);
        ed.DetectFileType(path.c_str(), 0);
        zuedTextEditor::SetLanguagePrefs({.autoIndent = 0, .colorScheme = scheme});
        ed.ApplyColorScheme();
        ed.Repaint();
        plat::updateWindow(host);
        plat::processPendingEvents();
    }
    std::set<plat::Color> CellColors(int row, int col) {
        std::vector<plat::Color> pixels = canvastest::CellPixels(view, row, col);
        return std::set<plat::Color>(pixels.begin(), pixels.end());
    }
    // Every visible letter or sign with a colour of its own shows that colour on screen.
    void ExpectCellsInTheirColours(plat::Color background) {
        int checked = 0;
        for (int r = 0; r < ed.VisibleRows(); ++r)
            for (int c = 0; c < ed.VisibleCols(); ++c) {
                char ch = ed.CellChar(r, c);
                int attr = static_cast<unsigned char>(ed.CellAttr(r, c));
                if (ch <= ' ' || (attr & 0x0F) || !(attr & 0xF0)) continue;
                std::set<plat::Color> cell = CellColors(r, c);
                plat::Color ink = zuAttrColor(attr).Plat();
                bool inked = false;
                for (plat::Color p : cell)
                    inked = inked || IsInk(p, ink, background);
                EXPECT_TRUE(inked)
                    << "row " << r << " col " << c << " '" << ch << "' attr " << attr;
                ++checked;
            }
        EXPECT_GT(checked, 20);
    }
    void Write(const std::string& name) {
        plat::Surface* s = plat::surfaceOf(host);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->writePng((out / name).string()), 1);
    }

    zuedTextEditor ed;
    zuTextGridCanvas view{ed};
    fs::path out;
};

TEST_F(ScreenshotTest, EachLanguageFixtureInItsColours) {
    for (const char* name :
         {"colours.c", "colours.java", "colours.pl", "colours.f", "colours.html", "colours.tex"}) {
        SCOPED_TRACE(name);
        Open(name, 0);
        ExpectCellsInTheirColours(0xFFFFFF);
        Write(std::string(name) + ".png");
    }
}

TEST_F(ScreenshotTest, ADarkSchemePaintsItsBackgroundBehindTheText) {
    Open("colours.c", 3);
    plat::Color midnight = plat::rgb(20, 20, 20);
    ExpectCellsInTheirColours(midnight);
    // An empty cell past a line's end, and a blank between words, show the scheme's background.
    EXPECT_EQ(CellColors(0, ed.VisibleCols() - 1), std::set<plat::Color>{midnight});
    EXPECT_EQ(CellColors(0, 8), std::set<plat::Color>{midnight});
    Write("colours.c.midnight.png");
}

// A scheme applied before the editor's pane exists is the pane's background once it is shown.
TEST_F(ScreenshotTest, ASchemeChosenBeforeThePaneIsItsBackground) {
    zuedTextEditor early;
    zuedTextEditor::SetLanguagePrefs({.autoIndent = 0, .colorScheme = 2});
    early.ApplyColorScheme();
    zuTextGridCanvas pane(early);
    plat::Window other = canvastest::OpenHost(pane, 200, 100);
    plat::updateWindow(other);
    plat::processPendingEvents();
    plat::Surface* s = plat::surfaceOf(pane.CanvasWindow());
    plat::Point o = plat::surfaceOrigin(pane.CanvasWindow());
    EXPECT_EQ(s->colorAt(o.x + 20, o.y + 20), plat::rgb(20, 20, 120));
    plat::destroyWindow(other);
}

// A breakpoint line is black on yellow and the debugger's current line black on red, over the
// language's colours and the highlight.
TEST_F(ScreenshotTest, BreakpointAndCurrentLineShowOverTheColours) {
    std::string path = std::string(TAVO_FIXTURES) + "/syntax/colours.c";
    zuedTheDebugMarks().hasBreakpoint = [path](const std::string& file, int line) {
        return file == path && line == 7;
    };
    zuedTheDebugMarks().currentFile = path;
    zuedTheDebugMarks().currentLine = 9;
    Open("colours.c", 0);
    ed.SetSelection(6, 0, 8, 4);
    ed.Repaint();
    plat::updateWindow(host);
    plat::processPendingEvents();
    Write("colours.c.debug.png");
    zuedTheDebugMarks() = zuedDebugMarks{};
    auto inked = [&](int row, int col, plat::Color ink, plat::Color paper) {
        std::set<plat::Color> cell = CellColors(row, col);
        bool any = false;
        for (plat::Color p : cell)
            any = any || IsInk(p, ink, paper);
        return cell.count(paper) && any;
    };
    EXPECT_TRUE(inked(6, 0, 0x000000, plat::rgb(255, 255, 0)));               // "int" on line 7
    EXPECT_EQ(CellColors(8, 1), std::set<plat::Color>{plat::rgb(255, 0, 0)}); // a blank
    EXPECT_TRUE(inked(8, 8, 0x000000, plat::rgb(255, 0, 0)));
    // The highlight on line 6 and the start of line 8 keeps the highlight colours: the blanks
    // there are not the page's white.
    EXPECT_NE(CellColors(5, 6), std::set<plat::Color>{plat::rgb(255, 255, 255)});
    EXPECT_EQ(CellColors(5, 6), CellColors(7, 1));
}

} // namespace

// Printing a source file: Tab expansion, the header, the pages of a PDF read back with the
// poppler tools, and the print dialog's OK and Cancel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>

#include "editor/zuedPrint.h"
#include "editor/zuedTextEditor.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/window/Keys.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/draw/zuPrinter.h"

namespace {

namespace fs = std::filesystem;

std::string Expanded(const char* line, int tab, int size = 2001) {
    auto out = std::make_unique<char[]>(size_t(size));
    int n = zuedExpandTabs(line, out.get(), size, tab);
    EXPECT_EQ(std::string(out.get()).size(), size_t(n));
    return out.get();
}

TEST(PrintTabs, ATabGoesToTheNextMultipleOfTheSpacing) {
    struct Case {
        const char* line;
        int tab;
        const char* printed;
    } cases[] = {
        {"\tx", 8, "        x"},
        {"ab\tc", 8, "ab      c"},
        {"abcdefgh\ti", 8, "abcdefgh        i"},
        {"\t\tx", 4, "        x"},
        {"a\tb", 1, "a b"},
        {"\tx", 0, "^Ix"},
        {"", 8, ""},
        {"no tabs", 8, "no tabs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expanded(c.line, c.tab), c.printed) << c.line << " " << c.tab;
}

// A line of 1999 Tabs expands to far more than the buffer holds: it is cut, never overrun (the
// buffers are exactly the size given, so the address checker sees a byte written past them).
TEST(PrintTabs, ExpansionStopsAtTheEndOfTheBuffer) {
    std::string tabs(1999, '\t');
    EXPECT_EQ(Expanded(tabs.c_str(), 8), std::string(2000, ' '));
    std::string carets;
    while (carets.size() < 2000)
        carets += "^I";
    EXPECT_EQ(Expanded(tabs.c_str(), 0), carets);
    EXPECT_EQ(Expanded("\t\t", 8, 5), "    ");
    EXPECT_EQ(Expanded("ab", 0, 1), "");
}

TEST(PrintHeader, TitleDateTimeAndPageInTheCLocaleUnlessTheUserNamesOne) {
    std::tm when{};
    when.tm_year = 2026 - 1900, when.tm_mon = 0, when.tm_mday = 5;
    when.tm_hour = 9, when.tm_min = 3, when.tm_sec = 7;
    const char* saved = std::getenv("LC_ALL");
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(zuedPrintHeader("main.c", zuedPrintStamp(when), 2),
              "main.c - 05 Jan 2026 09:03:07 - Page 2");
    // A locale that is not installed leaves the C locale's texts, and nothing breaks.
    setenv("LC_ALL", "xx_XX.nowhere", 1);
    EXPECT_EQ(zuedPrintStamp(when), "05 Jan 2026 09:03:07");
    saved ? setenv("LC_ALL", keep.c_str(), 1) : unsetenv("LC_ALL");
}

std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    pclose(p);
    return out;
}

class PrintTest : public testing::Test {
protected:
    void SetUp() override {
        zuTextEditor::SetSettings(zuTextEdSettings{});
        out = fs::path(TAVO_TEST_OUTPUT) / "print";
        fs::create_directories(out);
    }
    int Pages(const fs::path& pdf) {
        std::string info = Output("pdfinfo '" + pdf.string() + "'");
        std::smatch m;
        return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
    }
    std::string PageText(const fs::path& pdf, int page) {
        std::string n = std::to_string(page);
        return Output("pdftotext -layout -f " + n + " -l " + n + " '" + pdf.string() + "' -");
    }
    // Prints the editor's text to a PDF in the output folder; the pages the editor reports.
    int Print(const std::string& name, const char* title) {
        plat::PrintSettings settings;
        settings.file = (out / name).string();
        fs::remove(settings.file);
        zuPrinter printer;
        EXPECT_TRUE(printer.SetupWith(settings));
        return ed.PrintTextOn(printer, title);
    }
    // How many lines a page holds, from the layout: the first at 2h + 5, one every h + 1, none
    // below the page height less 72.
    static int LinesPerPage() {
        plat::PrintSettings settings;
        zuPrinter printer;
        printer.SetupWith(settings);
        zuPrintDC dc(0);
        dc.SetPrinter(&printer);
        dc.SetFont(zuFont(5, 8));
        int ascent = 0, descent = 0;
        int h = dc.TextHeight(ascent, descent);
        return (dc.GetPhysHeight() - 72 - (2 * h + 5)) / (h + 1) + 1;
    }

    zuedTextEditor ed;
    fs::path out;
};

const std::regex
    header("main\\.c - (\\d\\d [A-Za-z]{3} \\d{4} \\d\\d:\\d\\d:\\d\\d) - Page (\\d+)");

TEST_F(PrintTest, A150LineFileFillsThePagesTheLayoutGivesEachWithItsHeader) {
    for (int n = 1; n <= 150; ++n)
        ed.AddLine(((n == 2 ? "\t" : "") +
                    ("int line" + std::to_string(n) + " = " + std::to_string(n) + ";"))
                       .c_str());
    int perPage = LinesPerPage();
    ASSERT_GT(perPage, 20);
    int pages = (150 + perPage - 1) / perPage;
    EXPECT_EQ(Print("c150.pdf", "main.c"), pages);
    fs::path pdf = out / "c150.pdf";
    ASSERT_EQ(Pages(pdf), pages);
    std::string stamp;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        std::string text = PageText(pdf, p);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, header)) << text.substr(0, 200);
        EXPECT_EQ(std::stoi(m[2]), p);
        // The date and time were taken once: every page shows the same.
        if (p == 1) stamp = m[1];
        EXPECT_EQ(m[1], stamp);
        int first = (p - 1) * perPage + 1, last = std::min(150, p * perPage);
        EXPECT_NE(text.find("int line" + std::to_string(first) + " ="), std::string::npos);
        EXPECT_NE(text.find("int line" + std::to_string(last) + " ="), std::string::npos);
        if (last < 150) {
            EXPECT_EQ(text.find("int line" + std::to_string(last + 1) + " ="), std::string::npos);
        }
    }
    // The line that starts with a Tab is printed indented by the tab spacing.
    EXPECT_NE(PageText(pdf, 1).find("\n        int line2 = 2;"), std::string::npos);
    // Printing leaves the text as it was.
    EXPECT_EQ(std::string(ed.LineText(2), size_t(ed.LineLength(2))), "\tint line2 = 2;");
}

TEST_F(PrintTest, AnEmptyTextPrintsOnePageWithTheHeaderOnly) {
    EXPECT_EQ(Print("empty.pdf", "main.c"), 1);
    fs::path pdf = out / "empty.pdf";
    ASSERT_EQ(Pages(pdf), 1);
    std::string text = PageText(pdf, 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, header)) << text;
    EXPECT_EQ(m[2], "1");
    // Nothing but the header and white space.
    std::string rest = std::regex_replace(text, header, "");
    EXPECT_EQ(rest.find_first_not_of(" \n\f"), std::string::npos) << rest;
}

// A UTF-8 text prints its characters, not their bytes; a Windows-1252 one its bytes' characters.
TEST_F(PrintTest, EachEncodingPrintsItsCharacters) {
    ed.AddLine("// caf\xC3\xA9 \xE2\x82\xAC");
    ed.SetEncoding(zuTextEncoding::utf8);
    ASSERT_EQ(Print("utf8.pdf", "main.c"), 1);
    EXPECT_NE(PageText(out / "utf8.pdf", 1).find("// café €"), std::string::npos);
    ed.ResetBuffer();
    ed.AddLine("// caf\xE9 \x80");
    ed.SetEncoding(zuTextEncoding::windows1252);
    ASSERT_EQ(Print("latin1.pdf", "main.c"), 1);
    EXPECT_NE(PageText(out / "latin1.pdf", 1).find("// café €"), std::string::npos);
}

// The print dialog run headless: the user's answer comes from the idle handler.
class PrintDialogTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        auto backend = std::make_unique<plat::HeadlessBackend>();
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        ASSERT_EQ(plat::registerControlClasses(), 1);
    }
    void TearDown() override { hb->setIdleHandler({}); }
    plat::HeadlessBackend* hb = nullptr;
};

TEST_F(PrintDialogTest, CancellingTheDialogBeepsAndPrintsNothing) {
    ed.AddLine("int x;");
    bool answered = false;
    hb->setIdleHandler([&] {
        if (answered) return false;
        answered = true;
        hb->injectKey(plat::Key::Esc);
        return true;
    });
    int beeps = hb->beeps();
    ed.PrintText("main.c");
    EXPECT_TRUE(answered);
    EXPECT_EQ(hb->beeps(), beeps + 1);
    EXPECT_EQ(std::string(ed.LineText(1), size_t(ed.LineLength(1))), "int x;");
}

TEST_F(PrintDialogTest, PrintingToAFileFromTheDialogWritesThePdf) {
    ed.AddLine("int x;");
    fs::path pdf = out / "dialog.pdf";
    fs::remove(pdf);
    int step = 0;
    hb->setIdleHandler([&] {
        plat::Window d = plat::activeWindow();
        if (step == 0 && plat::isDialog(d)) {
            plat::setDialogItemText(d, 1152, pdf.string());
            hb->injectKey(plat::Key::Enter);
            return ++step, true;
        }
        return false;
    });
    int beeps = hb->beeps();
    ed.PrintText("main.c");
    EXPECT_EQ(step, 1);
    EXPECT_EQ(hb->beeps(), beeps);
    ASSERT_EQ(Pages(pdf), 1);
    EXPECT_NE(PageText(pdf, 1).find("int x;"), std::string::npos);
}

} // namespace

// Printing a source file: every line in an 8-point fixed font, Tabs expanded, no colours, a bold
// header on every page, through the print dialog to a printer or a PDF file.
#include "editor/zuedPrint.h"

#include "platform/window/Text1252.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "editor/zuedTextEditor.h"
#include "zu/app/zuApp.h"
#include "zu/dialog/zuUtil.h"
#include "zu/draw/zuPrinter.h"

namespace {

// Page units are thirds of a millimetre: the margins at the top and left are 12 mm, and a line
// starts a new page once it would stand in the bottom 24 mm.
constexpr int marginUnits = 36;
constexpr int bottomUnits = 72;
constexpr int pointSize = 8;
constexpr int fixedPitch = 5, normalWeight = 8, boldWeight = 9, uprightStyle = 8;

// Where one page's lines go: the header's font, the body's font and the line height.
struct PageLayout {
    PageLayout(zuPrintDC& dc, const char* title, std::string stamp)
        : dc(dc), title(title ? title : ""), stamp(std::move(stamp)) {}
    zuPrintDC& dc;
    zuFont body{fixedPitch, pointSize, uprightStyle, normalWeight};
    zuFont header{fixedPitch, pointSize, uprightStyle, boldWeight};
    std::string title;
    std::string stamp;
    int lineHeight = 0;

    int FirstLineY() const { return 2 * lineHeight + 5; }
    void Header(int page) {
        dc.SetFont(header);
        dc.DrawText(0, lineHeight + 1, zuedPrintHeader(title.c_str(), stamp, page).c_str());
        dc.SetFont(body);
    }
};

} // namespace

int zuedExpandTabs(const char* line, char* out, int size, int tabSpacing) {
    if (size < 1) return 0;
    int n = 0;
    for (; *line && n < size - 1; ++line) {
        if (*line != '\t') {
            out[n++] = *line;
        } else if (tabSpacing < 1) {
            out[n++] = '^';
            if (n < size - 1) out[n++] = 'I';
        } else {
            do
                out[n++] = ' ';
            while (n % tabSpacing != 0 && n < size - 1);
        }
    }
    out[n] = '\0';
    return n;
}

// The time texts of the locale the user's environment names; the C locale's when it names none,
// or one that is not installed.
static std::locale UserTimeLocale() {
    try {
        return std::locale(std::locale::classic(), std::locale(""), std::locale::time);
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

std::string zuedPrintStamp(const std::tm& when) {
    std::ostringstream out;
    out.imbue(UserTimeLocale());
    out << std::put_time(&when, "%d %b %Y %X");
    return out.str();
}

std::string zuedPrintHeader(const char* title, const std::string& stamp, int page) {
    return std::string(title ? title : "") + " - " + stamp + " - Page " + std::to_string(page);
}

void zuedTextEditor::PrintText(const char* title) {
    // The dialog is modal over the frame, so nothing else is done while it is open.
    zuApp* app = CurrentApp();
    zuPrinter printer;
    if (!printer.Setup("", app ? app->Frame() : plat::Window{})) {
        Beep();
        return;
    }
    PrintTextOn(printer, title);
}

int zuedTextEditor::PrintTextOn(zuWinPrinter& printer, const char* title) {
    zuPrintDC dc(0);
    dc.SetPrinter(&printer);
    // One reading of the clock for every page, so that no two headers differ.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    PageLayout page(dc, title, zuedPrintStamp(local));
    dc.SetFont(page.body);
    int ascent = 0, descent = 0;
    page.lineHeight = dc.TextHeight(ascent, descent);
    dc.SetTranslation(marginUnits, marginUnits);
    if (!dc.BeginPrinting()) return 0;

    int pageNumber = 1;
    page.Header(pageNumber);
    int y = page.FirstLineY();
    char line[maxLine + 2];
    char shown[maxLine + 2];
    for (int n = 1, last = LastLine(); n <= last; ++n) {
        if (y > dc.GetPhysHeight() - bottomUnits) {
            dc.EndPage();
            dc.BeginPage();
            page.Header(++pageNumber);
            y = page.FirstLineY();
        }
        GetLine(line, maxLine + 1, n);
        zuedExpandTabs(line, shown, sizeof shown, Settings().tabSpacing);
        // The page is drawn in Windows-1252; a UTF-8 line's characters go over in that form,
        // '?' for those it lacks, rather than as their bytes.
        dc.DrawText(0, y, IsUtf8() ? plat::cp1252FromUtf8(shown).c_str() : shown);
        y += page.lineHeight + 1;
    }
    dc.EndPrinting();
    return pageNumber;
}

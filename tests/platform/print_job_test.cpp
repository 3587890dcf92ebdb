// Printing: the printer list from lpstat, the lp command, and print jobs written as PDF files.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/print/PrintDialog.h"
#include "platform/print/Printer.h"

namespace {

namespace fs = std::filesystem;

// Checks the parsing of printer lists, the words of the lp command, print jobs that write PDF
// files, and the validation of print dialog fields. printPages takes a job through begin, then
// beginPage, drawing and endPage for each page, and last end, giving 0 at the first refusal. Page
// counts and sizes are read back with pdfinfo, so those checks need it installed. tempPdf puts the
// process id in each name to keep runs at the same time apart.
std::string tempPdf(const std::string& name) {
    return (fs::temp_directory_path() / (name + std::to_string(getpid()) + ".pdf")).string();
}

// What pdfinfo says about a file; empty when it is not installed or the file is no PDF.
std::string pdfinfo(const std::string& path) {
    std::string cmd = "pdfinfo '" + path + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return std::string();
    std::string out;
    std::array<char, 512> buf;
    // fread gives 0 at the end of the output, so output longer than the buffer is gathered in
    // several rounds.
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        out.append(buf.data(), n);
    pclose(p);
    return out;
}

// The value of one "Key:   value" line of pdfinfo's output; empty when there is none.
std::string infoField(const std::string& info, const std::string& key) {
    // The newline in front ties the key to the start of a line, so the very first line of the
    // output is never found. For "\nPages:   2\n", at is 0, the search for the value starts at 5 +
    // 2 = 7, b is 10 and e is 11, which gives "2".
    size_t at = info.find("\n" + key + ":");
    if (at == std::string::npos) return std::string();
    size_t b = info.find_first_not_of(' ', at + key.size() + 2);
    size_t e = info.find('\n', b);
    return b == std::string::npos ? std::string() : info.substr(b, e - b);
}

bool havePdfinfo() {
    // The shell's command -v exits with 0 only when it finds the program.
    return std::system("command -v pdfinfo >/dev/null 2>&1") == 0;
}

// Draws pages numbered 1..n, each with a line and its number.
int printPages(plat::PrintJob& job, int n) {
    if (!job.begin()) return 0;
    for (int i = 1; i <= n; ++i) {
        if (!job.beginPage()) return 0;
        plat::Dc* dc = job.page();
        if (!dc) return 0;
        dc->line(0, 0, dc->width() / 2, dc->height() / 2);
        dc->textOut(100, 100, "Page " + std::to_string(i));
        if (!job.endPage()) return 0;
    }
    return job.end();
}

TEST(Lpstat, ParsesBothForms) {
    // The short form has one name per line. The blank line and the second "office" are dropped,
    // and the order is kept.
    EXPECT_EQ(plat::parseLpstatNames("office\nlab_color\n\noffice\n"),
              (std::vector<std::string>{"office", "lab_color"}));
    // In the long form the name is the first word. Leading blanks and the carriage return do not
    // matter, and a printer that refuses requests is listed too.
    EXPECT_EQ(
        plat::parseLpstatNames("office accepting requests since Mon 01 Jan 2024 10:00:00 AM UTC\r\n"
                               "  pdf not accepting requests since Tue\n"),
        (std::vector<std::string>{"office", "pdf"}));
    EXPECT_TRUE(plat::parseLpstatNames("").empty());
    auto printers = plat::availablePrinters();
    ASSERT_FALSE(printers.empty());
    // Printing to a file is offered last, so the list has an entry even without real printers.
    EXPECT_EQ(printers.back(), plat::printToFileName);
}

TEST(Lpstat, LpWordsNeverGoThroughAShell) {
    plat::PrintSettings s;
    s.printer = "office";
    s.copies = 3;
    // Each word is its own argument, so the blank and the semicolon stay inside the file name. The
    // "--" ends the options, or a name starting with "-o" would be read as one.
    EXPECT_EQ(plat::lpCommand(s, "-odd name;rm x.pdf", "Job"),
              (std::vector<std::string>{"lp", "-d", "office", "-t", "Job", "-n", "3", "--",
                                        "-odd name;rm x.pdf"}));
    s.copies = 1;
    // A single copy needs no -n, and without a title -t is left out.
    EXPECT_EQ(plat::lpCommand(s, "a.pdf"),
              (std::vector<std::string>{"lp", "-d", "office", "--", "a.pdf"}));
}

TEST(PrintJob, TwoPagesToPdfOfTheRightSize) {
    plat::PrintSettings s;
    s.file = tempPdf("print-two-");
    s.dpi = 150;
    plat::PrintJob job(s);
    EXPECT_EQ(job.pageWidth(), 1240); // 210 mm at 150 dpi
    // 297 mm at 150 dpi is 1753.94 pixels, so sizes are rounded, not cut off.
    EXPECT_EQ(job.pageHeight(), 1754);
    ASSERT_TRUE(printPages(job, 2)) << job.error();
    EXPECT_EQ(job.pagesDrawn(), 2);
    ASSERT_TRUE(fs::exists(s.file));
    if (!havePdfinfo()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    std::string info = pdfinfo(s.file);
    EXPECT_EQ(infoField(info, "Pages"), "2") << info;
    // 210 mm is 595.276 points. Going by the 1240 pixels would give 595.2, so the page size must
    // come from the millimetres.
    EXPECT_EQ(infoField(info, "Page size"), "595.276 x 841.89 pts (A4)") << info;
    fs::remove(s.file);
}

TEST(PrintJob, PageRangeKeepsOnlyItsPages) {
    plat::PrintSettings s;
    s.file = tempPdf("print-range-");
    s.widthMm = 100;
    s.heightMm = 50;
    s.fromPage = 2;
    s.toPage = 3;
    plat::PrintJob job(s);
    ASSERT_TRUE(printPages(job, 4)) << job.error();
    // Pages outside the range are still drawn and counted. Only pages 2 and 3 reach the file.
    EXPECT_EQ(job.pagesDrawn(), 4);
    if (havePdfinfo()) {
        std::string info = pdfinfo(s.file);
        EXPECT_EQ(infoField(info, "Pages"), "2") << info;
        EXPECT_EQ(infoField(info, "Page size"), "283.465 x 141.732 pts") << info;
    }
    // Must go before the next job, whose check that no file exists uses the same name.
    fs::remove(s.file);

    s.fromPage = s.toPage = 9; // nothing in range: refused, and no file is left
    plat::PrintJob none(s);
    EXPECT_FALSE(printPages(none, 2));
    EXPECT_FALSE(none.error().empty());
    EXPECT_FALSE(fs::exists(s.file));
}

TEST(PrintJob, RefusesBadUseAndKeepsAnExistingFileOnAbort) {
    plat::PrintSettings s; // to file, but no file named
    plat::PrintJob noFile(s);
    EXPECT_FALSE(noFile.begin());
    EXPECT_FALSE(noFile.error().empty());
    // After a refused begin the other calls must fail quietly, and page gives null.
    EXPECT_FALSE(noFile.beginPage());
    EXPECT_EQ(noFile.page(), nullptr);
    EXPECT_FALSE(noFile.end());

    s.file = tempPdf("print-keep-");
    {
        FILE* f = std::fopen(s.file.c_str(), "w");
        std::fputs("old", f);
        std::fclose(f);
    }
    plat::PrintJob job(s);
    ASSERT_TRUE(job.begin());
    EXPECT_FALSE(job.begin());
    ASSERT_TRUE(job.beginPage());
    EXPECT_FALSE(job.beginPage());
    // Aborts with a page still open. What was drawn must not have reached the named file, whose
    // three bytes are checked below.
    job.abort();
    EXPECT_FALSE(job.isPrinting());
    EXPECT_EQ(fs::file_size(s.file), 3u); // the old file is untouched
    fs::remove(s.file);

    // s.file is still set, but naming a printer sends the job to lp.
    s.printer = "no-such-printer-here";
    plat::PrintJob toLp(s);
    EXPECT_FALSE(printPages(toLp, 1)); // lp missing or refusing: reported, not success
    EXPECT_FALSE(toLp.error().empty());
}

TEST(PrintFields, ChecksCopiesRangeAndFile) {
    plat::PrintDialogOptions o;
    o.allowCopies = o.allowPageRange = true;
    o.minPage = 1;
    o.maxPage = 10;
    std::vector<std::string> printers = {"office", plat::printToFileName};
    plat::PrintSettings s;
    std::string err;
    // Entry 0 is "office", blanks around the copies are ignored, and an empty last page means
    // maxPage, here 10.
    EXPECT_TRUE(plat::applyPrintFields(o, printers, 0, "", " 2 ", "3", "", s, err));
    EXPECT_EQ(s.printer, "office");
    EXPECT_EQ(s.copies, 2);
    EXPECT_EQ(s.fromPage, 3);
    EXPECT_EQ(s.toPage, 10);
    // Each row spoils one thing: an index past the two printers, a blank file name, copies of 0,
    // 1000 or "2x", a reversed range, and pages below 1 or above 10.
    struct Bad {
        int printer;
        const char* file;
        const char* copies;
        const char* from;
        const char* to;
    } bad[] = {{2, "", "1", "", ""},    {1, "  ", "1", "", ""}, {0, "", "0", "", ""},
               {0, "", "1000", "", ""}, {0, "", "2x", "", ""},  {0, "", "1", "5", "4"},
               {0, "", "1", "0", "3"},  {0, "", "1", "", "11"}};
    for (const Bad& b : bad) {
        plat::PrintSettings kept = s;
        err.clear();
        EXPECT_FALSE(plat::applyPrintFields(o, printers, b.printer, b.file, b.copies, b.from, b.to,
                                            kept, err));
        EXPECT_FALSE(err.empty());
        // In the rows where copies is a valid "1", finding 2 here shows that nothing was stored
        // before all the fields were checked.
        EXPECT_EQ(kept.copies, 2);
    }
    o.allowCopies = o.allowPageRange = false; // not offered: ignored, one copy of every page
    ASSERT_TRUE(plat::applyPrintFields(o, printers, 1, "out.pdf", "junk", "x", "y", s, err));
    EXPECT_TRUE(s.toFile());
    EXPECT_EQ(s.file, "out.pdf");
    EXPECT_EQ(s.copies, 1);
    // The range 3 to 10 from the first call must be reset. Page 0 stands for no range.
    EXPECT_EQ(s.fromPage, 0);
}

} // namespace

// Printers, print settings and print jobs: pages drawn through a Dc onto a PDF, then printed.
#pragma once

#include "platform/draw/Dc.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

// The name the print dialog lists for writing the document to a PDF file instead.
inline constexpr const char* printToFileName = "Print to file (PDF)";

// The names of the CUPS destinations in the output of `lpstat -e` (one name a line) or of
// `lpstat -a` ("NAME accepting requests since ..."): the first word of each line, blank lines
// and duplicates dropped, in the order given.
std::vector<std::string> parseLpstatNames(const std::string& output);

// The printers there are: the CUPS destinations when lpstat can be run (none otherwise), and
// always printToFileName last.
std::vector<std::string> availablePrinters();

// What a job is printed on and how.
struct PrintSettings {
    std::string printer = printToFileName;
    std::string file;     // the PDF to write when printing to file
    double widthMm = 210; // the page size (A4 by default)
    double heightMm = 297;
    int dpi = 300;    // page pixels per inch
    int copies = 1;   // 1..999; a PDF file always holds one
    int fromPage = 0; // 1-based page range; 0 and 0 print every page
    int toPage = 0;
    bool toFile() const { return printer == printToFileName; }
};

// The words that send file to a printer: lp -d PRINTER [-t TITLE] [-n COPIES] -- FILE. They are
// run as they are, never through a shell. The page range is not among them: a job's file
// holds the pages of its range only.
std::vector<std::string> lpCommand(const PrintSettings& settings, const std::string& file,
                                   const std::string& title = std::string());

// A print job: begin(), then beginPage() / page() / endPage() for each page, end(). Every page
// is counted; pages outside the range are drawn on a context that throws them away, so callers
// draw every page alike. end() writes the file or hands it to lp. Operations answer 1 done, 0
// refused or failed; error() then says why.
class PrintJob {
public:
    explicit PrintJob(const PrintSettings& settings);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    const PrintSettings& settings() const { return settings_; }
    // The page in context pixels at the settings' resolution.
    int pageWidth() const;
    int pageHeight() const;

    // Starts the document; 0 when it is started already or its file cannot be made.
    int begin(const std::string& documentName = "ZuPrintJob");
    bool isPrinting() const;
    int beginPage();
    // The open page's context, or null when no page is open.
    Dc* page();
    int endPage();
    // Ends an open page and the document: writes the file, or sends it with lp and removes
    // the temporary file. 0 when nothing was begun, no page was kept or sending failed.
    int end();
    // Drops the document without printing anything.
    void abort();
    int pagesDrawn() const { return pageNumber_; }
    const std::string& error() const { return error_; }

private:
    bool inRange(int page) const;
    int send();

    PrintSettings settings_;
    struct Pages;
    std::unique_ptr<Pages> pages_;
    std::string documentName_;
    std::string path_;
    int pageNumber_ = 0;
    bool onKeptPage_ = false;
    std::string error_;
};

} // namespace plat

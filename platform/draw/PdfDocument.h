// A printed document as a PDF file: pages drawn through the same device context as the screen.
#pragma once

#include "platform/draw/Dc.h"

#include <memory>
#include <string>

namespace plat {

// Usage: open(), then beginPage(), draw on page(), endPage() as often as needed, close().
// The page context measures width() x height() pixels at the chosen dots per inch.
class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Starts the file with pages of widthPt x heightPt points (1/72 inch); 1 done, 0 failed.
    int open(const std::string& path, double widthPt, double heightPt, int dpi = 300);
    bool isOpen() const;
    // Starts a page; 0 when no document is open or a page is already open.
    int beginPage();
    // The context of the open page, or null when no page is open.
    Dc* page();
    // Ends the open page; 0 when none is open.
    int endPage();
    // Ends an open page and finishes the file; 1 done, 0 when nothing was open or writing failed.
    int close();
    int pageCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace plat

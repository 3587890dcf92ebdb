// Printed documents written as PDF files, one device context per page.
#include "platform/draw/PdfDocument.h"

#include "platform/draw/DcImpl.h"

#include <cairo-pdf.h>

#include <cmath>

namespace plat {

// Keeps one cairo PDF surface from open() to close() and lends it to one page at a time.
// beginPage() wraps a fresh cairo context, scaled from dots to points, in a Dc; endPage() drops
// that Dc and then emits the page. Calls made out of order return 0 and change nothing.
struct PdfDocument::Impl {
    cairo_surface_t* pdf = nullptr;
    std::unique_ptr<Dc> page;
    double widthPt = 0;
    double heightPt = 0;
    int dpi = 300;
    int pages = 0;
};

PdfDocument::PdfDocument() : d_(std::make_unique<Impl>()) {}

// A failed write goes unreported here; only a direct close() returns it.
PdfDocument::~PdfDocument() {
    close();
}

int PdfDocument::open(const std::string& path, double widthPt, double heightPt, int dpi) {
    // The size tests are negated so that NaN is refused too.
    if (d_->pdf || !(widthPt >= 1 && widthPt <= 14400) || !(heightPt >= 1 && heightPt <= 14400) ||
        dpi < 10 || dpi > 2400)
        return 0;
    cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), widthPt, heightPt);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return 0;
    }
    d_->pdf = s;
    d_->widthPt = widthPt;
    d_->heightPt = heightPt;
    d_->dpi = dpi;
    d_->pages = 0;
    return 1;
}

bool PdfDocument::isOpen() const {
    return d_->pdf != nullptr;
}

int PdfDocument::beginPage() {
    if (!d_->pdf || d_->page) return 0;
    auto impl = std::make_unique<Dc::Impl>();
    impl->page = true;
    impl->dpi = d_->dpi;
    impl->cr = cairo_create(d_->pdf);
    // Page pixels are dots at the chosen resolution; cairo's own unit is the point.
    cairo_scale(impl->cr, 72.0 / d_->dpi, 72.0 / d_->dpi);
    // For example, 595 points at 300 dpi give 2479.17, so 2479 pixels.
    int w = int(std::lround(d_->widthPt * d_->dpi / 72.0));
    int h = int(std::lround(d_->heightPt * d_->dpi / 72.0));
    impl->area = {0, 0, w, h};
    impl->clip = {impl->area};
    d_->page.reset(new Dc(std::move(impl)));
    d_->pages += 1;
    return 1;
}

Dc* PdfDocument::page() {
    return d_->page.get();
}

int PdfDocument::endPage() {
    if (!d_->page) return 0;
    d_->page.reset();
    cairo_surface_show_page(d_->pdf);
    return 1;
}

int PdfDocument::close() {
    if (!d_->pdf) return 0;
    endPage();
    // Finishing writes out what is pending, so the status is read after it and before the surface
    // is released.
    cairo_surface_finish(d_->pdf);
    bool ok = cairo_surface_status(d_->pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(d_->pdf);
    d_->pdf = nullptr;
    return ok ? 1 : 0;
}

int PdfDocument::pageCount() const {
    // Includes a page still open, and keeps its value after close() until the next successful
    // open().
    return d_->pages;
}

} // namespace plat

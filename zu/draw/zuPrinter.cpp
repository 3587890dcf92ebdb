// Printer selection and printer contexts on the drawing layer's print jobs.
#include "zu/draw/zuPrinter.h"

#include "platform/print/PrintDialog.h"

#include <algorithm>
#include <cmath>

// Keeps the chosen printer's settings and runs print jobs page by page. A successful setup stores
// the settings in the printer object and in a shared copy that seeds the next dialog. SetPrinter
// must give the context its own copy before BeginPrinting, which starts the job and its first
// page; EndPage and BeginPage then step through further pages, and EndPrinting finishes the job.
int zuWinPrinter::objects = 0;

namespace {

// The setup every printer object shares: the choice last made.
std::unique_ptr<plat::PrintSettings>& Shared() {
    static std::unique_ptr<plat::PrintSettings> setup;
    return setup;
}

} // namespace

zuWinPrinter::zuWinPrinter() {
    ++objects;
}

zuWinPrinter::~zuWinPrinter() {
    if (--objects == 0) Shared().reset();
}

const plat::PrintSettings* zuWinPrinter::SharedSetup() {
    return Shared().get();
}

void zuWinPrinter::Select(const plat::PrintSettings& settings) {
    selected = std::make_unique<plat::PrintSettings>(settings);
    Shared() = std::make_unique<plat::PrintSettings>(settings);
    // Three units to the millimetre: a 210 x 297 mm page becomes 630 x 891.
    pageWidth = int(std::lround(settings.widthMm * 3));
    pageHeight = int(std::lround(settings.heightMm * 3));
}

bool zuPrinter::Setup(const char*, plat::Window owner) {
    if (HasHandle()) return false;
    plat::PrintDialogOptions options;
    options.allowCopies = false;
    options.allowPageRange = false;
    plat::PrintSettings settings = SharedSetup() ? *SharedSetup() : plat::PrintSettings();
    settings.copies = 1;
    if (plat::printDialog(owner, options, settings) != 1) return false;
    Select(settings);
    return HasHandle();
}

bool zuPrinter::SetupWith(const plat::PrintSettings& settings) {
    if (HasHandle() || settings.widthMm <= 0 || settings.heightMm <= 0 || settings.dpi < 1)
        return false;
    Select(settings);
    return true;
}

zuWinPrinterDC::zuWinPrinterDC(int pageUnits) {
    printer = pageUnits == 0 ? 1 : -1;
}

zuWinPrinterDC::~zuWinPrinterDC() {
    // The handle came from the job's page, so it is dropped before the job goes. A job still held
    // here was not finished by EndPrinting and is aborted.
    depth = 0;
    dc = nullptr;
    if (job) job->abort();
}

void zuWinPrinterDC::SetPrinter(zuWinPrinter* p) {
    // A printer with nothing chosen leaves the context's earlier settings, if any, in place.
    if (!p || !p->Settings()) return;
    settings = std::make_unique<plat::PrintSettings>(*p->Settings());
    if (printer > 0) {
        physWidth = p->PageWidth();
        physHeight = p->PageHeight();
    } else {
        // Size in device pixels: 210 mm at 300 dpi is 210 * 300 / 25.4, rounded to 2480.
        physWidth = int(std::lround(settings->widthMm * settings->dpi / 25.4));
        physHeight = int(std::lround(settings->heightMm * settings->dpi / 25.4));
    }
}

bool zuWinPrinterDC::BeginPrinting() {
    if (!settings || (job && job->isPrinting())) return false;
    pageCount = 0;
    job = std::make_unique<plat::PrintJob>(*settings);
    if (job->begin("ZuPrintJob") != 1) {
        error = job->error();
        job.reset();
        return false;
    }
    BeginPage();
    return pageOpen;
}

void zuWinPrinterDC::BeginPage() {
    if (!job || !job->isPrinting() || pageOpen) return;
    if (job->beginPage() != 1) return;
    ++pageCount;
    pageOpen = true;
    // Drawing held across pages goes on with the new page's handle.
    if (depth > 0) {
        dc = OpenHandle();
        if (dc) ApplyState();
    }
}

void zuWinPrinterDC::EndPage() {
    if (!job || !pageOpen) return;
    // The page's handle goes with the page; drawing held meanwhile draws nothing.
    if (depth > 0) dc = nullptr;
    job->endPage();
    pageOpen = false;
}

void zuWinPrinterDC::EndPrinting() {
    if (!job) return;
    // Closes a page left open; after an explicit EndPage this does nothing.
    EndPage();
    if (job->end() != 1) error = job->error();
    job.reset();
}

plat::Dc* zuWinPrinterDC::OpenHandle() {
    return job && pageOpen ? job->page() : nullptr;
}

int zuWinPrinterDC::Dpi() {
    return settings ? settings->dpi : 300;
}

// In page units a third of a millimetre maps onto the page's pixels alike in both directions.
void zuWinPrinterDC::MapScale(int& mult, int& div) {
    if (printer <= 0 || !settings) return;
    // An inch is 25.4 mm or 76.2 page units, so the factor dpi / 76.2 is written as dpi * 10 / 762
    // to stay in integers: at 300 dpi, 762 units cover 3000 pixels. Multiplying keeps the scale
    // the caller passed in.
    mult *= std::max(settings->dpi, 1) * 10;
    div *= 762;
}

// Printer selection and the contexts that draw printer pages.
#pragma once

#include "platform/print/Printer.h"
#include "platform/window/Message.h"
#include "zu/draw/zuDC.h"

#include <memory>

// A selected printer: its settings once chosen and the page size in page units (one third of
// a millimetre). The setup data is shared by every printer object and freed with the last one.
class zuWinPrinter {
public:
    zuWinPrinter();
    virtual ~zuWinPrinter();
    zuWinPrinter(const zuWinPrinter&) = delete;
    zuWinPrinter& operator=(const zuWinPrinter&) = delete;

    // Whether a printer has been chosen.
    bool HasHandle() const { return selected != nullptr; }
    const plat::PrintSettings* Settings() const { return selected.get(); }
    int PageWidth() const { return pageWidth; }
    int PageHeight() const { return pageHeight; }
    // The setup data all printer objects share (the last choice made); null when none is left.
    static const plat::PrintSettings* SharedSetup();
    static int ObjectCount() { return objects; }

protected:
    // Takes the chosen settings: the page size becomes millimetres x 3.
    void Select(const plat::PrintSettings& settings);

private:
    std::unique_ptr<plat::PrintSettings> selected;
    int pageWidth = 0;
    int pageHeight = 0;
    static int objects;
};

class zuPrinter : public zuWinPrinter {
public:
    // Shows the print dialog over the owner (no copies, page numbers or selection); on OK keeps
    // the printer. Returns whether a printer is kept; a printer already chosen is not set up
    // again (false). The name is not used.
    bool Setup(const char* name, plat::Window owner = {});
    // The same without the dialog, for settings chosen elsewhere.
    bool SetupWith(const plat::PrintSettings& settings);
};

// Draws on the pages of a print job on the chosen printer.
class zuWinPrinterDC : public zuWinDC {
public:
    // pageUnits 0: coordinates in thirds of a millimetre; otherwise device pixels.
    explicit zuWinPrinterDC(int pageUnits = 0);
    ~zuWinPrinterDC() override;

    void Clear() override {}
    void ClearRect(int, int, int, int) override {}
    bool BeginPrinting() override;
    void EndPrinting() override;
    void BeginPage() override;
    void EndPage() override;
    void SetBackground(zuRGB color) override { background = color; }
    void SetPrinter(zuWinPrinter* printer) override;

    int PagesStarted() const { return pageCount; }
    // The job being printed, if any (tests and the status line).
    const plat::PrintJob* Job() const { return job.get(); }
    const std::string& LastError() const { return error; }

protected:
    plat::Dc* OpenHandle() override;
    int Dpi() override;
    void MapScale(int& mult, int& div) override;

private:
    std::unique_ptr<plat::PrintSettings> settings;
    std::unique_ptr<plat::PrintJob> job;
    int pageCount = 0;
    bool pageOpen = false;
    std::string error;
};

class zuPrintDC : public zuWinPrinterDC {
public:
    explicit zuPrintDC(int pageUnits = 0) : zuWinPrinterDC(pageUnits) {}
};

// The print dialog: the printer, the output file, copies and the page range.
#pragma once

#include "platform/print/Printer.h"
#include "platform/window/Message.h"

#include <string>
#include <vector>

namespace plat {

// What the caller lets the user change.
struct PrintDialogOptions {
    std::string title = "Print";
    bool allowCopies = false;
    bool allowPageRange = false;
    int minPage = 1; // the pages a range may name
    int maxPage = 9999;
    // The printers listed; empty asks availablePrinters().
    std::vector<std::string> printers;
};

// Checks the dialog's fields as text and fills settings from them: the printer by its index in
// printers, the file (required for printing to file), copies and range (ignored where not
// allowed). 1 done; 0 with error set to the reason (nothing of settings changed).
int applyPrintFields(const PrintDialogOptions& options, const std::vector<std::string>& printers,
                     int printerIndex, const std::string& file, const std::string& copies,
                     const std::string& fromPage, const std::string& toPage,
                     PrintSettings& settings, std::string& error);

// Runs the dialog modally over owner: 1 with settings filled in on OK, 0 when cancelled.
int printDialog(Window owner, const PrintDialogOptions& options, PrintSettings& settings);

} // namespace plat

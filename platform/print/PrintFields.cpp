// Checking the print dialog's fields and turning them into print settings.
#include "platform/print/PrintDialog.h"

#include <charconv>

namespace plat {

namespace {

// A whole decimal number within lo..hi, blanks around it allowed.
bool readNumber(const std::string& text, int lo, int hi, int& v) {
    // Cuts off the outer blanks and parses the rest as one piece: " 12 " gives b = 1 and e = 2 and
    // reads 12, while "12x" fails because parsing stops before last. A leading plus sign is
    // refused too, as from_chars does not take one. An out-of-range number is still stored in v,
    // so callers must not use v after false.
    size_t b = text.find_first_not_of(' ');
    size_t e = text.find_last_not_of(' ');
    if (b == std::string::npos) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    auto [end, ec] = std::from_chars(first, last, v);
    return ec == std::errc() && end == last && v >= lo && v <= hi;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

int applyPrintFields(const PrintDialogOptions& options, const std::vector<std::string>& printers,
                     int printerIndex, const std::string& file, const std::string& copies,
                     const std::string& fromPage, const std::string& toPage,
                     PrintSettings& settings, std::string& error) {
    if (printerIndex < 0 || printerIndex >= int(printers.size())) {
        error = "Choose a printer.";
        return 0;
    }
    // Work goes on in a copy, because readNumber() may store a refused number before a check
    // fails.
    PrintSettings s = settings;
    s.printer = printers[size_t(printerIndex)];
    // toFile() looks at the printer, so this has to follow the line that sets it.
    s.file = s.toFile() ? file : std::string();
    if (s.toFile() && blank(file)) {
        error = "Give the name of the PDF file to print to.";
        return 0;
    }
    // A count left over from earlier settings is dropped even when the copies field is ignored.
    s.copies = 1;
    if (options.allowCopies && !s.toFile() && !readNumber(copies, 1, 999, s.copies)) {
        error = "The number of copies must be between 1 and 999.";
        return 0;
    }
    // Two zeros stand for every page and remain when both fields are blank.
    s.fromPage = s.toPage = 0;
    if (options.allowPageRange && !(blank(fromPage) && blank(toPage))) {
        int lo = options.minPage, hi = options.maxPage;
        // A single blank end takes the limit on its side: with limits 1 and 9999, "5" and blank
        // give 5 to 9999, blank and "5" give 1 to 5.
        if (!readNumber(blank(fromPage) ? std::to_string(lo) : fromPage, lo, hi, s.fromPage) ||
            !readNumber(blank(toPage) ? std::to_string(hi) : toPage, lo, hi, s.toPage) ||
            s.fromPage > s.toPage) {
            error = "The pages must run from " + std::to_string(lo) + " to " + std::to_string(hi) +
                    ", the first not after the last.";
            return 0;
        }
    }
    settings = s;
    return 1;
}

} // namespace plat

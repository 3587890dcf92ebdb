// The printer list from CUPS, the lp command line, and print jobs drawn onto PDF pages.
#include "platform/print/Printer.h"

#include "platform/draw/PdfDocument.h"
#include "platform/os/Files.h"
#include "platform/os/PrivateFolder.h"
#include "platform/os/Process.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace plat {

namespace {

// PDF lengths are in points, 72 to the inch, so a width of 210 mm becomes about 595.3 points.
constexpr double pointsPerMm = 72.0 / 25.4;

// Runs a program and gives what it wrote on its standard output; false when it cannot be
// started, fails, or takes longer than the seconds allowed (a CUPS server that does not answer
// must not hold the IDE up for good).
bool captureOutput(const std::vector<std::string>& argv, std::string& out, int seconds) {
    int fds[2];
    if (!makePipe(fds)) return false;
    SpawnRequest req;
    req.argv = argv;
    req.cLocale = true;
    req.stdoutFd = fds[1];
    int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    req.stderrFd = devNull;
    int pid = 0;
    int err = spawnProcess(req, pid);
    // The parent's copy of the write end must go, or read() would never see the end of the output
    // while this process holds it open.
    close(fds[1]);
    if (devNull >= 0) close(devNull);
    if (err != 0) {
        close(fds[0]);
        return false;
    }
    // One deadline covers the whole run, so a program that keeps trickling output cannot extend
    // its time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool timedOut = false;
    char buf[4096];
    for (;;) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                           deadline - std::chrono::steady_clock::now())
                           .count());
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) == 0) {
            timedOut = true;
            break;
        }
        long n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the output, reached once every holder of the write end has closed it.
        if (n <= 0) break;
        out.append(buf, size_t(n));
    }
    close(fds[0]);
    // Killing comes before the wait below, which could otherwise last as long as the stuck
    // program. The exit status is collected on both paths.
    if (timedOut) killGroup(pid);
    int status = 0;
    waitForExit(pid, status);
    return !timedOut && exitCodeOf(status) == 0;
}

} // namespace

std::vector<std::string> parseLpstatNames(const std::string& output) {
    std::vector<std::string> names;
    size_t pos = 0;
    while (pos < output.size()) {
        size_t eol = output.find('\n', pos);
        if (eol == std::string::npos) eol = output.size();
        std::string line = output.substr(pos, eol - pos);
        pos = eol + 1;
        // Carriage return counts as blank here and below, so lines ending in CR LF give clean
        // names.
        size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos) continue;
        size_t e = line.find_first_of(" \t\r", b);
        // With "office accepting requests since ..." b is 0 and e is 6, giving "office"; a line of
        // one word has no e and is taken to its end.
        std::string name = line.substr(b, e == std::string::npos ? std::string::npos : e - b);
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || n == name;
        if (!seen) names.push_back(name);
    }
    return names;
}

std::vector<std::string> availablePrinters() {
    std::string out;
    std::vector<std::string> names;
    if (captureOutput({"lpstat", "-e"}, out, 5)) {
        // The second query runs only when the first fails, not when it succeeds with an empty
        // list. out is cleared first because captureOutput() appends and may leave partial text
        // behind when it fails.
        names = parseLpstatNames(out);
    } else if (out.clear(); captureOutput({"lpstat", "-a"}, out, 5)) {
        names = parseLpstatNames(out);
    }
    names.push_back(printToFileName);
    return names;
}

std::vector<std::string> lpCommand(const PrintSettings& settings, const std::string& file,
                                   const std::string& title) {
    std::vector<std::string> argv = {"lp", "-d", settings.printer};
    if (!title.empty()) argv.insert(argv.end(), {"-t", title});
    // One copy is sent without -n, leaving the count to lp.
    if (settings.copies > 1) argv.insert(argv.end(), {"-n", std::to_string(settings.copies)});
    // The file holds only the pages of the range already, so lp is not told of it again; "--"
    // keeps a file name that starts with '-' from being read as an option.
    argv.push_back("--");
    argv.push_back(file);
    return argv;
}

// The document the kept pages go to, and the one that swallows pages outside the range.
struct PrintJob::Pages {
    PdfDocument kept;
    PdfDocument dropped;
    // Set from a successful beginPage() until endPage(), and points into whichever of the two
    // documents has the page.
    Dc* open = nullptr;
};

PrintJob::PrintJob(const PrintSettings& settings) : settings_(settings) {
    // A resolution outside 36 to 2400 is replaced by 300 rather than moved to the nearer limit;
    // copies below are clamped instead.
    if (settings_.dpi < 36 || settings_.dpi > 2400) settings_.dpi = 300;
    // The negated test also catches NaN, for which both comparisons are false, so it too falls
    // back to the default.
    if (!(settings_.widthMm > 1 && settings_.widthMm < 5000)) settings_.widthMm = 210;
    if (!(settings_.heightMm > 1 && settings_.heightMm < 5000)) settings_.heightMm = 297;
    if (settings_.copies < 1) settings_.copies = 1;
    if (settings_.copies > 999) settings_.copies = 999;
}

PrintJob::~PrintJob() {
    // A job destroyed before end() leaves no temporary file behind; after end() this does nothing.
    abort();
}

int PrintJob::pageWidth() const {
    // Adding 0.5 rounds to the nearest pixel: 210 mm at 300 dpi is 2480.3 and gives 2480, 297 mm
    // is 3507.9 and gives 3508.
    return int(settings_.widthMm / 25.4 * settings_.dpi + 0.5);
}

int PrintJob::pageHeight() const {
    return int(settings_.heightMm / 25.4 * settings_.dpi + 0.5);
}

bool PrintJob::isPrinting() const {
    return pages_ != nullptr;
}

bool PrintJob::inRange(int page) const {
    if (settings_.fromPage <= 0 && settings_.toPage <= 0) return true;
    // A range with one end unset is open on that side: 3 and 0 keep page 3 onwards, 0 and 4 keep
    // pages 1 to 4.
    int from = settings_.fromPage > 0 ? settings_.fromPage : 1;
    return page >= from && (settings_.toPage <= 0 || page <= settings_.toPage);
}

int PrintJob::begin(const std::string& documentName) {
    if (pages_) return 0;
    error_.clear();
    if (settings_.toFile() && settings_.file.empty()) {
        error_ = "No file name was given for the printout.";
        return 0;
    }
    const std::string& folder = privateFolder();
    if (folder.empty()) {
        error_ = "There is no folder for the printout.";
        return 0;
    }
    static int jobCount = 0;
    // The process id separates programs sharing the folder, and the counter separates jobs within
    // one program.
    path_ =
        folder + "/print-" + std::to_string(getpid()) + "-" + std::to_string(++jobCount) + ".pdf";
    auto pages = std::make_unique<Pages>();
    double w = settings_.widthMm * pointsPerMm, h = settings_.heightMm * pointsPerMm;
    if (!pages->kept.open(path_, w, h, settings_.dpi)) {
        error_ = "The printout could not be started.";
        return 0;
    }
    // The job counts as begun only once its document is open, so a failed begin() can be tried
    // again.
    pages_ = std::move(pages);
    documentName_ = documentName;
    pageNumber_ = 0;
    return 1;
}

int PrintJob::beginPage() {
    if (!pages_ || pages_->open) return 0;
    // The number is stored only after the page has started; a failed attempt does not use up a
    // page number.
    int number = pageNumber_ + 1;
    onKeptPage_ = inRange(number);
    PdfDocument& doc = onKeptPage_ ? pages_->kept : pages_->dropped;
    // begin() has opened the kept document already. The dropped one is opened at the first page
    // outside the range, with the same size and resolution, so drawing code sees the same page
    // either way.
    if (!doc.isOpen()) {
        double w = settings_.widthMm * pointsPerMm, h = settings_.heightMm * pointsPerMm;
        if (!doc.open("/dev/null", w, h, settings_.dpi)) return 0;
    }
    if (!doc.beginPage()) return 0;
    pages_->open = doc.page();
    pageNumber_ = number;
    return 1;
}

Dc* PrintJob::page() {
    return pages_ ? pages_->open : nullptr;
}

int PrintJob::endPage() {
    if (!pages_ || !pages_->open) return 0;
    // Cleared before the document ends the page, so no page counts as open even if that fails.
    pages_->open = nullptr;
    return (onKeptPage_ ? pages_->kept : pages_->dropped).endPage();
}

int PrintJob::end() {
    if (!pages_) return 0;
    if (pages_->open) endPage();
    // The count is needed after the documents are gone, so it is taken first. The PDF is closed
    // before send() reads it by its path.
    int kept = pages_->kept.pageCount();
    int closed = pages_->kept.close();
    pages_.reset();
    int ok = 0;
    if (!closed)
        error_ = "The printout could not be written.";
    else if (kept == 0)
        error_ = "No page of the printout lies in the page range.";
    else
        ok = send();
    // Runs for every outcome, and only after send() has finished copying the file or waiting for
    // lp.
    removeFile(path_);
    return ok;
}

int PrintJob::send() {
    if (settings_.toFile()) {
        if (copyFile(path_, settings_.file)) return 1;
        error_ = "The printout could not be written to " + settings_.file + ".";
        return 0;
    }
    // lp answers with the request id on its output, which must not reach the IDE's own.
    std::string out;
    // lp may take 120 seconds; past that it is killed and the job counts as failed.
    if (!captureOutput(lpCommand(settings_, path_, documentName_), out, 120)) {
        error_ = "The printout could not be sent to " + settings_.printer + ".";
        return 0;
    }
    return 1;
}

void PrintJob::abort() {
    if (!pages_) return;
    // The documents are let go before the file is removed. The page count and the last error stay
    // readable.
    pages_.reset();
    removeFile(path_);
}

} // namespace plat

// The print dialog: the printer list, the file to print to, copies and the page range.
#include "platform/print/PrintDialog.h"

#include "platform/commdlg/CommonDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/window/Window.h"

namespace plat {

namespace {

using namespace commdlg;

// Shows the print dialog on a working copy of the caller's settings and copies them back only
// after an accepted OK. The message callback fills the controls at the start, adjusts which fields
// are enabled when the printer changes, and on OK hands the field texts to applyPrintFields.
// Refused input brings up a message and leaves the dialog open for correction. The combo box is
// filled in the order of the printer vector, and its selection is used directly as an index into
// that vector, so the two must stay in step.
enum : int { idPrinter = 1139, idFile = 1152, idCopies = 1154, idFrom = 1155, idTo = 1156 };

// State for one showing of the dialog. Options and settings are copies, so cancelling leaves the
// caller's values alone.
struct PrintDialogRun {
    PrintDialogOptions options;
    std::vector<std::string> printers;
    PrintSettings settings;
    // Filled in from each message, because the callback needs the window while dialogBox is still
    // running.
    Window dialog{};
};

int printerIndex(const PrintDialogRun& run) {
    return listCurSel(dialogItem(run.dialog, idPrinter));
}

// The file field is there for printing to file, the copies for a printer.
void enableFields(PrintDialogRun& run) {
    int i = printerIndex(run);
    // The range check comes before the lookup, so a missing selection counts as not printing to
    // file.
    bool toFile =
        i >= 0 && i < int(run.printers.size()) && run.printers[size_t(i)] == printToFileName;
    enableWindow(dialogItem(run.dialog, idFile), toFile);
    // With copies allowed, choosing the print-to-file entry still disables this field; choosing a
    // printer enables it again.
    enableWindow(dialogItem(run.dialog, idCopies), run.options.allowCopies && !toFile);
    enableWindow(dialogItem(run.dialog, idFrom), run.options.allowPageRange);
    enableWindow(dialogItem(run.dialog, idTo), run.options.allowPageRange);
}

void onInit(PrintDialogRun& run) {
    Window combo = dialogItem(run.dialog, idPrinter);
    // The first entry stays selected when the saved printer is no longer in the list.
    int chosen = 0;
    for (size_t i = 0; i < run.printers.size(); ++i) {
        listAddString(combo, run.printers[i]);
        if (run.printers[i] == run.settings.printer) chosen = int(i);
    }
    listSetCurSel(combo, chosen);
    setDialogItemText(run.dialog, idFile, run.settings.file);
    setDialogItemText(run.dialog, idCopies, std::to_string(run.settings.copies));
    // A page number of zero or less means none is set, and the field is left blank rather than
    // showing 0.
    if (run.settings.fromPage > 0)
        setDialogItemText(run.dialog, idFrom, std::to_string(run.settings.fromPage));
    if (run.settings.toPage > 0)
        setDialogItemText(run.dialog, idTo, std::to_string(run.settings.toPage));
    // Comes last because it reads the selection made above.
    enableFields(run);
}

void onOk(PrintDialogRun& run) {
    std::string error;
    Window d = run.dialog;
    if (applyPrintFields(run.options, run.printers, printerIndex(run), dialogItemText(d, idFile),
                         dialogItemText(d, idCopies), dialogItemText(d, idFrom),
                         dialogItemText(d, idTo), run.settings, error)) {
        // printDialog takes 1, and no other result, as acceptance.
        endDialog(d, 1);
        return;
    }
    messageBox(d, error, run.options.title, MsgBox::IconWarning);
}

// Answers 1 for the initial message and for every command, even one that matches no case below,
// and 0 for the rest.
long printProc(PrintDialogRun& run, const Message& m) {
    run.dialog = m.window;
    if (m.id == DlgMsg::InitDialog) {
        onInit(run);
        return 1;
    }
    if (m.id != Msg::Command) return 0;
    if (m.a == DlgId::Ok)
        onOk(run);
    else if (m.a == DlgId::Cancel)
        endDialog(run.dialog, 0);
    else if (m.a == idPrinter && m.b == ComboBoxNotify::SelChange)
        enableFields(run);
    return 1;
}

// Fields fill the left side up to x = 162; the buttons stand in a column from 168 to 218, which
// leaves a margin of 6 in the width of 224. Labels beside an edit field start 2 units lower than
// the field, as 64 against 62, to line up with its text.
DialogTemplate printTemplate(const std::string& title) {
    DialogTemplate t = dialogTemplate(title, 224, 100);
    addLabel(t, "&Printer:", labelId, Rect::fromSize(6, 6, 150, 9));
    addControl(t, ControlClass::ComboBox, "", idPrinter, Rect::fromSize(6, 16, 156, 80),
               std::uint32_t(ComboBoxStyle::DropDownList) | WinStyle::VScroll | WinStyle::TabStop);
    addLabel(t, "Print to &file:", labelId, Rect::fromSize(6, 34, 150, 9));
    addEdit(t, idFile, Rect::fromSize(6, 44, 156, 12));
    addLabel(t, "&Copies:", labelId, Rect::fromSize(6, 64, 40, 9));
    addEdit(t, idCopies, Rect::fromSize(48, 62, 24, 12), EditStyle::Right);
    addLabel(t, "Pages f&rom:", labelId, Rect::fromSize(6, 82, 40, 9));
    addEdit(t, idFrom, Rect::fromSize(48, 80, 24, 12), EditStyle::Right);
    addLabel(t, "&to:", labelId, Rect::fromSize(80, 82, 14, 9));
    addEdit(t, idTo, Rect::fromSize(96, 80, 24, 12), EditStyle::Right);
    addButton(t, "OK", DlgId::Ok, Rect::fromSize(168, 16, 50, 14), true);
    addButton(t, "Cancel", DlgId::Cancel, Rect::fromSize(168, 34, 50, 14), false);
    return t;
}

} // namespace

int printDialog(Window owner, const PrintDialogOptions& options, PrintSettings& settings) {
    registerControlClasses();
    PrintDialogRun run{options, options.printers, settings, {}};
    // A caller that supplies no printers gets the system's list. It goes into run, not options, so
    // later code must read run.printers.
    if (run.printers.empty()) run.printers = availablePrinters();
    DialogTemplate t = printTemplate(options.title);
    // The callback holds run by reference, which works because run outlives the dialogBox call.
    int r = dialogBox(t.bytes(), owner, [&run](const Message& m) { return printProc(run, m); });
    // Cancel ends with 0; that and any other result but 1 return before settings is touched.
    if (r != 1) return 0;
    settings = run.settings;
    return 1;
}

} // namespace plat

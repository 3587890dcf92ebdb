// The open and save file dialogs: the folder model shown with a name field, a listing, the
// current folder and the filter list.
#include "platform/commdlg/FileDialog.h"

#include "platform/commdlg/CommonDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

namespace plat {

namespace {

using namespace commdlg;

// Puts a FileDialogModel behind a modal dialog and carries the user's actions to it. runFileDialog
// creates the model and the template, and its message callback hands initialization to onInit and
// commands to onCommand. Accepting a name or activating a row yields a FileAccept, which handle
// turns into a new listing, a question, a warning or the end of the dialog. The helpers share one
// FileDialogRun and need its dialog window set before they run. List rows are matched to model
// entries by index, so fill has to follow each change of the listing.
enum : int { idFolder = 1088, idList = 1120, idType = 1136, idName = 1152 };

// Lives on runFileDialog's stack while the modal dialog runs; the callback holds it by reference.
// The window is empty until the first message arrives.
struct FileDialogRun {
    FileDialogModel model;
    std::string title;
    Window dialog{};
};

// The brackets are for display: "src" shows as "[src]". Rows are looked up by position, so this
// text is never parsed back.
std::string rowOf(const FileEntry& e) {
    return e.folder ? "[" + e.name + "]" : e.name;
}

// Row i must stay entries()[i], because selectedEntry relies on it. Sorting or skipping rows here
// would select the wrong entry.
void fill(FileDialogRun& run) {
    Window list = dialogItem(run.dialog, idList);
    sendMessage(list, ListBoxMsg::ResetContent);
    for (const FileEntry& e : run.model.entries())
        listAddString(list, rowOf(e));
    setDialogItemText(run.dialog, idFolder, run.model.folder());
}

void warn(FileDialogRun& run, const std::string& text) {
    messageBox(run.dialog, text, run.title, MsgBox::IconWarning);
}

void handle(FileDialogRun& run, FileAccept r) {
    // A reference to the model's own string, which confirm() clears. The question text is built
    // from it before confirm() runs; do not read it after that call.
    const std::string& pending = run.model.pendingPath();
    switch (r) {
    case FileAccept::OpenedFolder:
        // The typed text has done its work, so the field is emptied and focused for the next name.
        fill(run);
        setDialogItemText(run.dialog, idName, "");
        focusDialogItem(run.dialog, dialogItem(run.dialog, idName));
        break;
    case FileAccept::Chosen:
        endDialog(run.dialog, 1);
        break;
    case FileAccept::AskOverwrite:
        // The recursion goes one level deep, since confirm() answers Chosen or Declined and
        // neither asks again.
        handle(run, run.model.confirm(askYesNo(run.dialog,
                                               pending + " already exists.\nDo you want "
                                                         "to replace it?",
                                               run.title)));
        break;
    case FileAccept::AskCreate:
        handle(run, run.model.confirm(askYesNo(
                        run.dialog, pending + " does not exist.\nDo you want to create it?",
                        run.title)));
        break;
    case FileAccept::NotFound:
        warn(run, "File not found.\nCheck the file name and try again.");
        break;
    case FileAccept::FolderNotFound:
        warn(run, "The folder does not exist.\nCheck the path and try again.");
        break;
    case FileAccept::Declined:
    case FileAccept::Empty:
        break;
    }
}

// The entry selected in the listing, or null.
const FileEntry* selectedEntry(FileDialogRun& run) {
    // The range check covers no selection as well as an index the current listing does not have.
    int sel = listCurSel(dialogItem(run.dialog, idList));
    const auto& entries = run.model.entries();
    return sel >= 0 && sel < int(entries.size()) ? &entries[size_t(sel)] : nullptr;
}

// Enter in the listing activates the selected row. With the focus elsewhere the name field
// decides, even if a row is still selected.
void onOk(FileDialogRun& run) {
    const FileEntry* entry = selectedEntry(run);
    if (entry && focusedItem(run.dialog) == dialogItem(run.dialog, idList)) {
        FileEntry e = *entry; // the listing changes under the reference when a folder opens
        handle(run, run.model.activate(e));
        return;
    }
    handle(run, run.model.accept(dialogItemText(run.dialog, idName)));
}

// Filters are added in model order, so the selected row number can go straight to setFilterIndex
// later.
void onInit(FileDialogRun& run) {
    fill(run);
    setDialogItemText(run.dialog, idName, run.model.initialText());
    Window type = dialogItem(run.dialog, idType);
    for (const FileFilter& f : run.model.filters())
        listAddString(type, f.description);
    listSetCurSel(type, run.model.filterIndex());
}

void onCommand(FileDialogRun& run, const Message& m) {
    if (m.a == DlgId::Ok) {
        onOk(run);
    } else if (m.a == DlgId::Cancel) {
        endDialog(run.dialog, 0);
    } else if (m.a == idList && m.b == ListBoxNotify::SelChange) {
        const FileEntry* e = selectedEntry(run);
        // A folder's name is not copied, so moving over folders keeps the file name already typed.
        if (e && !e->folder) setDialogItemText(run.dialog, idName, e->name);
    } else if (m.a == idList && m.b == ListBoxNotify::DoubleClick) {
        if (const FileEntry* e = selectedEntry(run)) {
            // A copy, as in onOk: activate can rebuild the vector that e points into.
            FileEntry copy = *e;
            handle(run, run.model.activate(copy));
        }
    } else if (m.a == idType && m.b == ComboBoxNotify::SelChange) {
        // An index outside the filters leaves the model unchanged, and fill then shows the same
        // listing again.
        run.model.setFilterIndex(listCurSel(dialogItem(run.dialog, idType)));
        fill(run);
    }
}

DialogTemplate fileTemplate(const std::string& title) {
    DialogTemplate t = dialogTemplate(title, 224, 174);
    addLabel(t, "File &name:", labelId, Rect::fromSize(6, 6, 150, 9));
    addEdit(t, idName, Rect::fromSize(6, 16, 156, 12));
    addLabel(t, "Folder:", labelId, Rect::fromSize(6, 32, 30, 9));
    // NoPrefix because a folder path may contain '&', which would otherwise be taken as a mnemonic
    // mark instead of being shown.
    addControl(t, ControlClass::Static, "", idFolder, Rect::fromSize(36, 32, 126, 9),
               StaticStyle::LeftNoWordWrap | StaticStyle::NoPrefix);
    addControl(t, ControlClass::ListBox, "", idList, Rect::fromSize(6, 44, 156, 96),
               std::uint32_t(ListBoxStyle::Notify) | WinStyle::VScroll | WinStyle::Border |
                   WinStyle::TabStop);
    addLabel(t, "Files of &type:", labelId, Rect::fromSize(6, 144, 150, 9));
    addControl(t, ControlClass::ComboBox, "", idType, Rect::fromSize(6, 154, 156, 80),
               std::uint32_t(ComboBoxStyle::DropDownList) | WinStyle::VScroll | WinStyle::TabStop);
    addButton(t, "OK", DlgId::Ok, Rect::fromSize(168, 16, 50, 14), true);
    addButton(t, "Cancel", DlgId::Cancel, Rect::fromSize(168, 34, 50, 14), false);
    return t;
}

// A missing title is filled into the caller's options too, before the model and the template take
// it.
int runFileDialog(Window owner, FileDialogOptions& options, std::string& path) {
    if (options.title.empty()) options.title = options.save ? "Save As" : "Open";
    registerControlClasses();
    FileDialogRun run{FileDialogModel(options), options.title, {}};
    DialogTemplate t = fileTemplate(options.title);
    int r = dialogBox(t.bytes(), owner, [&run](const Message& m) -> long {
        // Set ahead of the dispatch, because onInit already looks up controls through run.dialog.
        run.dialog = m.window;
        if (m.id == DlgMsg::InitDialog) {
            onInit(run);
            return 1;
        }
        if (m.id != Msg::Command) return 0;
        onCommand(run, m);
        return 1;
    });
    // Written back before the result is checked, so a filter chosen in a cancelled dialog is kept
    // while path stays untouched.
    options.filterIndex = run.model.filterIndex();
    if (r != 1) return 0;
    path = run.model.path();
    return 1;
}

} // namespace

// With save off, the model takes an existing file without asking, whatever overwritePrompt says.
int openFileDialog(Window owner, FileDialogOptions& options, std::string& path) {
    options.save = false;
    return runFileDialog(owner, options, path);
}

int saveFileDialog(Window owner, FileDialogOptions& options, std::string& path) {
    options.save = true;
    return runFileDialog(owner, options, path);
}

} // namespace plat

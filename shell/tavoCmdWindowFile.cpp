// The IDE window's file commands: New, Open, View, Reopen previous, Save, Save As, Close, Save
// All and Exit; loading and saving with their prompts, and one window per file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "shell/tavoProject.h"
#include "zu/dialog/zuDialogHost.h"
#include "zu/dialog/zuStdDialogs.h"

namespace fs = std::filesystem;

namespace {

// The dialogs get this list without a count, so the closing nullptr is what marks its end. Open
// and Save As share the list and filterIndex, so a change of order changes which filter a
// remembered index means.
const char* sourceFilters[] = {
    "*.c;*.cpp;*.cxx;*.h;*.hxx;*.java;*.htm;*.html;*.txt",
    "*.c;*.cpp;*.cxx;*.h;*.hxx",
    "*.java;*.pl;*.for;*.f",
    "*.txt;*.htm;*.html;*.tex",
    "*",
    "*.c;*.C;*.cpp",
    "*.h;*.hxx",
    "*.java",
    "*.pl",
    "*.for;*.f;*.FOR;*.F",
    nullptr,
};
int filterIndex = 0; // the filter chosen last, for the next file dialog

// File dialogs take names of any length a path can have.
constexpr int maxName = 4096;

void Notice(const std::string& text) {
    zuTheDialogHost().Notice("Notice", text.c_str());
}

plat::Window FrameWindow() {
    zuApp* app = CurrentApp();
    return app ? app->Frame() : plat::Window{};
}

// Shared by all windows. An empty member means the real dialog is shown, so each place that asks
// tests its member first.
tavoUserAnswers answers;

// 1 Yes, 0 No, -1 Cancel.
int AskYesNo(const std::string& question) {
    if (answers.yesNo) return answers.yesNo(question);
    zuYNReplyDialog dialog(FrameWindow(), "Yes or No");
    return dialog.AskYesNo(question.c_str());
}

constexpr const char* oneCopyOnly = "Sorry - you can only edit one copy of each file.";

} // namespace

tavoUserAnswers tavoSetUserAnswers(tavoUserAnswers a) {
    // After the swap the parameter holds the previous answers, so a caller can restore them by
    // passing the returned value back in.
    std::swap(a, answers);
    return a;
}

const tavoUserAnswers& tavoCurrentAnswers() {
    return answers;
}

// ---- Names

std::string tavoAbsolutePath(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    fs::path p(path);
    // With the error code, a working directory that can't be read gives an empty path instead of
    // an exception, and the name then stays relative.
    if (p.is_relative()) p = fs::current_path(ec) / p;
    // Works on the text alone, without following links: "/a/b/../c.h" becomes "/a/c.h".
    return p.lexically_normal().string();
}

std::string tavoRealPath(const std::string& path) {
    std::string abs = tavoAbsolutePath(path);
    std::error_code ec;
    // canonical fails for a file that doesn't exist yet, such as a new Save As name; the error
    // code form lets that case fall back to the absolute name without throwing.
    fs::path real = fs::canonical(abs, ec);
    return ec ? abs : real.string();
}

tavoFileStamp tavoStampOf(const std::string& path) {
    tavoFileStamp s;
    struct stat st;
    // stat follows links, so the stamp describes the file a link leads to. Any failure leaves
    // known false, which ConfirmOverwrite takes as nothing to compare.
    if (path.empty() || stat(path.c_str(), &st) != 0) return s;
    s.known = true;
    s.id = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
    s.size = st.st_size;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. Two writes within
    // the same second can thus still differ.
    s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return s;
}

// Windows are compared by the real path of their files, so two names of one file (a link, a
// "..") find the same window. A bare name finds a window whose file has that last part.
tavoCmdWindow* tavoCmdWindow::FindWindowForFile(const std::string& name) {
    tavoApp* app = TheTavoApp();
    if (!app || name.empty()) return nullptr;
    std::string real = tavoRealPath(name);
    // Full matches are tried over all windows first, so an exact file wins over one that merely
    // shares its last part.
    for (tavoCmdWindow* w : app->IdeWindows())
        if (!w->fileName.empty() && tavoRealPath(w->fileName) == real) return w;
    if (name.find('/') != std::string::npos) return nullptr;
    for (tavoCmdWindow* w : app->IdeWindows()) {
        const std::string& f = w->fileName;
        // The size test keeps the index from wrapping below zero. The slash test demands a whole
        // last part: for "main.c", "/src/main.c" has '/' at 11 - 6 - 1 = 4 and matches, while
        // "/src/domain.c" has 'o' at 6 and doesn't.
        if (f.size() > name.size() && f.ends_with(name) && f[f.size() - name.size() - 1] == '/')
            return w;
    }
    return nullptr;
}

void tavoCmdWindow::SetFileName(const std::string& path) {
    // ConfirmOverwrite compares this name as plain text, so it must be stored in the same absolute
    // form that AskFileName returns.
    fileName = path;
    SetTitle(path.empty() ? "Tavo" : path.c_str());
}

// ---- Loading

bool tavoCmdWindow::OpenFile(const std::string& path, int readOnly, bool notify) {
    if (path.empty()) return false;
    std::string abs = tavoAbsolutePath(path);
    // Taken before the read: if another program writes the file meanwhile, the stamp is already
    // out of date and the next save asks. Taken afterwards, it would hide that change.
    tavoFileStamp before = tavoStampOf(abs);
    if (!editor->ReadSourceFile(abs.c_str(), 0)) {
        if (notify) Notice("Unable to open " + path + ".");
        return false;
    }
    // Name, stamp and split count change only once the read has succeeded, so a failed open leaves
    // the window's old values in place.
    SetFileName(abs);
    stamp = before;
    splitLines = editor->SplitLines();
    // The language, its colours and auto-indent; a text read only in part stays read-only.
    editor->DetectFileType(abs.c_str(), readOnly || editor->state.readOnly);
    editor->DisplayFromLine(1, 1);
    ShowMode();
    return true;
}

bool tavoReadableFile(const std::string& path) {
    // Both tests are needed: access alone would also accept a readable folder, and opening a FIFO
    // can block until something writes to it.
    return plat::isRegularFile(path) && access(path.c_str(), R_OK) == 0;
}

void tavoCmdWindow::OpenWithDialog(bool viewOnly) {
    std::string name;
    if (answers.fileName) {
        if (!answers.fileName("Open file", name)) return;
    } else {
        char buf[maxName] = "";
        zuFileDialog dialog(FrameWindow());
        if (!dialog.OpenFile("Open file", buf, maxName, sourceFilters, &filterIndex)) return;
        name = buf;
    }
    name = tavoAbsolutePath(name);
    if (name.empty()) return;
    // Checked before a window is made, so a refused name leaves no empty window behind.
    if (FindWindowForFile(name)) {
        Notice(oneCopyOnly);
        return;
    }
    if (!tavoReadableFile(name)) {
        Notice("Unable to open specified file - invalid name specified.");
        return;
    }
    tavoApp* app = TheTavoApp();
    tavoCmdWindow* w = app ? app->NewFileWindow() : nullptr;
    if (!w) return;
    if (!w->OpenFile(name, viewOnly ? 1 : 0, false)) {
        Notice("Unable to open " + name + ".");
        // The qualified call runs zuApp's own CloseWindow directly, whatever tavoApp defines under
        // that name.
        app->zuApp::CloseWindow(w);
        return;
    }
    w->Raise();
    if (viewOnly) w->SetViewOnly(true);
}

// The files open at the last exit, after the command line's; a file already open, an empty
// entry or one that cannot be read is passed over.
void tavoCmdWindow::ReopenPrevious() {
    tavoApp* app = TheTavoApp();
    if (!app) return;
    TheProject().WriteBack();
    if (std::string project = app->prefs.GetRecentFile(tavoPrefs::projectSlot); !project.empty())
        OpenProject(project);
    // An unreadable entry doesn't end the loop; only a window that could not be made does.
    for (int i = 0; i < 10; ++i) {
        std::string name = app->prefs.GetRecentFile(i);
        if (!name.empty() && !OpenInWindowOfItsOwn(name)) return;
    }
}

// True means "carry on", not "opened": if entry 3 is missing, the user gets a notice and entry 4
// is still tried.
bool tavoCmdWindow::OpenInWindowOfItsOwn(const std::string& name) {
    tavoApp* app = TheTavoApp();
    if (FindWindowForFile(name)) return true;
    if (!tavoReadableFile(name)) {
        Notice("Unable to open " + name + ".");
        return true;
    }
    tavoCmdWindow* w = app->NewFileWindow();
    if (!w) return false;
    if (w->OpenFile(name, 0, false))
        w->Raise();
    else
        app->zuApp::CloseWindow(w);
    app->ProcessPendingEvents();
    return true;
}

// ---- Saving

bool tavoCmdWindow::AskFileName(const char* prompt, std::string& name) {
    if (answers.fileName) {
        name = fileName;
        if (!answers.fileName(prompt, name)) return false;
        name = tavoAbsolutePath(name);
        return !name.empty();
    }
    char buf[maxName];
    // The current name is offered as the default, empty for a new file; snprintf cuts it to 4095
    // characters and always terminates it.
    std::snprintf(buf, sizeof buf, "%s", fileName.c_str());
    zuFileDialog dialog(FrameWindow());
    if (!dialog.SaveFile(prompt, buf, maxName, sourceFilters, &filterIndex, 0, nullptr))
        return false;
    name = tavoAbsolutePath(buf);
    return !name.empty();
}

// Saving over the file the window read asks first when the file is no longer what was read
// (another program wrote it) or when the read split long lines, which the save would keep.
bool tavoCmdWindow::ConfirmOverwrite(const std::string& path) {
    // Both questions concern the file this window read, so saving under a different name skips
    // them.
    if (path != fileName) return true;
    tavoFileStamp now = tavoStampOf(path);
    // A file deleted since the read has no stamp now, so it is written again without a question.
    // Cancel refuses just as No does.
    if (stamp.known && now.known && !(now == stamp) &&
        AskYesNo(path + " was changed by another program since it was read. Save over it?") != 1)
        return false;
    if (splitLines > 0) {
        std::string n = std::to_string(splitLines);
        std::string q = path + ": " + n + (splitLines == 1 ? " line was" : " lines were") +
                        " longer than 1999 characters and split when it was read. Saving "
                        "writes the pieces as separate lines. Save anyway?";
        if (AskYesNo(q) != 1) return false;
    }
    return true;
}

bool tavoCmdWindow::WriteTo(const std::string& path) {
    if (!ConfirmOverwrite(path)) return false;
    if (!editor->WriteSourceFile(path.c_str())) {
        Notice("Unable to save file " + path);
        return false;
    }
    // Stamped again after the write, or the next save would take the window's own change for
    // another program's. A failed write returns earlier and keeps the old stamp and split count,
    // so the same questions come up again.
    stamp = tavoStampOf(path);
    splitLines = 0;
    ShowStatusMessage(("Saved " + path).c_str());
    return true;
}

bool tavoCmdWindow::SaveAs() {
    std::string name;
    if (!AskFileName("Save file as", name)) return false;
    tavoCmdWindow* other = FindWindowForFile(name);
    // Finding this very window is fine: the user chose the name it already has.
    if (other && other != this) {
        Notice(oneCopyOnly);
        return false;
    }
    // The write comes before SetFileName because ConfirmOverwrite needs the old name to compare
    // with, and a failed save must leave the window under that name.
    if (!WriteTo(name)) return false;
    SetFileName(name);
    editor->DetectFileType(name.c_str(), editor->state.readOnly);
    editor->Repaint();
    return true;
}

bool tavoCmdWindow::SaveFile(bool ask) {
    tavoApp* app = TheTavoApp();
    // The console has no text to save; it stores the preferences instead and returns false while
    // other IDE windows are open.
    if (console) {
        if (app) app->SavePreferences();
        return !app || app->IdeWindows().size() <= 1;
    }
    if (editor->state.changeCount <= 0) return true;
    if (ask) {
        int answer =
            AskYesNo(fileName.empty() ? "Save new file?" : "Save changes to " + fileName + "?");
        // No returns true, so the caller may go on without the changes; Cancel returns false, as a
        // failed save does.
        if (answer == 0) return true;
        if (answer < 0) return false;
    }
    if (!fileName.empty()) return WriteTo(fileName);
    return SaveAs();
}

// ---- The commands

int tavoCmdWindow::FileCommand(int id, int value, int kind) {
    tavoApp* app = TheTavoApp();
    if (!app) return 0;
    switch (id) {
    case cmdNew:
        if (tavoCmdWindow* w = app->NewFileWindow()) {
            w->Raise();
            // The new window asks for its name at once. The result isn't used, so cancelling
            // leaves the window open without a name.
            w->DispatchCommand(cmdSaveAs, value, kind);
        }
        return 1;
    case cmdOpen:
    case cmdView:
        OpenWithDialog(id == cmdView);
        return 1;
    case cmdReopenPrevious:
        ReopenPrevious();
        return 1;
    case cmdSave:
        return console ? 1 : SaveFile(false) ? 1 : 0;
    case cmdSaveAs:
        return console ? 1 : SaveAs() ? 1 : 0;
    case cmdClose:
        if (!console) app->CloseWindow(this);
        return 1;
    case cmdSaveClose:
        // A failed or cancelled save keeps the window open with its text.
        if (!console && SaveFile(false)) app->CloseWindow(this);
        return 1;
    case cmdSaveAll:
        app->SendCommandToAll(cmdSave, 1, kindButton);
        return 1;
    case cmdSaveAllExit:
        app->SendCommandToAll(cmdSave, 1, kindButton);
        app->Exit();
        return 1;
    case cmdExit:
        app->Exit();
        return 1;
    default:
        return -1;
    }
}

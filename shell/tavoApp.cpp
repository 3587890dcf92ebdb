// The IDE's application object: start-up with its two passes over the arguments, the
// console, the window registry, exit, auto-save, dropped files and the preferences.
#include "shell/tavoApp.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "platform/mdi/Mdi.h"
#include "platform/window/Loop.h"
#include "shell/PrefsStore.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoDebugger.h"
#include "shell/tavoIds.h"
#include "shell/tavoProject.h"
#include "zu/dialog/zuDialogHost.h"

namespace fs = std::filesystem;

namespace {

// Takes the IDE from its command line to its exit around one application object, which TheTavoApp
// hands out while it lives. StartUp goes over the arguments twice: the first pass picks the
// preferences file and fixes the file names, then the preferences are read and the console is
// built, and the second pass opens the files. Windows enter through RegisterWindow and leave
// through CloseWindow, which calls SaveFile first unless exiting is set. The shared state is
// prefs: ReadPreferences fills it, ApplyEditorSettings pushes part of it into the editor engine,
// and SavePreferences collects the live values again before writing.
tavoApp* theTavoApp = nullptr;

// Holds a plain reference to the application, so the timer must not outlive it; the destructor
// resets the timer explicitly.
class AutoSaveTimer : public zuTimer {
public:
    explicit AutoSaveTimer(tavoApp& a) : app(a) {}
    void TimerTick() override { app.AutoSaveTick(); }

private:
    tavoApp& app;
};

bool IsOption(const char* arg) {
    return arg && arg[0] == '-';
}

// Options of the form -p=NAME name the preferences file.
bool IsPrefsOption(const char* arg) {
    // The tests run left to right and stop at the first mismatch, so a short argument such as "-p"
    // is not read past its terminating zero.
    return IsOption(arg) && arg[1] == 'p' && arg[2] == '=';
}

// -es (any case) selects the Kip command set.
bool IsKipOption(const char* arg) {
    // Compares just the first three characters, so a longer argument that begins with -es selects
    // the set too.
    return IsOption(arg) && (arg[1] == 'e' || arg[1] == 'E') && (arg[2] == 's' || arg[2] == 'S');
}

// A bare file name has no parent folder and leaves the working directory alone; so does a folder
// that cannot be entered, since the error goes into ec instead of being thrown.
void ChangeToFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) return;
    std::error_code ec;
    fs::current_path(folder, ec);
}

// Command-line names are made absolute at once, before the preferences or a project move the
// working directory.
std::vector<std::string> absoluteArgs;

} // namespace

tavoApp* TheTavoApp() {
    return theTavoApp;
}

tavoApp::tavoApp() : zuApp(appName), autoSaveTimer(std::make_unique<AutoSaveTimer>(*this)) {
    theTavoApp = this;
    for (int i = 0; i < tavoPrefs::toolCount; ++i)
        prefs.SetTool(i, defaultTools[size_t(i)]);
    for (int i = 0; i < tavoPrefs::helpCount; ++i)
        prefs.SetHelpEntry(i, defaultHelpEntries[size_t(i)]);
}

tavoApp::~tavoApp() {
    if (debugWindow) CloseWindow(debugWindow);
    tavoDropProject();
    autoSaveTimer.reset();
    if (theTavoApp == this) theTavoApp = nullptr;
}

// ---- Start-up

int tavoApp::StartUp(int argc, char** argv) {
    // Must come before ReadPreferences: -p= decides which file is read, and reading it can change
    // the working directory that relative names depend on.
    FirstPass(argc, argv);
    // False means no usable font, not just a missing file, so the default font also replaces a
    // stored one that was turned down.
    if (!ReadPreferences()) editorFont = zuFont(5, 10, 8, 9);
    CreateConsole();
    ReportRecoveredCopies();
    ProcessPendingEvents();
    ApplyEditorSettings();
    SecondPass(argc, argv);
    if (prefs.reopenFiles) consoleWindow->DispatchCommand(cmdReopenPrevious, 1, kindButton);
    if (prefs.tileState) consoleWindow->DispatchCommand(cmdTileConsole, 1, kindButton);
    return 0;
}

void tavoApp::FirstPass(int argc, char** argv) {
    // Slots keep the numbering of argv, with options left empty. For `tavo -es a.c` started in /w,
    // slot 1 is "" and slot 2 is "/w/a.c", which SecondPass finds under the same index.
    absoluteArgs.assign(size_t(std::max(argc, 0)), std::string());
    for (int i = 1; i < argc; ++i) {
        if (IsPrefsOption(argv[i]))
            prefsName = argv[i] + 3;
        else if (!IsOption(argv[i]))
            absoluteArgs[size_t(i)] = tavoAbsolutePath(argv[i]);
    }
}

void tavoApp::CreateConsole() {
    auto* console = new tavoCmdWindow("", 70, 10);
    // The console has to be the first IDE window registered, because RegisterWindow makes the
    // first one consoleWindow. Registration also runs Build, so the editor is used only after it.
    RegisterWindow(console, "", 70, 10, nullptr);
    console->SetTitle("Tavo Console");
    console->Editor().state.fileType = 5;
    // The console's first line is its banner.
    console->Editor().ResetBuffer();
    console->AppendMessage("--------- Tavo ---------");
    console->AppendMessage("");
    console->SetViewOnly(true);
}

void tavoApp::SecondPass(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsOption(argv[i])) {
            // Set after the preferences were read, so the command line wins over the file. It
            // takes effect when the loop gets here: files named before -es are opened while the
            // earlier value still stands.
            if (IsKipOption(argv[i])) prefs.emulation = 1;
            continue;
        }
        ProcessPendingEvents();
        OpenCommandLineFile(absoluteArgs[size_t(i)]);
    }
}

void tavoApp::OpenCommandLineFile(const std::string& path) {
    if (path.find(".tpj") != std::string::npos) {
        consoleWindow->OpenProject(path);
        return;
    }
    // A file that already has a window is raised, so naming or dropping it twice does not give two
    // editors on the same text.
    if (tavoCmdWindow* open = tavoCmdWindow::FindWindowForFile(path)) {
        open->Raise();
        return;
    }
    tavoCmdWindow* w = NewFileWindow();
    if (!w) return;
    // Each file opened moves the working directory, which is why callers pass absolute paths:
    // after /w/a/x.c, a relative b/y.c would be looked for under /w/a.
    ChangeToFolderOf(path);
    w->OpenFile(path, 0, true);
    w->Raise();
}

// ---- Windows

zuWindow* tavoApp::RegisterWindow(zuWindow* window, const char* title, int cols, int rows,
                                  zuAppWinInfo* winInfo) {
    // Negative sizes ask for the preferred ones, as NewFileWindow does with -1; zero is passed on
    // as it is.
    if (cols < 0) cols = prefs.defaultCols;
    if (rows < 0) rows = prefs.defaultRows;
    const char* name = title && *title ? title : "Tavo";
    if (!window) window = new tavoCmdWindow(name, cols, rows);
    auto* ide = dynamic_cast<tavoCmdWindow*>(window);
    if (ide && !consoleWindow) consoleWindow = ide;
    zuWindow* w = zuApp::RegisterWindow(window, name, 0, 0, winInfo);
    if (ide) ide->Build();
    return w;
}

tavoCmdWindow* tavoApp::NewFileWindow() {
    return dynamic_cast<tavoCmdWindow*>(RegisterWindow(nullptr, "", -1, -1, nullptr));
}

std::vector<tavoCmdWindow*> tavoApp::IdeWindows() const {
    std::vector<tavoCmdWindow*> out;
    for (zuWindow* w : RegisteredWindows())
        if (auto* ide = dynamic_cast<tavoCmdWindow*>(w)) out.push_back(ide);
    return out;
}

tavoCmdWindow* tavoApp::ActiveIdeWindow() const {
    plat::Window active = plat::mdiActiveChild(MdiClient());
    std::vector<tavoCmdWindow*> all = IdeWindows();
    for (tavoCmdWindow* w : all)
        if (w->Handle() == active) return w;
    // The active child may be a window of another kind, or there may be none; the newest IDE
    // window then stands in, and null is left for an empty registry.
    return all.empty() ? nullptr : all.front();
}

// A file window's ".bk0" copy goes only when the file is closed: a save of an unchanged window
// must keep it for the first real save to make into ".bak".
bool tavoApp::CloseWindow(zuWindow* window) {
    auto* ide = dynamic_cast<tavoCmdWindow*>(window);
    // With exiting set, SaveFile is skipped: Exit has already put the question for the file
    // windows, and ExitWithoutPrompts means to drop the changes. A false from SaveFile keeps the
    // window and its backup.
    if (!ide || exiting || ide->SaveFile(true)) {
        if (ide) ide->Editor().DropBackup();
        return zuApp::CloseWindow(window);
    }
    return false;
}

void tavoApp::Exit() {
    if (exiting) return;
    // Written while the file windows are still registered, since the list of recent files is made
    // from them.
    SavePreferences();
    if (debugWindow) CloseWindow(debugWindow);
    // A false answer ends the exit here with exiting still false, so the IDE carries on with its
    // file windows open; the debugger window has been closed by then.
    for (tavoCmdWindow* w : IdeWindows())
        if (w != consoleWindow && !w->SaveFile(true)) return;
    exiting = true;
    autoSaveTimer->Stop();
    zuApp::Exit();
}

void tavoApp::ExitWithoutPrompts() {
    if (exiting) return;
    SavePreferences();
    if (debugWindow) CloseWindow(debugWindow);
    // Makes CloseWindow pass over SaveFile, so unsaved changes go without a question.
    exiting = true;
    autoSaveTimer->Stop();
    zuApp::Exit();
}

void tavoApp::OpenDroppedFile(const char* path) {
    ProcessPendingEvents();
    if (!path || !*path || !consoleWindow) return;
    OpenCommandLineFile(tavoAbsolutePath(path));
}

// ---- Auto-save

void tavoApp::SetAutoSave(int minutes) {
    prefs.autoSaveMinutes = std::clamp(minutes, 0, tavoPrefs::maxAutoSaveMinutes);
    // Stopped first so that a new interval replaces the old one, and 0 minutes leaves the timer
    // off. 5 minutes starts it with 300000.
    autoSaveTimer->Stop();
    if (prefs.autoSaveMinutes > 0) autoSaveTimer->Start(prefs.autoSaveMinutes * 60000LL);
}

// A dialog on the screen may be one of this window's own save prompts; exiting windows are
// saved or dropped by the user's answers. Unnamed windows would ask for a name, so they wait
// for the user's own save.
void tavoApp::AutoSaveTick() {
    if (exiting || Closing() || plat::modalDepth() > 0) return;
    for (tavoCmdWindow* w : IdeWindows())
        if (w != consoleWindow && !w->FileName().empty() && w->Editor().state.changeCount > 0)
            w->DispatchCommand(cmdSave, 1, kindButton);
}

// ---- Preferences

std::string tavoApp::PreferencesPath() const {
    return prefsPathOverride.empty() ? PrefsStore::FilePath(prefsName, "Tavo") : prefsPathOverride;
}

// The result tells whether the stored font can be used; the other settings are taken over even
// when it is false.
bool tavoApp::ReadPreferences() {
    PrefsReadResult r = ::ReadPreferences(PreferencesPath(), prefs);
    if (!r.found) {
        zuTheDialogHost().Notice("Tavo needs options set",
                                 "This seems to be the first time you've run Tavo.\nPlease use "
                                 "the items on the Options menu to\nset the help path, editor "
                                 "emulation, font, etc.\nThen exit Tavo and start it again.");
        SetAutoSave(prefs.autoSaveMinutes);
        return false;
    }
    if (!r.currentDir.empty()) {
        std::error_code ec;
        fs::current_path(r.currentDir, ec);
    }
    zuedTextEditor::SetSourcePrefs({prefs.makeBackup, prefs.eolType});
    zuedTextEditor::SetLanguagePrefs({prefs.autoIndent, prefs.colorScheme});
    SetAutoSave(prefs.autoSaveMinutes);
    bool fixed = false;
    // The font must have been read and parsed, and then needs either the low pitch bit or a family
    // other than 7. Family 7 with that bit clear gives false, and StartUp puts in its default.
    if (r.fontRead && editorFont.FromText(prefs.fontText))
        fixed = (editorFont.GetLogFont().pitchAndFamily & 1) != 0 || editorFont.GetFamily() != 7;
    return fixed;
}

bool tavoApp::SavePreferences(bool quiet) {
    // The editor engine and editorFont hold the values in use, so they are copied into prefs
    // before it is written.
    zuTextEdSettings s = zuTextEditor::Settings();
    prefs.tabSpacing = s.tabSpacing;
    prefs.textWrap = s.wrapLimit;
    prefs.braceIndent = s.braceIndent;
    prefs.fontText = editorFont.ToText();
    prefs.ClearRecentFiles();
    std::vector<tavoCmdWindow*> windows = IdeWindows();
    // The registry is newest first; the file lists the windows in the order they were opened.
    std::reverse(windows.begin(), windows.end());
    for (tavoCmdWindow* w : windows)
        if (w != consoleWindow && !w->FileName().empty()) prefs.AddRecentFile(w->FileName());
    // Set after ClearRecentFiles and the loop, so that neither can disturb the project's slot.
    prefs.SetRecentFile(tavoPrefs::projectSlot, TheProject().projectFileName);
    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    // When the working directory cannot be found out, "." is written in its place.
    PrefsWriteResult r = ::WritePreferences(PreferencesPath(), prefs, ec ? "." : cwd);
    if (!r.ok && !quiet) zuTheDialogHost().Notice("Notice", r.error.c_str());
    return r.ok;
}

void tavoApp::ApplyEditorSettings() {
    // Starts from the engine's present settings so that fields not kept in prefs survive. It must
    // run before the first SavePreferences, which copies the other way and would replace the
    // values just read with the engine's own.
    zuTextEdSettings s = zuTextEditor::Settings();
    s.tabSpacing = prefs.tabSpacing;
    s.wrapLimit = prefs.textWrap;
    s.braceIndent = prefs.braceIndent;
    zuTextEditor::SetSettings(s);
}

// The demo's editor windows: their menus, bars and text view, loading and saving files.
#include "zu/demo/zuDemo.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/mdi/Mdi.h"
#include "platform/os/AtomicFile.h"
#include "zu/dialog/zuStdDialogs.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/tables/StatusTable.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuMenuPane.h"

namespace {

using zuTE = zuTextEditor;

const MenuSpec fileRows[] = {
    {"&Open...", zuIdOpen, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"&Save", zuIdSave, MenuFlags::Sensitive, "Ctrl+S", 19, nullptr, 0},
    {"Save &As...", zuIdSaveAs, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"&Close", zuIdClose, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"E&xit", zuIdExit, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {nullptr, 0, 0, nullptr, 0, nullptr, 0},
};

const MenuSpec searchRows[] = {
    {"&Find...", zuTE::cmdFind, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"Find &Next", zuTE::cmdFindNext, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {"&Replace...", zuTE::cmdReplace, MenuFlags::Sensitive, nullptr, 0, nullptr, 0},
    {nullptr, 0, 0, nullptr, 0, nullptr, 0},
};

const MenuSpec menuBar[] = {
    {"&File", 1, MenuFlags::Sensitive, nullptr, 0, fileRows, 0},
    {"&Search", 2, MenuFlags::Sensitive, nullptr, 0, searchRows, 0},
    {nullptr, 0, 0, nullptr, 0, nullptr, 0},
};

const CommandObject toolRows[] = {
    {CmdKind::Button, zuIdOpen, 0, "Open", nullptr, 0, 1, 0, 0, 0, 0, "Open a file"},
    {CmdKind::Button, zuIdSave, 0, "Save", nullptr, 0, 1, 0, zuIdOpen, 0, 0, "Save the file"},
    {CmdKind::Button, zuTE::cmdFind, 0, "Find", nullptr, 0, 1, 0, zuIdSave, 0, 0, nullptr},
    {CmdKind::Button, zuTE::cmdFindNext, 0, "Find Next", nullptr, 0, 1, 0, zuTE::cmdFind, 0, 0,
     nullptr},
    {CmdKind::Button, zuTE::cmdReplace, 0, "Replace", nullptr, 0, 1, 0, zuTE::cmdFindNext, 0, 0,
     nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const StatusSpec statusRows[] = {
    {"Line 1  Col 1", zuDemoPositionField, 0, 1, 120},
    {"", zuDemoMessageField, 0, 1, 300},
    {nullptr, 0, 0, 0, 0},
};

const zuStatusBarTable& statusTable() {
    static const zuStatusBarTable table(statusRows);
    return table;
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

zuDemoEditor::zuDemoEditor(zuDemoWindow* w) : zuTextEditor(w), window(w) {}

void zuDemoEditor::ReportPosition(int line, int col) {
    char text[64];
    std::snprintf(text, sizeof text, "Line %d  Col %d", line, col);
    window->SetString(zuDemoPositionField, text);
}

void zuDemoEditor::StatusMessage(const char* text) {
    window->SetString(zuDemoMessageField, text ? text : "");
}

int zuDemoEditor::EditKeyIn(int key, int shiftState) {
    StatusMessage("");
    return zuTextEditor::EditKeyIn(key, shiftState);
}

zuDemoLoad zuDemoReadText(std::istream& in, zuTextEditor& ed) {
    zuDemoLoad r;
    ed.ResetBuffer();
    std::string line;
    // The text is UTF-8 when its bytes say so, Windows-1252 otherwise; an empty file is new.
    zuUtf8::Detector encoding;
    bool any = false;
    while (std::getline(in, line)) {
        encoding.Feed(line.data(), line.size());
        encoding.Feed("\n", 1);
        any = true;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > size_t(zuTextEditor::maxLine)) ++r.split;
        r.nul = r.nul || line.find('\0') != std::string::npos;
        if (ed.AddLine(line.c_str()) != 1) {
            r.full = true;
            break;
        }
        ++r.lines;
    }
    r.whole = !in.bad() && !r.nul && !r.full;
    ed.SetEncoding(any ? encoding.Result() : zuTextEncoding::utf8);
    return r;
}

zuDemoWindow::zuDemoWindow(const std::string& p) : zuCmdWindow(baseName(p).c_str()), path(p) {
    editor = std::make_unique<zuDemoEditor>(this);
}

// The panes go in once the window exists on screen: menu, bars, then the text view.
void zuDemoWindow::Build() {
    AddPane(new zuMenuPane(menuBar));
    AddPane(new zuCommandPane(toolRows));
    AddPane(new zuCommandPane(statusTable().Rows(), zuPaneStatusBar));
    view = new zuTextGridCanvas(*editor);
    AddPane(view);
}

bool zuDemoWindow::Load() {
    std::ifstream in(path, std::ios::binary);
    bool opened = bool(in);
    zuDemoLoad r;
    if (opened)
        r = zuDemoReadText(in, *editor);
    else
        editor->ResetBuffer();
    // A file that exists but was not read whole (a read error, a folder, NUL bytes, which end
    // the editor's lines, memory run out) keeps its name for itself: saving this text over it
    // would lose the rest.
    notReadWhole = (!opened || !r.whole) && access(path.c_str(), F_OK) == 0;
    TellAboutLoad(r);
    if (editor->LastLine() == 0) editor->AddLine("");
    editor->ClearChanges();
    editor->DisplayFromLine(1, 1);
    return opened;
}

// What went wrong in the load goes to the error output; the worst of it also to the status bar.
void zuDemoWindow::TellAboutLoad(const zuDemoLoad& r) {
    std::string said;
    if (r.full)
        said = "Memory ran out after " + std::to_string(r.lines) +
               " lines: the text is not whole and will not be saved over the file";
    else if (r.nul)
        said = "The file holds NUL bytes; each line shows up to its first";
    if (!said.empty()) {
        std::fprintf(stderr, "zu_demo: %s: %s\n", path.c_str(), said.c_str());
        editor->StatusMessage(said.c_str());
    }
    // The editor keeps lines of at most maxLine characters; a longer one goes on in the next.
    if (r.split)
        std::fprintf(stderr, "zu_demo: %s: %d line(s) longer than %d characters were split\n",
                     path.c_str(), r.split, zuTextEditor::maxLine);
}

bool zuDemoWindow::Save() {
    if (notReadWhole) return false;
    plat::AtomicFile out;
    if (!out.begin(path)) return false;
    for (int n = 1; n <= editor->LastLine(); ++n) {
        const char* text = editor->LineText(n);
        int len = editor->LineLength(n);
        if ((len > 0 && !out.write(text, size_t(len))) || !out.write("\n", 1)) return false;
    }
    if (!out.commit()) return false;
    editor->ClearChanges();
    return true;
}

// A failed save is told on the screen and on the error output, and the text stays as it was.
bool zuDemoWindow::SaveReporting() {
    if (Save()) return true;
    std::string text = "Cannot save " + path + (notReadWhole ? ": it was not read whole" : "");
    std::fprintf(stderr, "zu_demo: %s\n", text.c_str());
    if (zuApp* app = CurrentApp()) app->ShowWarning(text.c_str());
    return false;
}

// The window takes the new name only once the text has been written under it.
bool zuDemoWindow::SaveAs() {
    char name[4096];
    std::snprintf(name, sizeof name, "%s", path.c_str());
    zuApp* app = CurrentApp();
    zuFileDialog dialog(app ? app->Frame() : plat::Window{});
    if (!dialog.SaveFile("Save As", name, int(sizeof name), nullptr, nullptr, 0, nullptr))
        return false;
    std::string old = path;
    bool oldNotWhole = notReadWhole;
    path = name;
    notReadWhole = false;
    if (!SaveReporting()) {
        path = old;
        notReadWhole = oldNotWhole;
        return false;
    }
    SetTitle(baseName(path).c_str());
    return true;
}

int zuDemoWindow::DispatchCommand(int id, int value, int kind) {
    switch (id) {
    case zuTE::cmdFind:
    case zuTE::cmdFindNext:
    case zuTE::cmdReplace:
        editor->StatusMessage("");
        return editor->EditCommand(id, value);
    case zuIdSave:
        return SaveReporting() ? 1 : 0;
    case zuIdSaveAs:
        return SaveAs() ? 1 : 0;
    case zuIdClose:
        if (zuApp* app = CurrentApp()) app->CloseWindow(this);
        return 1;
    default:
        return zuCmdWindow::DispatchCommand(id, value, kind);
    }
}

// Keys the text view did not take as typed characters come here from the key translation.
void zuDemoWindow::KeyIn(unsigned key, int shift) {
    if (view) view->KeyIn(int(key), shift);
}

int zuDemoApp::AppCommand(zuWindow* window, int id, int value, int kind) {
    if (id != zuIdOpen) return zuApp::AppCommand(window, id, value, kind);
    char path[1024] = "";
    zuFileDialog dialog(Frame());
    if (!dialog.OpenFile("Open", path, int(sizeof path), nullptr, nullptr)) return 0;
    return OpenFile(path) ? 1 : 0;
}

zuDemoWindow* zuDemoApp::OpenFile(const std::string& path) {
    auto* w = new zuDemoWindow(path);
    RegisterWindow(w, baseName(path).c_str(), 0, 0, nullptr);
    w->Build();
    if (!w->Load()) std::fprintf(stderr, "%s: cannot read %s\n", Name(), path.c_str());
    ProcessPendingEvents();
    return w;
}

zuDemoWindow* zuDemoApp::ActiveWindow() {
    plat::Window active = plat::mdiActiveChild(MdiClient());
    zuDemoWindow* newest = nullptr;
    for (zuWindow* w : RegisteredWindows()) {
        auto* d = dynamic_cast<zuDemoWindow*>(w);
        if (!d) continue;
        if (d->Handle() == active) return d;
        if (!newest) newest = d;
    }
    return newest;
}

// The console: messages appended with trimming and wrapping, cleared, and the compiler message
// under the cursor opened at its file and line.
#include <string>

#include "platform/window/Loop.h"
#include "shell/ErrorLine.h"
#include "shell/MessageWrap.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "zu/dialog/zuDialogHost.h"
#include "zu/dialog/zuStdDialogs.h"

namespace {

// The console keeps at most this many lines; past it the oldest half goes.
constexpr int maxConsoleLines = 1000;
constexpr int trimmedLines = 500;

void Notice(const char* text) {
    zuTheDialogHost().Notice("Notice", text);
}

std::string LineOf(zuTextEditor& ed, int n) {
    return std::string(ed.LineText(n), size_t(ed.LineLength(n)));
}

// The length of the continuation mark a wrapped message's later lines start with; 0 for none.
size_t ContinuationMark(const std::string& line) {
    if (line.starts_with("*  ")) return 3;
    if (line.starts_with("+ ")) return 2;
    return 0;
}

// The whole message the line belongs to, its wrapped pieces joined again.
std::string WholeMessage(zuTextEditor& ed, int n) {
    while (n > 1 && ContinuationMark(LineOf(ed, n)))
        --n;
    std::string text = LineOf(ed, n);
    for (int k = n + 1; k <= ed.LastLine(); ++k) {
        std::string piece = LineOf(ed, k);
        size_t mark = ContinuationMark(piece);
        if (!mark) break;
        text += piece.substr(mark);
    }
    return text;
}

} // namespace

bool tavoCmdWindow::AppendMessage(const std::string& text) {
    zuTextEditor& ed = *editor;
    ed.state.readOnly = 0;
    if (ed.LastLine() > maxConsoleLines) {
        ed.GoToLine(1);
        ed.DeleteLines(trimmedLines, 1);
        ed.MoveToFileEnd();
    }
    bool ok = true;
    for (const std::string& piece : WrapMessage(text, consoleCols))
        if (!editor->AddLineString(piece)) {
            ok = false;
            break;
        }
    if (ok) {
        // A flood of messages is drawn once, when the loop comes round, not line by line.
        int painting = ed.state.painting;
        ed.state.painting = 0;
        ed.DisplayFromLine(99999, 0);
        ed.MoveLines(1, 1);
        ed.state.painting = painting;
        ed.ClearChanges();
        if (!refreshPosted && Handle()) {
            refreshPosted = true;
            plat::postMessage(Handle(), plat::Msg::Command, cmdRefreshConsole, 0);
        }
    }
    ed.state.readOnly = 1;
    return ok;
}

void tavoCmdWindow::RefreshConsole() {
    refreshPosted = false;
    editor->DisplayFromLine(editor->CurLine(), 1);
}

void tavoCmdWindow::ClearMessages() {
    editor->state.readOnly = 0;
    editor->ResetBuffer();
    AppendMessage("-------- Tavo --------");
    AppendMessage("");
    editor->state.readOnly = 1;
    ShowMode();
}

void tavoCmdWindow::GotoErrorLine() {
    tavoApp* app = TheTavoApp();
    if (!app) return;
    ErrorLocation at;
    if (!ParseErrorLine(WholeMessage(*editor, editor->CurLine()), editor->state.fileType, at)) {
        Notice("Selected line is not a g++/bcc/java error message.");
        return;
    }
    std::string full = tavoAbsolutePath(ErrorFileName(app->makefileName, at.file));
    tavoCmdWindow* w = full.empty() ? nullptr : FindWindowForFile(full);
    if (!w && !full.empty()) w = FindWindowForFile(at.file);
    if (!w) {
        if (full.empty() || !tavoReadableFile(full)) {
            Notice("Unable to open file from error/info line.");
            return;
        }
        w = app->NewFileWindow();
        if (!w) return;
        if (!w->OpenFile(full, 0, false)) {
            Notice(("Unable to open " + full + ".").c_str());
            app->zuApp::CloseWindow(w);
            return;
        }
    }
    w->Editor().GoToLine(at.line < 1 ? 1 : at.line);
    w->Editor().CenterScreen();
    w->ShowMode();
    w->Raise();
}

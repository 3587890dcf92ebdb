// The IDE window: construction with its panes, the key path, the status fields, the editor's
// reports and the command dispatcher.
#include "shell/tavoCmdWindow.h"

#include <algorithm>
#include <string>

#include "editor/zuKipCI.h"
#include "editor/zuStandardCI.h"
#include "editor/zuViCI.h"
#include "platform/window/Window.h"
#include "shell/ToolRunner.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdTables.h"
#include "shell/tavoIds.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuMenuPane.h"

// ---- The editor's reports

tavoEditor::tavoEditor(tavoCmdWindow* w) : zuedTextEditor(w), window(w) {}

void tavoEditor::ReportPosition(int line, int col) {
    window->ShowStatusPosition(line, col);
}

void tavoEditor::ReportMode(int insert, const char* label) {
    window->NoteModeLabel(label);
    window->ShowStatusMode(insert, label);
}

void tavoEditor::StatusMessage(const char* text) {
    window->ShowStatusMessage(text);
}

void tavoEditor::ErrorMessage(const char* text) {
    plat::beep();
    window->ShowStatusMessage(text);
}

// In the console every button first puts the cursor where it was pressed, so that the line
// clicked is the current line when the right button comes up.
void tavoEditor::MouseDown(int row, int col, int button) {
    if (window->IsConsole() && button != 1) {
        zuedTextEditor::MouseDown(row, col, 1);
        return;
    }
    zuedTextEditor::MouseDown(row, col, button);
}

void tavoEditor::MouseUp(int row, int col, int button) {
    zuedTextEditor::MouseUp(row, col, button);
    if (button != 3) return;
    if (window->IsConsole())
        window->GotoErrorLine();
    else
        window->ShowPopupMenu(row, col);
}

// ---- Construction

tavoCmdWindow::tavoCmdWindow(const char* title, int cols, int rows)
    : zuCmdWindow(title && *title ? title : "Tavo"), requestedCols(cols), requestedRows(rows) {
    editor = std::make_unique<tavoEditor>(this);
    tavoApp* app = TheTavoApp();
    if (app && !app->consoleWindow) {
        // This window is going to be the console.
        console = true;
        requestedRows = 10;
        requestedCols = std::max(cols, 1) + 10;
        consoleCols = std::max(requestedCols, 8);
    }
    if (app) {
        for (int i = 0; i < tavoPrefs::toolCount; ++i)
            tavoSetToolLabel(i, tavoDefinitionLabel(app->prefs.GetTool(i)));
        for (int i = 0; i < tavoPrefs::helpCount; ++i)
            tavoSetHelpLabel(i, tavoDefinitionLabel(app->prefs.GetHelpEntry(i)));
        tavoSetTileToggle(app->prefs.tileState);
    }
}

tavoCmdWindow::~tavoCmdWindow() = default;

bool tavoCmdWindow::IsConsole() const {
    return console;
}

void tavoCmdWindow::Build() {
    if (view) return;
    AddPane(new zuMenuPane(tavoMenuBar()));
    AddPane(new zuCommandPane(tavoToolBar()));
    view = new zuTextGridCanvas(*editor);
    AddPane(view);
    AddPane(new zuCommandPane(tavoStatusBar().Rows(), zuPaneStatusBar));
    // What the editor reported before its status bar existed went nowhere.
    fieldTexts.clear();
    SizeEditor();
    if (editor->LastLine() == 0) editor->AddLine("");
    editor->ApplyColorScheme();
    editor->DisplayFromLine(1, 1);
    ShowStatusPosition(editor->CurLine(), editor->CursorColumn());
    BuildKeyInterpreter();
}

void tavoCmdWindow::BuildKeyInterpreter() {
    tavoApp* app = TheTavoApp();
    SetEmulation(app ? app->prefs.emulation : 0);
}

void tavoCmdWindow::SetEmulation(int set) {
    zuTextEdCmdInterp* interp = nullptr;
    switch (set) {
    case 0:
        interp = new zuStandardCI(editor.get(), this);
        break;
    case 1:
        interp = new zuKipCI(editor.get(), this);
        break;
    case 2:
        interp = new zuViCI(editor.get(), this);
        break;
    default:
        break;
    }
    editor->SetCmdInterp(interp);
    // A moded set shows its own mode label as it starts.
    modeLabel.clear();
    ShowMode();
    editor->CmdInterp()->ActivateSet();
}

// The editor takes the IDE's font and the size asked for, in characters.
void tavoCmdWindow::SizeEditor() {
    tavoApp* app = TheTavoApp();
    if (!view) return;
    if (app) view->SetFont(app->editorFont);
    int cols = requestedCols, rows = requestedRows;
    if (app && cols < 1) cols = app->prefs.defaultCols;
    if (app && rows < 1) rows = app->prefs.defaultRows;
    editor->SetGridSize(std::max(rows, 1), std::max(cols, 1));
}

// ---- Keys and status fields

void tavoCmdWindow::KeyIn(unsigned key, int shift) {
    ShowStatusMessage(" ");
    if (editor->EditKeyIn(int(key), shift) < 0) zuCmdWindow::KeyIn(key, shift);
}

namespace {

int Digits(int n) {
    return int(std::to_string(n).size());
}

} // namespace

void tavoCmdWindow::ShowStatusPosition(int line, int col) {
    int lead = (8 - Digits(line) - Digits(col)) / 2;
    std::string text(size_t(std::max(lead, 0)), ' ');
    text += std::to_string(line) + "/" + std::to_string(col);
    if (text.size() < 9) text.resize(9, ' ');
    SetField(fieldPosition, text);
}

void tavoCmdWindow::ShowStatusMode(int insert, const char* label) {
    const char* text = label && *label          ? label
                       : editor->state.readOnly ? "   View   "
                       : insert                 ? "  Insert  "
                                                : " Overtype ";
    SetField(fieldMode, text);
}

void tavoCmdWindow::ShowStatusMessage(const char* text) {
    SetField(fieldMessage, text ? std::string(text).substr(0, 63) : std::string());
}

// Every key reports the position and clears the message: a field that already shows the text
// is left alone, so that the bar is not drawn again for nothing.
void tavoCmdWindow::SetField(int id, const std::string& text) {
    std::string& shown = fieldTexts[id];
    if (shown == text && !text.empty()) return;
    shown = text;
    SetString(id, text.c_str());
}

void tavoCmdWindow::SetViewOnly(bool flag) {
    editor->state.readOnly = flag ? 1 : 0;
    editor->Repaint();
    ShowMode();
}

void tavoCmdWindow::NoteModeLabel(const char* label) {
    modeLabel = label ? label : "";
}

// The key set's own label (a moded set's command mode) stays until the set reports another;
// view mode shows over it.
void tavoCmdWindow::ShowMode() {
    bool labelled = !modeLabel.empty() && !editor->state.readOnly;
    ShowStatusMode(editor->state.insertMode, labelled ? modeLabel.c_str() : nullptr);
}

// Commands that follow the editor's own state (the highlight, the undo record) stay with its
// window; every other command's state is the IDE's and holds in every window.
void tavoCmdWindow::SetCommandSensitive(int id, bool sensitive) {
    if (id == cmdCut || id == cmdCopy || id == cmdPaste || id == cmdUndo)
        zuCmdWindow::SetCommandSensitive(id, sensitive);
    else
        SetCommandSensitiveAll(id, sensitive);
}

void tavoCmdWindow::SetCommandSensitiveAll(int id, bool on) {
    tavoSetTableSensitive(id, on);
    if (tavoApp* app = TheTavoApp())
        for (tavoCmdWindow* w : app->IdeWindows())
            w->zuCmdWindow::SetCommandSensitive(id, on);
}

void tavoCmdWindow::PreferencesChanged(zuWindow*, int what, int) {
    tavoApp* app = TheTavoApp();
    if (what == 0 && app && view) {
        int rows = editor->VisibleRows(), cols = editor->VisibleCols();
        view->SetFont(app->editorFont);
        editor->SetGridSize(rows, cols);
    } else if (what == 1) {
        editor->ApplyColorScheme();
        editor->Repaint();
    }
}

// ---- The dispatcher

namespace {

bool IsFileCommand(int id) {
    switch (id) {
    case cmdNew:
    case cmdOpen:
    case cmdView:
    case cmdReopenPrevious:
    case cmdSave:
    case cmdSaveAs:
    case cmdClose:
    case cmdSaveClose:
    case cmdSaveAll:
    case cmdSaveAllExit:
    case cmdExit:
        return true;
    default:
        return false;
    }
}

} // namespace

int tavoCmdWindow::DispatchCommand(int id, int value, int kind) {
    ShowStatusMessage(" ");
    if (IsFileCommand(id)) return FileCommand(id, value, kind);
    switch (id) {
    case cmdUndo:
        return editor->EditCommand(cmdEdUndo, 0);
    case cmdCut:
        return editor->EditCommand(cmdEdCut, 0);
    case cmdCopy:
        return editor->EditCommand(cmdEdCopy, 0);
    case cmdPaste:
        return editor->EditCommand(cmdEdPaste, 0);
    case cmdFont:
    case cmdTileConsole:
        return OptionCommand(id, value, kind);
    case cmdRefreshConsole:
        RefreshConsole();
        return 1;
    case cmdPrint:
        editor->PrintText(fileName.c_str());
        return 1;
    case cmdClearMessages:
        if (tavoApp* app = TheTavoApp(); app && app->consoleWindow)
            app->consoleWindow->ClearMessages();
        return 1;
    default:
        break;
    }
    if (int r = ToolsCommand(id); r != -1) return r;
    // Stop Make also ends a tool that is being waited for.
    if (id == cmdStopMake) StopRunningTool();
    if (int r = ProjectCommand(id, value, kind); r != -1) return r;
    int r = editor->EditCommand(id, 1);
    if (r >= 0) return r;
    return zuCmdWindow::DispatchCommand(id, value, kind);
}

// ---- The pop-up menu

void tavoCmdWindow::ShowPopupMenu(int row, int col) {
    if (!view) return;
    zuPopupMenu menu(tavoPopupMenu(), this);
    menu.ShowAt(zuTextCanvasPane::margin + col * view->ColumnWidth() + view->ColumnWidth() / 2,
                zuTextCanvasPane::margin + row * view->RowHeight() + view->RowHeight() / 2);
}

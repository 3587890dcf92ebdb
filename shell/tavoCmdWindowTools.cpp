// The IDE window's tools, help files, ctags and preference dialogs: the Tools menu's eight user
// tools, the Help menu's entries, Send to Browser, Generate ctags and Look up Ctag, and the
// Options and Setup dialogs with what their OK changes on the screen.
#include <algorithm>

#include "shell/CtagsLookup.h"
#include "shell/HelpFiles.h"
#include "shell/ToolRunner.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdTables.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "shell/tavoPrefDialogs.h"
#include "shell/tavoProject.h"
#include "shell/tavoTerminal.h"
#include "zu/dialog/zuDialogHost.h"
#include "zu/dialog/zuStdDialogs.h"

namespace {

// The most Look up Ctag takes of a highlight.
constexpr int maxLookupWord = 99;

// What a tool, help entry or look-up started from a window sees of it. A waited-for tool keeps
// the IDE's events going, so the window may be closed meanwhile: every call on it asks first
// whether it is still there.
class tavoToolHost : public ToolHost {
public:
    explicit tavoToolHost(tavoCmdWindow* w) : window(w) {}

    MessageSink& Console() override { return TheProject().sink; }
    void RaiseConsole() override {
        if (tavoApp* app = TheTavoApp(); app && app->consoleWindow) app->consoleWindow->Raise();
    }
    ToolContext Context() override {
        ToolContext c;
        if (tavoCmdWindow* w = Window(); w && !w->IsConsole()) c.fileName = w->FileName();
        const tavoProjectState& p = TheProject();
        if (p.projectKind == projectCpp) {
            c.projectOpen = true;
            c.binDir = p.cppProject.binDir;
            c.objDir = p.cppProject.objDir;
            c.srcDir = p.cppProject.srcDir;
            c.targetFile = p.cppProject.targetFile;
        }
        return c;
    }
    bool AskReply(const std::string& prompt, std::string& answer) override {
        char reply[maxToolPrompt + 1] = "";
        zuReplyDialog dialog(TheTavoApp()->Frame(), "Reply");
        if (dialog.Reply(prompt.c_str(), reply, int(sizeof reply), "") != zuIdOk) return false;
        answer = reply;
        return true;
    }
    void SaveAllWindows() override {
        for (tavoCmdWindow* w : TheTavoApp()->IdeWindows())
            w->DispatchCommand(cmdSave, 1, kindButton);
    }
    bool SaveCurrentFile() override {
        tavoCmdWindow* w = Window();
        return w && w->SaveFile(false);
    }
    void ReloadCurrentFile() override {
        if (tavoCmdWindow* w = Window()) w->OpenFile(w->FileName(), 0, true);
    }
    void Notice(const std::string& title, const std::string& text) override {
        zuTheDialogHost().Notice(title.c_str(), text.c_str());
    }
    void ShowStatusMessage(const std::string& text) override {
        if (tavoCmdWindow* w = Window()) w->ShowStatusMessage(text.c_str());
    }
    void ProcessPendingEvents() override { TheTavoApp()->ProcessPendingEvents(); }
    ProgramLauncher* Launcher() override { return TheProject().terminal.get(); }

private:
    tavoCmdWindow* Window() const {
        tavoApp* app = TheTavoApp();
        if (!app) return nullptr;
        std::vector<tavoCmdWindow*> all = app->IdeWindows();
        return std::find(all.begin(), all.end(), window) != all.end() ? window : nullptr;
    }

    tavoCmdWindow* window;
};

// The highlighted text, "" when it is longer than a name can be; without a highlight the word
// at the cursor.
std::string LookupWord(tavoEditor& editor) {
    if (editor.HasSelection()) {
        char text[maxLookupWord + 2] = "";
        return editor.GetSelectionText(text, int(sizeof text)) ? text : "";
    }
    const char* line = editor.LineText(editor.CurLine());
    if (!line) return "";
    std::string_view s(line);
    size_t at = std::min(size_t(std::max(editor.CursorOffset(), 0)), s.size());
    size_t begin = at, end = at;
    while (begin > 0 && zuTextEditor::IsWordChar(static_cast<unsigned char>(s[begin - 1])))
        --begin;
    while (end < s.size() && zuTextEditor::IsWordChar(static_cast<unsigned char>(s[end])))
        ++end;
    return std::string(s.substr(begin, end - begin));
}

// An empty slot's menu item is greyed, but the tool bar's Tool 1 and Tool 2 buttons always
// answer: such a slot runs nothing.
int RunToolSlot(int slot, ToolHost& host) {
    const std::string& definition = TheTavoApp()->prefs.GetTool(slot);
    std::string label = tavoDefinitionLabel(definition);
    if (label.empty() || label == "None") {
        host.ShowStatusMessage("Tool " + std::to_string(slot + 1) +
                               " is not defined: Tools->Setup Tools defines it");
        return 0;
    }
    return RunTool(definition, host);
}

} // namespace

int tavoCmdWindow::ToolsCommand(int id) {
    tavoApp* app = TheTavoApp();
    if (!app) return -1;
    tavoToolHost host(this);
    if (id >= cmdTool1 && id <= cmdTool8) return RunToolSlot(id - cmdTool1, host);
    if (id >= cmdHelp0 && id <= cmdHelp9) return OpenHelpEntry(id, app->prefs, host);
    switch (id) {
    case cmdSendToBrowser:
        SendToBrowser(fileName, editor->state.fileType, host);
        return 1;
    case cmdGenerateCtags: {
        tavoProjectState& p = TheProject();
        std::string projectArgs = p.projectKind == projectCpp ? p.cppProject.ctagsArgs : "";
        p.ctagsRunner->generate(CtagsArguments(app->prefs, projectArgs), host.Context().folder);
        return 1;
    }
    case cmdLookupTag:
        LookupTag(LookupWord(*editor), editor->state.fileType, host);
        return 1;
    case cmdEditorOptions:
        ApplyEditorPreferences(EditorPreferencesDialog(app->prefs));
        return 1;
    case cmdIdeOptions:
        // The band takes the new size at once when the console is tiled.
        if (TavoPreferencesDialog(app->prefs).tileSize && app->prefs.tileState) TileConsole(1);
        return 1;
    case cmdSetupTools:
        // The new labels reach the menus of the windows opened from now on.
        ToolDefinitionsDialog(app->prefs);
        return 1;
    case cmdSetupHelp:
        HelpDefinitionsDialog(app->prefs);
        return 1;
    case cmdAbout:
        AboutDialog();
        return 1;
    default:
        return -1;
    }
}

// The engine and the source windows read the editor preferences at the moment of use: they are
// handed on, and every window draws itself again in the new look.
void tavoCmdWindow::ApplyEditorPreferences(const PrefsChange& change) {
    tavoApp* app = TheTavoApp();
    if (!change.ok) return;
    const tavoPrefs& p = app->prefs;
    app->ApplyEditorSettings();
    zuedTextEditor::SetSourcePrefs({p.makeBackup, p.eolType});
    zuedTextEditor::SetLanguagePrefs({p.autoIndent, p.colorScheme});
    if (change.autoSave) app->SetAutoSave(p.autoSaveMinutes);
    if (!change.editorLook) return;
    PreferencesChanged(this, 1, 0);
    app->NotifyOthers(this, 1, 0);
}

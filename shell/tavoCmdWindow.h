// The IDE window: a source file (or the console) in an editor with its menu bar, tool bar,
// status bar and key command set; every command of its menus arrives at DispatchCommand.
//
// The window's operations are spread over several sources by concern:
//   tavoCmdWindow.cpp         construction, the key path, the status fields, the dispatcher
//   tavoCmdWindowFile.cpp     New, Open, View, Reopen, Save, Save As, Close, the save prompts
//   tavoCmdWindowOptions.cpp  font, tiling, the commands of later parts that are not built yet
//   tavoConsole.cpp           the console: AppendMessage, ClearMessages, GotoErrorLine
//   tavoCmdWindowProject.cpp  the Project menu: open, close, save as, makefiles, Open All
//   tavoCmdWindowBuild.cpp    the Build menu: make (F7), the cleans, a target, Stop Make
//   tavoCmdWindowRun.cpp      running the program (F5), with arguments, the OS shell
//   tavoCmdWindowTools.cpp    user tools, help files, ctags, the preference dialogs
//   tavoDebugCommands.cpp     the debugger's commands
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/zuedTextEditor.h"
#include "platform/os/Files.h"
#include "zu/window/zuWindow.h"

class tavoCmdWindow;
class zuTextGridCanvas;
struct tavoWindowBuild;
struct PrefsChange;

// The window's editor: it reports its position, mode and messages to the window's status bar,
// and a right click opens the pop-up menu (in the console: goes to the error line).
class tavoEditor : public zuedTextEditor {
public:
    explicit tavoEditor(tavoCmdWindow* w);
    void ReportPosition(int line, int col) override;
    void ReportMode(int insert, const char* label) override;
    void StatusMessage(const char* text) override;
    void ErrorMessage(const char* text) override;
    void MouseDown(int row, int col, int button) override;
    void MouseUp(int row, int col, int button) override;

private:
    tavoCmdWindow* window;
};

// What tells whether the file on disk is still the one the window read or last saved.
struct tavoFileStamp {
    bool known = false;
    plat::FileId id;
    long long size = 0;
    long long mtimeNs = 0;
    bool operator==(const tavoFileStamp&) const = default;
};
// The stamp of the file now; known is false when there is no such file.
tavoFileStamp tavoStampOf(const std::string& path);

// Holds the editor so that it outlives the window's panes, which are deleted first.
struct tavoEditorHolder {
    std::unique_ptr<tavoEditor> editor;
};

class tavoCmdWindow : private tavoEditorHolder, public zuCmdWindow {
public:
    // cols or rows below 1 take the preferences' default size.
    tavoCmdWindow(const char* title, int cols, int rows);
    ~tavoCmdWindow() override;

    // Adds the menu bar, the tool bar, the editor and the status bar, once the window is on
    // the screen; then installs the key command set.
    void Build();
    bool Built() const { return view != nullptr; }

    void KeyIn(unsigned key, int shift) override;
    int DispatchCommand(int id, int value, int kind) override;
    void PreferencesChanged(zuWindow* sender, int what, int extra) override;
    void SetCommandSensitive(int id, bool sensitive) override;

    // Status fields.
    void ShowStatusPosition(int line, int col);
    void ShowStatusMode(int insert, const char* label);
    void ShowStatusMessage(const char* text);
    void SetViewOnly(bool flag);
    // The mode field as the window's state is now, keeping the key set's last label.
    void ShowMode();
    void NoteModeLabel(const char* label);

    // Files.
    bool OpenFile(const std::string& path, int readOnly, bool notify);
    bool SaveFile(bool ask);
    static tavoCmdWindow* FindWindowForFile(const std::string& name);
    // Installs key set 0 generic, 1 Kip, 2 Vi (any other: the library's own set).
    void SetEmulation(int set);

    // The console.
    bool AppendMessage(const std::string& text);
    void ClearMessages();
    void GotoErrorLine();
    bool IsConsole() const;
    // Appends the messages as AppendMessage would one by one, without adding the lines the
    // console's trimming would drop again (tavoConsoleBatch.cpp).
    bool AppendMessages(const std::vector<std::string>& messages);
    // Draws the console's end, once for all the messages appended since it was last drawn.
    void RefreshConsole();

    // The project, build, run and debug commands; -1 for an id that is none of them.
    int ProjectCommand(int id, int value, int kind);
    // Opens the project file at path (the Project menu's Open, the command line, Reopen).
    void OpenProject(const std::string& path);
    // This window's make runner, made on first use.
    tavoWindowBuild& WindowBuild();

    // The right click of a source window.
    void ShowPopupMenu(int row, int col);

    tavoEditor& Editor() { return *editor; }
    zuTextGridCanvas* View() { return view; }
    const std::string& FileName() const { return fileName; }
    // Enables or greys a command in every IDE window and in the tables later windows start
    // from.
    static void SetCommandSensitiveAll(int id, bool on);

private:
    void SetField(int id, const std::string& text);
    void BuildKeyInterpreter();
    void SizeEditor();
    int FileCommand(int id, int value, int kind);
    int OptionCommand(int id, int value, int kind);
    void OpenWithDialog(bool viewOnly);
    void ReopenPrevious();
    // Opens the file in a new window of its own and raises it, unless a window has it already;
    // a file that cannot be read is told of and passed over. False when no window could be made.
    bool OpenInWindowOfItsOwn(const std::string& name);
    bool SaveAs();
    bool WriteTo(const std::string& path);
    bool ConfirmOverwrite(const std::string& path);
    bool AskFileName(const char* prompt, std::string& name);
    void SetFileName(const std::string& path);
    void TileConsole(int value);
    void ChooseFont();
    int BuildCommand(int id);
    int RunMenuCommand(int id);
    void OpenProjectWithDialog();
    void CloseProject();
    void SaveProjectAs();
    void SelectMakefile();
    void OpenAll();
    void NewCppProject();
    void NewJavaProject(int kind);
    bool AskNewProjectName(const char* prompt, const char** filters, std::string& name);
    void EditProject();
    void MakefileChanged();
    bool SaveAllForBuild();
    void StartBuild(int id, const std::string& target);
    void MakeTarget();
    void StopAllBuilds();
    void RunProject(bool withArgs);
    void RunShell();
    // The tools, help, ctags and preference dialog commands; -1 for an id that is none of them.
    int ToolsCommand(int id);
    void ApplyEditorPreferences(const PrefsChange& change);

    std::string fileName;
    tavoFileStamp stamp;      // the file as it was read or last saved
    long long splitLines = 0; // long lines split when the file was read, not yet saved so
    zuTextGridCanvas* view = nullptr;
    int requestedCols;
    int requestedRows;
    int consoleCols = 80; // the console's width for wrapping: its construction width
    bool console = false;
    bool refreshPosted = false;            // a RefreshConsole waits in the queue
    std::map<int, std::string> fieldTexts; // what each status field shows
    std::string modeLabel;                 // the key set's mode label; empty: none
    std::shared_ptr<tavoWindowBuild> build;
};

// How the user answers the window's questions: the yes/no/cancel dialog (1, 0, -1) and the
// file name dialog (false for Cancel). Tests put their own answers in place of the dialogs.
struct tavoUserAnswers {
    std::function<int(const std::string& question)> yesNo;
    std::function<bool(const std::string& prompt, std::string& name)> fileName;
};
// Installs answers; an empty member keeps the real dialog. The previous answers come back.
tavoUserAnswers tavoSetUserAnswers(tavoUserAnswers answers);
const tavoUserAnswers& tavoCurrentAnswers();

// The number of console lines AppendMessage makes of text on a console of `width` columns.
size_t tavoWrappedLineCount(std::string_view text, int width);

// Absolute form of a name given on the command line, in a dialog or by a drop: relative names
// are taken against the working directory now. Empty for an empty name.
std::string tavoAbsolutePath(const std::string& path);
// A regular file that can be read: folders, FIFOs and devices are not.
bool tavoReadableFile(const std::string& path);
// The name windows are compared by: the real path when the file exists, else the absolute
// name.
std::string tavoRealPath(const std::string& path);

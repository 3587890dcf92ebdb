// The Zu demo program: an application whose windows edit text files, and its replay driver.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "zu/app/zuApp.h"
#include "zu/textedit/zuTextEditor.h"
#include "zu/window/zuWindow.h"

class zuTextGridCanvas;
class zuDemoWindow;

// Ids of the demo's own fields and commands.
enum zuDemoId { zuDemoPositionField = 40100, zuDemoMessageField = 40101 };

// What reading a text into an editor came to.
struct zuDemoLoad {
    bool whole = true; // every byte read is in the editor as it was
    int split = 0;     // lines longer than a line holds, continued in the next
    bool nul = false;  // NUL bytes, which end the editor's lines
    bool full = false; // the editor could take no more lines (memory ran out)
    int lines = 0;     // the lines the editor took
};
// Reads `in` line by line into `ed` (emptied first); stops at the first line the editor cannot
// take, so that the text never has holes.
zuDemoLoad zuDemoReadText(std::istream& in, zuTextEditor& ed);

// An editor that shows its cursor position and its messages on its window's status bar; a key
// clears the message.
class zuDemoEditor : public zuTextEditor {
public:
    explicit zuDemoEditor(zuDemoWindow* w);
    void ReportPosition(int line, int col) override;
    void StatusMessage(const char* text) override;
    void ErrorMessage(const char* text) override { StatusMessage(text); }
    int EditKeyIn(int key, int shiftState) override;

private:
    zuDemoWindow* window;
};

// Holds the editor so that it outlives the window's panes, which are deleted first.
struct zuDemoEditorHolder {
    std::unique_ptr<zuDemoEditor> editor;
};

// One open file: a command window with a menu bar, a tool bar, a status bar and the text view.
class zuDemoWindow : private zuDemoEditorHolder, public zuCmdWindow {
public:
    explicit zuDemoWindow(const std::string& path);
    // Adds the menu bar, the tool bar, the status bar and the text view.
    void Build();

    int DispatchCommand(int id, int value, int kind) override;
    void KeyIn(unsigned key, int shift) override;

    // Reads the file into the editor; false (the editor empty) when it cannot be read.
    bool Load();
    // Writes the editor's lines, each ending in LF, in place of the file; false on failure.
    bool Save();
    // Save, with a warning when it fails.
    bool SaveReporting();
    // Asks for a new name and saves under it; the old name stays when that fails.
    bool SaveAs();
    zuTextEditor& Editor() { return *editor; }
    zuTextGridCanvas* View() { return view; }
    const std::string& Path() const { return path; }

private:
    void TellAboutLoad(const zuDemoLoad& r);

    std::string path;
    bool notReadWhole = false; // the file at path holds more than the editor could take
    zuTextGridCanvas* view = nullptr;
};

class zuDemoApp : public zuApp {
public:
    zuDemoApp() : zuApp("Zu Demo") {}
    int AppCommand(zuWindow* window, int id, int value, int kind) override;
    void OpenDroppedFile(const char* path) override { OpenFile(path); }
    zuDemoWindow* OpenFile(const std::string& path);
    // The window the user works in: the active MDI child, else the newest.
    zuDemoWindow* ActiveWindow();
};

// Applies the replay file (may be empty) from the headless backend's idle moments, then writes
// the screenshot (when asked for) and closes the frame. False when the replay cannot be read.
bool zuDemoStartReplay(zuDemoApp& app, const std::string& replay, const std::string& screenshot);

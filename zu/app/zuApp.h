// The application object: program entry, the MDI frame and its menu, the window registry, the
// message loop, application-wide commands, the work timer and the clipboard.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/menu/Menu.h"
#include "platform/window/Message.h"
#include "zu/app/zuBaseItem.h"
#include "zu/app/zuPlatformClipboard.h"
#include "zu/app/zuTimer.h"
#include "zu/dialog/zuModalDialogHost.h"
#include "zu/draw/zuDrawTools.h"
#include "zu/tables/CommandObject.h"

class zuWindow;

// What the registry keeps for a window: a copy of its name and a value.
struct zuAppWinInfo {
    explicit zuAppWinInfo(const char* n, int v = 0) : name(n ? n : ""), value(v) {}
    std::string name;
    int value;
};

// Ids of the frame's own commands.
enum zuAppId {
    zuIdCascade = 32160,
    zuIdTile = 32161,
    zuIdArrange = 32162,
    zuIdFrameNew = 32170,
    zuIdFrameOpen = 32171,
    zuIdFrameExit = 32172,
};

// The five drawing objects command bars are drawn with.
struct zuBarTools {
    zuPen whitePen;
    zuPen greyPen;      // RGB 128, 128, 128
    zuPen shadowPen;    // the button shadow
    zuPen highlightPen; // the button highlight, white when it would not stand out from the face
    zuBrush faceBrush;  // the button face
};
// The tools as the system colours give them.
zuBarTools zuMakeBarTools();

// Bits of the library's debug mask, set by "-zuDebug letters".
unsigned zuDebugMask();

class zuApp : public zuBaseItem {
public:
    using StartRoutine = int (*)(int argc, char** argv);
    static constexpr int maxArgs = 48;

    zuApp(const char* name, bool singleWindowMode = false, int width = 0, int height = 0,
          bool windowBar = false);
    zuApp(const zuApp&) = delete;
    zuApp& operator=(const zuApp&) = delete;
    ~zuApp() override;

    virtual int AppCommand(zuWindow* window, int id, int value, int kind);
    virtual void LastWindowClosed(zuWindow* window);
    virtual bool CloseWindow(zuWindow* window);
    virtual bool CloseUnlistedWindow(zuWindow* window);
    virtual void Exit();
    virtual void AppKeyIn(zuWindow* window, unsigned key, int shift);
    virtual zuWindow* RegisterWindow(zuWindow* window, const char* title, int width, int height,
                                     zuAppWinInfo* winInfo);
    virtual zuWindow* RegisterPlainWindow(zuWindow* window);
    virtual void OpenDroppedFile(const char* path);
    virtual void WorkSlice() {}

    // The entry: argv as the system gives it. "--headless" (removed) asks for the display-less
    // backend, as does the absence of a display. Returns the exit code.
    void SetStartRoutine(StartRoutine routine) { start = routine; }
    int RunProgram(int argc, char** argv);
    // Library start on an argument vector whose first entry is the program: "-zuDebug" and its
    // letters are taken out, the frame is made. False when the frame cannot be made.
    bool StartLibrary(std::vector<std::string>& args);
    // Runs the loop until quit, then deletes the closed windows and the frame; the exit code.
    int MessageLoop();
    // Dispatches what is queued without waiting; a quit asked for stays pending for the loop.
    void ProcessPendingEvents();

    // These walk a copy of the registry, newest first, so windows may close meanwhile.
    void SendCommandToAll(int id, int value, int kind);
    void SetValueInAll(int id, int value, int kind);
    void SetStringInAll(int id, const char* text);
    void NotifyOthers(zuWindow* sender, int what, int extra);

    bool SetWorkTimer(std::int64_t ms);
    bool ClipboardSetText(const char* text);
    // A copy the caller owns; none when the clipboard holds no text.
    std::optional<std::string> ClipboardGetText();
    bool ClipboardHasText();

    // Family 0, 10 points, normal style and weight.
    zuFont DefaultFont() const { return zuFont(0, 10); }
    void ShowWarning(const char* text);
    void FatalWarning(const char* text);

    // Closed windows stay on the closed list until the loop ends.
    bool IsClosed(const zuWindow* window) const;
    bool IsRegistered(const zuWindow* window) const;
    std::vector<zuWindow*> RegisteredWindows() const; // newest first
    const zuAppWinInfo* WinInfoOf(const zuWindow* window) const;
    int ClosedCount() const { return int(closed.size()); }

    bool SingleWindowMode() const { return singleWindowMode; }
    bool WindowBar() const { return windowBar; }
    bool Closing() const { return closing; }
    bool Started() const { return started; }
    int DefaultWindowWidth() const { return defaultWindowWidth; }
    int DefaultWindowHeight() const { return defaultWindowHeight; }
    plat::Window Frame() const { return frame; }
    plat::Window MdiClient() const { return client; }
    plat::Menu& FrameMenu() { return frameMenu; }
    // Made when the frame is; what the command bars draw their lines and background with.
    const zuBarTools& BarTools() const { return barTools; }
    // Puts the window on the closed list unless it is there already.
    void AddClosed(zuWindow* window);

private:
    friend class zuWindow;
    long FrameProc(const plat::Message& m);
    long FrameCommand(const plat::Message& m);
    bool CreateFrame();
    void BuildFrameMenu();
    void RemoveFromRegistry(zuWindow* window);
    void DeleteClosedWindows();
    void DestroyFrame();
    void Shutdown();
    static long FrameProcThunk(const plat::Message& m);

    struct Entry {
        zuWindow* window;
        std::unique_ptr<zuAppWinInfo> info;
    };
    bool singleWindowMode;
    bool windowBar;
    int defaultWindowWidth;
    int defaultWindowHeight;
    int frameWidth;
    int frameHeight;
    plat::Window frame{};
    plat::Window client{};
    plat::Menu frameMenu;
    std::vector<Entry> registry; // newest first
    std::vector<zuWindow*> closed;
    bool closing = false;
    bool started = false;
    std::unique_ptr<zuTimer> workTimer;
    zuPlatformClipboard clipboard;
    zuModalDialogHost dialogHost; // shows the library's tables as dialogs owned by the frame
    StartRoutine start = nullptr;
    zuBarTools barTools = zuMakeBarTools();
    unsigned clickFilter = 0; // the message filter that drops activation clicks
};

// The one application object; null before it is made.
zuApp* CurrentApp();

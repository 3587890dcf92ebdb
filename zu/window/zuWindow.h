// Windows: MDI children of the frame with their panes, key translation with the menu
// accelerators, commands, the window bar and tiling; command windows that host the text engine.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/menu/Menu.h"
#include "platform/window/Message.h"
#include "zu/app/zuBaseItem.h"
#include "zu/tables/CommandObject.h"
#include "zu/textedit/zuTextEdTypes.h"
#include "zu/window/zuPane.h"

class zuMenuPane;
class zuWindowBar;

// The command kind of a menu choice.
inline constexpr int zuKindMenu = 15;

// Turns a key message of a window into the library's key code and shift mask: Shift+Tab is
// 0xFF09 with mask 1, control characters lose the Control bit. False for keys that are dropped.
bool zuTranslateKey(const plat::Message& m, unsigned& code, int& mask);
// The label of a window's button on the window bar: at most 14 characters.
std::string zuWindowBarLabel(const char* caption);
// Clamps a tiling percentage: 0 stays, 1-9 gives 10, above 90 gives 90, and the same below 0.
int zuClampTilePercent(int percent);

class zuBaseWindow : public zuBaseItem {
public:
    explicit zuBaseWindow(const char* name) : zuBaseItem(name) {}
    plat::Window Handle() const { return handle; }

protected:
    plat::Window handle{};
};

class zuWindow : public zuBaseWindow {
public:
    zuWindow(const char* title, int width = 0, int height = 0, int kind = 0);
    zuWindow(const zuWindow&) = delete;
    zuWindow& operator=(const zuWindow&) = delete;
    ~zuWindow() override;

    virtual void CreateFrameChild();
    virtual void Reserved() {}
    virtual void KeyIn(unsigned key, int shift);
    virtual void MenuCommand(int id);
    virtual int DispatchCommand(int id, int value, int kind);
    virtual void WorkSlice() {}
    virtual void AddPane(zuPane* pane);
    virtual int GetValue(int id);
    virtual bool GetString(int id, char* buffer, int max);
    virtual void Raise();
    virtual void SetValue(int id, int value, int kind);
    virtual void SetString(int id, const char* text);
    virtual void SetValueAll(int id, int value, int kind);
    virtual void SetStringAll(int id, const char* text);
    virtual void SetTitle(const char* text);
    virtual bool GetTitle(char* buffer, int max);
    virtual void RefreshWindowBar();
    virtual void PreferencesChanged(zuWindow*, int, int) {}
    virtual void ShowWindow();
    virtual void GetPosition(int& x, int& y, int& width, int& height);
    virtual void SetPosition(int x, int y);
    virtual void SetTile(int percent, zuWindow* w1, zuWindow* w2 = nullptr, zuWindow* w3 = nullptr,
                         zuWindow* w4 = nullptr);
    virtual void JoinFirstBand();
    virtual void PlaceInSecondBand();
    virtual void Retile();
    virtual void ReleaseFrameChild();

    // The key translation and accelerators for one key message of the child; false when the
    // key was dropped.
    bool TranslateKey(const plat::Message& m);
    int Kind() const { return kind; }
    int Width() const { return width; }
    int Height() const { return height; }
    bool Created() const { return created; }
    zuMenuPane* MenuPane() const { return menuPane; }
    zuWindowBar* WindowBarPane() const { return windowBar; }
    zuPane* CanvasPane() const { return canvas; }
    plat::Menu& MenuBar() { return menu; }
    // The top-level position of the "&Window" pull-down in the menu bar; -1 when there is none.
    int WindowMenuIndex() const { return windowMenuIndex; }
    const std::vector<std::unique_ptr<zuPane>>& Panes() const { return panes; }

    // Whether the next left press in this window only activated it (the press is dropped with
    // its release).
    bool ActivationClickPending() const { return activationClick; }
    // The process's filter of mouse presses: a left press that only brought its window forward
    // from behind another one is taken, and so is its release. True when it took the message.
    static bool FilterActivationClick(const plat::Message& m);

    // Every window, newest first; the tiling state.
    static std::vector<zuWindow*> AllWindows();
    static int TilePercent();
    static std::vector<zuWindow*> FirstBand();
    static bool MaximizedMode();

protected:
    long ChildProc(const plat::Message& m);
    void PlaceInBand(bool first);

private:
    friend class zuApp;
    static long ChildProcThunk(const plat::Message& m);
    void Activated(bool active);
    long SystemCommand(const plat::Message& m);
    void NoteShowState(bool restored);
    void NoteMouseActivate(const plat::Message& m);
    void Unlink();

    int kind;
    int width;
    int height;
    std::vector<std::unique_ptr<zuPane>> panes; // newest first
    zuMenuPane* menuPane = nullptr;
    zuPane* canvas = nullptr;
    zuWindowBar* windowBar = nullptr;
    plat::Menu menu;
    int windowMenuIndex = -1;
    bool created = false;
    bool activationClick = false; // the coming left press is the one that activated the window
    bool dropLeftRelease = false; // that press was dropped, so its release goes too
    bool minimized = false;       // as the panes were last told
    bool inSystemCommand = false; // the panes hear of it when the command is done
};

// The windows applications make; they take the text engine's requests for enabling and labels.
class zuCmdWindow : public zuWindow, public zuTextEdParent {
public:
    zuCmdWindow(const char* title, int width = 0, int height = 0);
    ~zuCmdWindow() override;

    int DispatchCommand(int id, int value, int kind) override;
    void ReleaseFrameChild() override;
    void SetCommandSensitive(int id, bool sensitive) override;
    void SetCommandLabel(int id, const char* label) override;

    static std::vector<zuCmdWindow*> CmdWindows();
    static int CmdWindowCount();

private:
    void UnlinkCmd();
};

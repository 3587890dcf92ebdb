// Dialogs built from command tables: the modeless zuDialog and the modal zuModalDialog.
#pragma once
#include <string>

#include "platform/window/Message.h"
#include "zu/dialog/zuCmd.h"

// A dialog whose items come from a command table. The parent is the window the dialog stands
// over (none: the screen).
class zuDialog : public zuCmdParent {
public:
    zuDialog(plat::Window parent, int modal, const char* title);
    ~zuDialog() override;
    virtual void AddItems(const CommandObject* table);
    virtual void AdoptItem(const CommandObject* row, zuCmd* item);
    // Every item takes back the value it had when the dialog was shown, then the dialog closes.
    virtual void Cancel();
    virtual void Close();
    virtual void SetTitle(const char* text);
    // 32150 cancels, 32151 and 32152 close; other ids are the application's.
    virtual void HandleCommand(int id, int value, int kind);
    // Called once the dialog's window and controls exist.
    virtual void Shown();
    // Shows the dialog; `message` becomes the title of the MainMessage items. Returns 0 and
    // does nothing while the dialog is shown already.
    virtual int Show(const char* message);
    void OnItem(int id, int value, int kind) override;

    bool IsShown() const { return shown; }
    int IsModal() const { return modal; }
    const std::string& TitleText() const { return title; }
    zuCmd* DefaultItem() const { return defaultItem; }
    zuCmd* FirstTextIn() const { return firstTextIn; }
    // The dialog's rectangle in pixels, x and y relative to the application's frame window
    // (the parent's client area when there is no application).
    int GetPosition(int* x, int* y, int* w, int* h) const;
    int SetPosition(int x, int y);
    // Centres the shown dialog over the application's main window where it is narrower or
    // lower than that window, else puts it at that window's left or top edge. Modal dialogs
    // do so before `Shown`.
    void CentreOverMainWindow();
    // Centres the dialog again when the main window has moved or changed its size, unless
    // the dialog has been put elsewhere since it was centred.
    void FollowMainWindow();
    // Moves the shown dialog off `keep` (screen pixels), below it or above it (see zuClearOf).
    void PlaceClearOf(const plat::Rect& keep);

    // The dialog procedure; public so that the platform's callback can reach it.
    long Procedure(const plat::Message& m);

protected:
    // Starts the template again (the standard dialogs rebuild for every message).
    void ClearItems();
    plat::Window Parent() const { return parent; }

    int modal;
    bool shown = false;
    plat::Window tooltip{};
    zuCmd* defaultItem = nullptr;
    zuCmd* firstTextIn = nullptr;
    plat::Window parent;
    std::string title;

private:
    plat::DialogHeader Header() const;
    long InitDialog(plat::Window w);
    void InitItems();
    long Command(const plat::Message& m);
    void AddTip(zuCmd* item);
    bool built = false;
    plat::Rect centredAt{}; // where the dialog was centred last; empty when it was not
};

// A dialog that runs its own loop until an item closes it.
class zuModalDialog : public zuDialog {
public:
    zuModalDialog(plat::Window parent, const char* title);
    ~zuModalDialog() override;
    void Close() override;
    void HandleCommand(int id, int value, int kind) override;
    // Shows the dialog and returns the id of the item that closed it, with its value in *value
    // (when not null). 0 when it is shown already or could not be shown.
    virtual int ShowModal(const char* message, int* value);

    int ResultId() const { return resultId; }
    int ResultValue() const { return resultValue; }
    int ResultKind() const { return resultKind; }
    // The modal dialog that is current now (the innermost shown), or null.
    static zuModalDialog* Current();
    // Every shown modal dialog follows the main window that has moved or changed its size.
    static void MainWindowChanged();

protected:
    int resultValue = 0;
    int resultId = 0;
    int resultKind = 0;
    zuModalDialog* previous = nullptr;

private:
    void Unlink();
    bool onStack = false;
};

// Where a dialog now at `dialog` goes so that it leaves `keep` uncovered: just below it when
// it fits there inside the frame, else just above it; failing both, the same inside the
// screen; failing that too, on the side with more room. It keeps its left edge as far as the
// screen allows and stays wholly on the screen. An empty screen is taken to be the frame.
plat::Rect zuClearOf(const plat::Rect& dialog, const plat::Rect& keep, const plat::Rect& frame,
                     const plat::Rect& screen);

// The application's frame window; the given fallback when no application has one.
plat::Window zuMainWindow(plat::Window fallback = {});

// Shows the library's fatal error box and asks the application to end with exit code 99.
void zuFatalError(const char* text);

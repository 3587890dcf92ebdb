// Command panes: tool bars and status bars described by command tables, shown by the frame for
// the active window; and the window bar.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/window/Message.h"
#include "zu/tables/CommandObject.h"
#include "zu/window/zuPane.h"

class zuWindow;

// What shows a command pane's items on screen: a modeless child dialog of the frame built from
// the pane's table (zuCommandPaneDialog). A pane given none makes that one.
class zuCommandPaneView {
public:
    virtual ~zuCommandPaneView() = default;
    // The window whose DispatchCommand hears the items' use; given before Create.
    virtual void Attach(zuWindow*) {}
    // Makes the dialog as a child of the frame; none when it cannot be made.
    virtual plat::Window Create(plat::Window frame, const CommandObject* table) = 0;
    virtual void SetItemValue(int id, int value, int kind) = 0;
    virtual void SetItemString(int id, const char* text) = 0;
    // The item's value as the user left it; false when the view does not know the item.
    virtual bool GetItemValue(int id, int& value) = 0;
    virtual bool GetItemString(int id, std::string& text) = 0;
};

class zuCommandPane : public zuPane {
public:
    // `table` stays the caller's and must outlive the pane; kind is zuPaneCommandBar or
    // zuPaneStatusBar. Without a view the pane shows itself as a child dialog of the frame.
    zuCommandPane(const CommandObject* table, int kind = zuPaneCommandBar,
                  std::unique_ptr<zuCommandPaneView> view = nullptr);
    ~zuCommandPane() override;

    void Initialize(zuWindow* w, int v) override;
    bool GetPaneValue(int id, int& v) override;
    bool GetPaneString(int id, char* buffer, int max) override;
    void SetPaneValue(int id, int v, int kind) override;
    void SetPaneString(int id, const char* text) override;
    void ShowPane(bool state) override { Show(state); }

    void Create(zuWindow* w);
    void Show(bool flag);
    bool Shown() const { return shown; }
    // Greys every control of the pane, or gives each back the state its own item records, so
    // an item disabled on its own stays disabled when the pane is enabled again.
    void Enable(bool flag);
    bool Enabled() const { return enabled; }
    int PaneHeight() const { return height; }
    plat::Window Dialog() const { return dialog; }
    zuCommandPaneView* View() const { return view.get(); }
    // The item's state as the pane holds it: value, sensitive, check mark and hidden.
    struct ItemState {
        int value = 0;
        bool sensitive = true;
        bool checked = false;
        bool hidden = false;
        std::string text;
    };
    const ItemState* Item(int id) const;

private:
    const CommandObject* table;
    std::unique_ptr<zuCommandPaneView> view;
    std::map<int, ItemState> state;
    plat::Window dialog{};
    bool shown = false;
    bool enabled = true;
    int height = 0;
};

// The window-switching bar: Next Window, Min/Max, eight window buttons and "More on Window
// Menu".
class zuWindowBar : public zuCommandPane {
public:
    static const CommandObject table[];
    explicit zuWindowBar(std::unique_ptr<zuCommandPaneView> view = nullptr);
    std::string ButtonLabel(int i) const;
    bool ButtonShown(int i) const;
    bool MoreShown() const;
};

// The frame's list of shown command panes and their layout in the frame's client area: tool
// bars from the top, status bars from the bottom, the MDI client in between.
void zuLayoutCommandBars();
// Hides every command bar (the last command window went).
void zuHideAllCommandBars();

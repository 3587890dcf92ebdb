// The on-screen form of a command pane: a modeless child dialog of the frame built from the
// pane's table, whose items report their use as commands to the pane's window.
#pragma once
#include <memory>
#include <string>

#include "zu/window/zuCommandPane.h"

namespace plat {
class Dc;
}
class zuCmdParent;
class zuWindow;

class zuCommandPaneDialog : public zuCommandPaneView {
public:
    // kind is zuPaneCommandBar (tool-bar layout) or zuPaneStatusBar (status-bar layout).
    explicit zuCommandPaneDialog(int kind = zuPaneCommandBar);
    ~zuCommandPaneDialog() override;

    void Attach(zuWindow* window) override;
    plat::Window Create(plat::Window frame, const CommandObject* table) override;
    void SetItemValue(int id, int value, int kind) override;
    void SetItemString(int id, const char* text) override;
    bool GetItemValue(int id, int& value) override;
    bool GetItemString(int id, std::string& text) override;
    // The items' owner once the dialog is made, else null.
    const zuCmdParent* Owner() const;

private:
    class Bar;
    void PaintLinesOn(plat::Window dialog);
    int kind;
    zuWindow* target = nullptr;
    std::unique_ptr<Bar> bar;
};

// Draws a bar's separator lines over its client area of width x height pixels.
void zuPaintBarLines(plat::Dc& dc, int paneKind, int width, int height);

// The base of every pane of a window: menu bars, command bars, status bars and canvases.
#pragma once

#include "platform/window/Message.h"

class zuWindow;

// Pane kinds.
enum zuPaneKind { zuPaneCanvas = 1, zuPaneMenu = 2, zuPaneCommandBar = 3, zuPaneStatusBar = 6 };

class zuPane {
public:
    explicit zuPane(int kind) : paneKind(kind) {}
    zuPane(const zuPane&) = delete;
    zuPane& operator=(const zuPane&) = delete;
    virtual ~zuPane() = default;

    virtual void Initialize(zuWindow* w, int v) {
        window = w;
        value = v;
    }
    // Whether the pane has the item; its value in `v`.
    virtual bool GetPaneValue(int, int&) { return false; }
    virtual bool GetPaneString(int, char*, int) { return false; }
    // kind 0 value, 1 sensitive, 2 check mark, 3 hidden.
    virtual void SetPaneValue(int, int, int) {}
    virtual void SetPaneString(int, const char*) {}
    // The window was restored (true) or minimised (false).
    virtual void ShowPane(bool) {}
    virtual zuWindow* GetPaneWindow() { return window; }
    // A canvas pane gets its window's size, focus, paint, scroll, mouse and wheel messages here;
    // true when it handled the message.
    virtual bool WindowMessage(const plat::Message&) { return false; }

    int PaneKind() const { return paneKind; }
    int PaneValue() const { return value; }

protected:
    zuWindow* window = nullptr;
    int value = 0;
    int paneKind;
};

// Message ids and the message record that window procedures receive.
#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class Dc;

// A window handle: a number that names one window for as long as it exists. A handle of a
// destroyed window is never reused, so using it is refused rather than reaching another window.
struct Window {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const Window&, const Window&) = default;
};

// Message ids. Fields of Message that a message does not name are 0.
namespace Msg {
enum : std::uint32_t {
    Null = 0,
    // Sent once the window exists (its rect, parent and style are set). A result of -1 makes the
    // creation fail: the window is destroyed and createWindow returns no window.
    Create,
    // Sent before the window and its children go (parent first, then the children). The handle
    // still works during the message.
    Destroy,
    // The user (or closeWindow) asks the window to close; the default destroys it.
    Close,
    // a = 1 shown, 0 hidden.
    Show,
    // pt = the new top-left corner (in the parent's client area, or on the screen).
    Move,
    // rect = the client area with its new size (left and top 0).
    Size,
    // Paint the client area: rect = the update rectangle (client coordinates), dc = a drawing
    // context with its origin at the client's top-left corner and clipped to the update
    // rectangle (null while no drawing context can be made). The update rectangle is validated
    // when the message returns.
    Paint,
    // Paint the non-client part (the frame insets): rect = the part to paint in window
    // coordinates (origin at the window's outer top-left corner); dc is clipped to the insets.
    NcPaint,
    // Keyboard focus: other = the window that lost (SetFocus) or gets (KillFocus) the focus.
    SetFocus,
    KillFocus,
    // A top-level window becomes active (a = 1) or inactive (a = 0); other = the window on the
    // other side of the change; b = 1 when a mouse click caused it.
    Activate,
    // A key without a character: a = its key code (Key::...), mods = Mod bits.
    KeyDown,
    // A typed character: a = its code (Ctrl+letter 1..26; Windows-1252 above 127; a character the
    // code page lacks as unicodeCharBase + its code point, Text1252.h), mods = the
    // Mod bits as they were (Control is not dropped here).
    Char,
    // Mouse in the client area: pt = client coordinates, buttons = Button bits held after the
    // event, mods = Mod bits; ButtonDown and ButtonUp give a = the button (1 left, 2 middle,
    // 3 right). With the capture set, the capturing window gets them wherever the mouse is.
    MouseMove,
    ButtonDown,
    ButtonUp,
    // The wheel: a = the signed delta (120 a notch, positive away from the user), pt = client
    // coordinates of the pointer.
    Wheel,
    // The same three in the non-client part: pt = window coordinates.
    NcMouseMove,
    NcButtonDown,
    NcButtonUp,
    // Sent before a button press goes to the window under the pointer: a = the button,
    // other = the top-level window. The result says what to do with the click: MouseActivate::
    // Activate (deliver it), or Eat (it only activated a window: drop it and its release). The
    // default procedure asks the parent, and a top-level window answers Activate.
    MouseActivate,
    // The window lost the mouse capture: other = the new owner of the capture, if any.
    CaptureChanged,
    // a = 1 enabled, 0 disabled.
    Enable,
    // A timer of this window: a = the timer id given to setTimer.
    Timer,
    // A command: a = the id, b = a value or notification code, other = the control, if any.
    Command,
    // Files dropped onto the window: files = their names, pt = the point in client coordinates.
    DropFiles,
    // The first id free for the layer's own classes (MDI, menus, controls).
    Platform = 0x200,
    // The first id free for the layers above.
    User = 0x400,
};
} // namespace Msg

namespace MouseActivate {
enum : long { Activate = 1, Eat = 2 };
}

struct Message {
    Window window{};
    std::uint32_t id = Msg::Null;
    long a = 0;
    long b = 0;
    Point pt{};
    Rect rect{};
    unsigned mods = 0;
    unsigned buttons = 0;
    Window other{};
    Dc* dc = nullptr;
    const std::vector<std::string>* files = nullptr;
    void* data = nullptr; // free for messages of the layers above
};

} // namespace plat

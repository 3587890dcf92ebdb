// The narrow interface between the window system and a display: the backend shows top-level
// windows and their surfaces, keeps the clock and the clipboard, and hands input to the core.
#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Message.h"
#include "platform/window/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Surface;

// What a backend needs to show a top-level window.
struct TopLevelInfo {
    Rect rect{}; // on the screen
    std::string title{};
    Window owner{};     // a dialog's or pop-up's owner
    bool popup = false; // no decorations, never focused by the window manager (menus, tips)
    bool dialog = false;
    bool visible = false;
    bool maximized = false; // shown as large as the screen lets it
};

// A descriptor the loop waits on; the backend sets ready when it has data (or hung up).
struct FdWait {
    int fd = -1;
    bool ready = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Native windows for the core's top-level windows; createTopLevel returns 0 on failure.
    virtual int createTopLevel(Window w, const TopLevelInfo& info) = 0;
    virtual void destroyTopLevel(Window w) = 0;
    virtual void setTitle(Window w, std::string_view title) = 0;
    virtual void setGeometry(Window w, Rect rect) = 0;
    virtual void setVisible(Window w, bool visible) = 0;
    // The core's z-order changed: w is now directly above the window below (none: at the
    // bottom of the stack).
    virtual void restack(Window w, Window below) = 0;
    // Show a part of the window's surface (surface coordinates, which are the window's own),
    // at the latest when the loop next waits: a backend may gather the parts of one turn.
    virtual void present(Window w, const Surface& surface, Rect area) = 0;
    virtual void setPointer(Window w, Cursor shape) = 0;
    virtual void setAcceptDrops(Window w, bool accept) = 0;
    // The program made w the active window: it should get the keyboard. Where a window
    // manager or nothing at all decides that (headless), there is nothing to do.
    virtual void takeFocus(Window) {}
    virtual void beep() = 0;
    // Whether the caret blinks (on a real display) or stays steady (headless, for exact
    // pictures and tests).
    virtual bool caretBlinks() const = 0;
    // The screen's rectangle; empty where there is no screen (headless).
    virtual Rect screenArea() const { return {}; }

    // The clock in milliseconds (monotonic; virtual in the headless backend).
    virtual std::int64_t now() = 0;
    // Waits until input was delivered, a descriptor is ready, or the timeout (ms; -1 none; 0
    // just looks) has passed, handing input to the core through the deliver functions below.
    // Returns 0 when nothing could ever arrive (no input source, no descriptor, no timeout),
    // 1 otherwise.
    virtual int wait(std::int64_t timeoutMs, std::vector<FdWait>& fds) = 0;

    // The clipboard holds plain text: bytes in Windows-1252 with LF line ends across this
    // interface (the backend converts for other programs).
    virtual int setClipboardText(std::string_view text) = 0;
    // 1 and the text when the clipboard holds text, else 0; -1 when the program holding it did
    // not send it in time.
    virtual int clipboardText(std::string& text) = 0;
    virtual bool clipboardHasText() = 0;
    // The primary selection, the text the user selected last, in the same form; a backend
    // without one of the display's keeps it here.
    virtual int setPrimaryText(std::string_view text);
    virtual int primaryText(std::string& text);

    // The clipboard and the primary selection in UTF-8, for texts that are UTF-8. By default
    // the clipboard goes through its Windows-1252 form (characters the code page lacks become
    // '?'); the primary selection kept here is held in UTF-8.
    virtual int setClipboardUtf8(std::string_view text);
    virtual int clipboardUtf8(std::string& text);
    virtual int setPrimaryUtf8(std::string_view text);
    virtual int primaryUtf8(std::string& text);

private:
    std::string primary_; // UTF-8
    bool hasPrimary_ = false;
};

// Installs the backend; refused (0) while top-level windows exist. Without one, the first use
// installs the headless backend.
int installBackend(std::unique_ptr<Backend> backend);
Backend& currentBackend();
// The headless backend, as the default (defined with it).
std::unique_ptr<Backend> makeHeadlessBackend();

// Input from the backend. Each call queues the event; the loop dispatches it in order with
// the posted messages. Points are in the top-level window's own coordinates.
// A key: a named key (isChar false: a library key code, Key::...) or a typed character.
void deliverKey(Window topLevel, unsigned code, unsigned mods, bool isChar);
void deliverButton(Window topLevel, Point p, int button, bool down, unsigned mods);
void deliverMouseMove(Window topLevel, Point p, unsigned mods);
void deliverWheel(Window topLevel, Point p, int delta, unsigned mods);
void deliverClose(Window topLevel);
// The window manager moved or resized the window (rect on the screen).
void deliverConfigure(Window topLevel, Rect rect);
// A part of the window must be shown again (the surface still holds it).
void deliverExpose(Window topLevel, Rect area);
// The window manager gave or took the keyboard focus.
void deliverFocus(Window topLevel, bool focused);
void deliverDrop(Window topLevel, Point p, std::vector<std::string> files);

} // namespace plat

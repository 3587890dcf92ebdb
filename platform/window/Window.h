// Windows: classes with a window procedure, creation and destruction, the window tree, state,
// geometry, z-order, focus, capture, invalidation and the mouse pointer.
#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Message.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Surface;

// A window procedure: handles one message and returns its result (0 unless the message says
// otherwise). Procedures pass what they do not handle to defaultProc.
using WindowProc = std::function<long(const Message&)>;

// Mouse pointer shapes.
enum class Cursor {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeWE,   // left-right
    SizeNS,   // up-down
    SizeNWSE, // corners
    SizeNESW,
    SizeAll, // four-way
};

// Window styles.
namespace Style {
enum : unsigned {
    Visible = 0x1,
    Disabled = 0x2,
    // Drawing of the window leaves out its visible children, and those of its siblings that lie
    // above it, so that they need no repaint when it repaints.
    ClipChildren = 0x4,
    ClipSiblings = 0x8,
    // A top-level window shown as a pop-up (a menu or a tip): no decorations, never activated.
    Popup = 0x10,
    // A top-level window that is a dialog of its owner.
    Dialog = 0x20,
    // A top-level window the display shows as large as the screen lets it; its rectangle is
    // the size it has when the user restores it.
    Maximized = 0x40,
};
} // namespace Style

// A window class: the procedure of its windows and what they share.
struct WindowClass {
    std::string name{};
    WindowProc proc{};
    Cursor cursor = Cursor::Arrow;
    // The colour the update rectangle is filled with before Paint, as 0xRRGGBB; -1 for none.
    long background = 0xFFFFFF;
};

// Registers a class; 0 when the name is empty, taken, or the procedure is missing.
int registerClass(const WindowClass& cls);

struct CreateParams {
    std::string className{};
    std::string title{};
    unsigned style = Style::Visible;
    // In the parent's client area for a child; on the screen for a top-level window.
    Rect rect{};
    Window parent{}; // none: a top-level window
    Window owner{};  // top-level windows only: stays above its owner and goes with it
    int id = 0;      // the child's id (as in Command messages from controls)
    void* userData = nullptr;
};

// Creates a window and sends it Create; no window when the class is unknown, the parent or
// owner does not exist, or Create answers -1. A top-level window gets its surface and backend
// window here.
Window createWindow(const CreateParams& params);
// Destroys the window and its children (and the top-level windows it owns); 0 when it does
// not exist. Focus, capture, the caret and timers that belong to them go with them.
int destroyWindow(Window w);
// Sends Close (whose default destroys the window).
int closeWindow(Window w);
bool isWindow(Window w);

// The default handling of every message: Close destroys, Paint and NcPaint validate,
// MouseActivate asks the parent. Returns the message's result.
long defaultProc(const Message& m);
// Replaces the window's procedure and returns the one it had (empty for no window).
WindowProc setWindowProc(Window w, WindowProc proc);

// Tree and identity.
Window parentOf(Window w);
Window ownerOf(Window w);
Window topLevelOf(Window w);              // the window itself for a top-level window
std::vector<Window> childrenOf(Window w); // bottom to top of the sibling order
Window childById(Window parent, int id);
int idOf(Window w);
std::string classNameOf(Window w);
void* userDataOf(Window w);
int setUserData(Window w, void* data);
int setTitle(Window w, std::string_view title);
std::string titleOf(Window w);
unsigned styleOf(Window w);

// Visibility and enabling. A window is shown on screen when it and all its ancestors are visible.
int showWindow(Window w, bool show);
bool isVisible(Window w); // its own Visible style
bool isShown(Window w);   // visible together with every ancestor
int enableWindow(Window w, bool enable);
bool isEnabled(Window w);

// Geometry. A window's rect is its outer rectangle in its parent's client area (on the screen
// for a top-level window). Frame insets are the non-client part inside it, drawn by NcPaint;
// the client area is what remains.
int moveWindow(Window w, Rect rect);
Rect windowRect(Window w);
int setFrameInsets(Window w, int left, int top, int right, int bottom);
Rect clientRect(Window w);   // origin 0, 0 and the client size
Rect clientRectIn(Window w); // the client area in the window's own outer coordinates
Point clientToScreen(Window w, Point p);
Point screenToClient(Window w, Point p);
// The deepest shown, enabled or disabled, child of w under a point of w's client area (w itself
// when no child is there).
Window childAt(Window w, Point clientPoint);

// Z-order: among siblings, and among top-level windows (owned windows stay above their owner).
int raiseWindow(Window w);
int lowerWindow(Window w);
std::vector<Window> topLevelWindows(); // top first

// Activation of top-level windows, keyboard focus and mouse capture. Each returns the window
// that had the role before (none when there was none or the call was refused).
Window setActiveWindow(Window topLevel);
Window activeWindow();
Window setFocus(Window w); // activates the top-level window of w; none: no window has focus
Window focusWindow();
Window setCapture(Window w);
Window releaseCapture();
Window captureWindow();

// Invalidation and paint. Invalidating adds to the window's update rectangle (none: the whole
// client area); paint happens when the loop has no other message, or at updateWindow.
int invalidate(Window w, const Rect* clientRect = nullptr);
int invalidateFrame(Window w); // the non-client part
int validate(Window w, const Rect* clientRect = nullptr);
Rect updateRect(Window w);
// Paints every window of w's top-level window that needs it now, and shows the result.
int updateWindow(Window w);
// Something drew into the window's part of the surface outside Paint: show that part.
int presentArea(Window w, Rect clientRect);
// What is drawn into the top-level window goes to the display only once the loop next waits
// for input, all at once: a window being put together over several steps, with the events
// of each step processed in between, is never seen half made.
int holdPresentsUntilIdle(Window topLevel);
// The surface of w's top-level window and where w's client area lies on it.
Surface* surfaceOf(Window w);
Point surfaceOrigin(Window w);
// What a user sees of a top-level window: a copy of its surface with every shown top-level
// window in front of it (dialogs, menus, pop-ups) drawn over it where it stands.
Surface screenImage(Window topLevel);
// The part of the surface that w may draw on (its client area cut by its ancestors), in
// surface coordinates.
Rect visibleSurfaceRect(Window w);

// The mouse pointer: a window's shape (its class's until set) is shown while the pointer is
// over it; an override (the wait shape during long work) wins over every window until cleared.
int setWindowCursor(Window w, Cursor c);
void setOverrideCursor(Cursor c);
void clearOverrideCursor();
Cursor currentCursor(); // the shape shown now

// The bell.
void beep();
// The screen's rectangle; empty when the display has no screen (headless).
Rect screenRect();

} // namespace plat

// The window system's internal state: window records, the registry, and the helpers that the
// parts of the core share. Nothing outside platform/window includes this.
#pragma once

#include "platform/draw/Surface.h"
#include "platform/window/Backend.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::core {

struct Node {
    Window handle;
    std::string className;
    WindowProc proc;
    Cursor cursor = Cursor::Arrow;
    long background = 0xFFFFFF;
    std::string title;
    unsigned style = 0;
    Rect rect; // outer, in the parent's client area (on the screen for a top-level window)
    Window parent;
    Window owner;
    int id = 0;
    void* userData = nullptr;
    std::vector<Window> children; // bottom to top
    int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
    Rect update; // client coordinates
    bool frameDirty = false;
    bool drops = false;
    bool destroying = false;
    Window lastFocus;                 // top-level windows: the focus to give back on activation
    std::unique_ptr<Surface> surface; // top-level windows only
    bool native = false;

    bool topLevel() const { return !parent; }
    int clientWidth() const { return rect.width() - insetLeft - insetRight; }
    int clientHeight() const { return rect.height() - insetTop - insetBottom; }
};

struct Core {
    std::unordered_map<std::uint32_t, std::unique_ptr<Node>> windows;
    std::uint32_t nextHandle = 1;
    std::map<std::string, WindowClass> classes;
    std::vector<Window> topLevels; // top first
    Window active, focus, capture;
    Window pointerWindow; // the window the pointer was last over
    Point pointerScreen;
    unsigned buttons = 0;
    Window eatRelease[4]; // per button: the window whose release is dropped with its press
    bool overrideSet = false;
    Cursor overrideCursor = Cursor::Arrow;
    Cursor shown = Cursor::Arrow;
    std::unique_ptr<Backend> backend;
};

Core& state();
Node* node(Window w);
Backend& backend();

// A window's rectangle made sound: corners within +-2^24, so that sums of nested offsets
// cannot overflow, no negative size, and a top-level window at most 8192 pixels each way, so
// that its surface stays a size memory can hold.
Rect soundRect(Rect r, bool topLevel);

// Geometry helpers (all in the top-level surface's coordinates unless named otherwise).
Point clientOriginOnSurface(const Node& n);
Rect outerOnSurface(const Node& n);
Rect clientOnSurface(const Node& n);
Rect visibleClientOnSurface(const Node& n); // cut by every ancestor's client area
Rect visibleOuterOnSurface(const Node& n);
bool shownNode(const Node& n);
bool isInside(Window w, Window ancestor); // w is ancestor or lies below it

// Invalidates the part of every shown window of the top-level window that lies in the area.
void invalidateArea(Window topLevel, Rect surfaceArea);
// Invalidates the window's subtree in the area (used when something paints over it).
void invalidateSubtree(Window w, Rect surfaceArea);
bool paintPending();
// Paints every top-level window that needs it; returns how many windows were painted.
int paintAll();
// Hands a part of the top-level window's surface to the backend, or keeps it for later while
// its presents are held.
void present(Window topLevel, Rect surfaceArea);
// What the held windows drew goes to the display: when the loop is about to wait for input
// (heldFor 0), or on a turn of a loop kept busy, once a hold is heldFor milliseconds old, so
// that a loop that never waits does not keep the screen still.
void releaseHeldPresents(std::int64_t heldFor = 0);

// Parts of the core told when a window goes.
void forgetWindowTimers(Window w);
void caretWindowGone(Window w);
void caretOff(Window topLevel); // takes the caret's pixels off before the picture changes
void caretOn(Window topLevel);  // puts them back after
void focusWindowGone(Window w); // focus, capture and activation leave a dying subtree
// reported: the display told of the change (it moved the keyboard itself); otherwise the
// display is asked to give the new active window the keyboard.
void activateTopLevel(Window top, bool raise, bool byClick, bool reported = false);
void updatePointer(Window topLevel);

// The loop's queue of posted messages and input.
struct Input;
void queueInput(Input in);
// Runs the queue's next item; 0 when the queue was empty.
int dispatchQueued();
bool queueEmpty();
bool blockedByModal(Window topLevel);
// The shown dialog of the innermost modal loop when it blocks topLevel; none otherwise (no
// modal loop, a tracked menu, or a window the dialog owns).
Window blockingDialog(Window topLevel);
bool filtered(const Message& m);
// Timers due now: fires the earliest and returns 1, or returns 0.
int fireDueTimer();
std::int64_t nextTimerDeadline(); // -1 when no timer runs

} // namespace plat::core

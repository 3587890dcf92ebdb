// The MDI client area of a frame and its children: creation, activation, minimize, maximize and
// restore, cascade, tile and icons, the frame's menu for the active child with the window list,
// and the default handling of frame and child messages.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mdi/MdiGeometry.h"
#include "platform/menu/Menu.h"
#include "platform/window/Message.h"

namespace plat {

namespace MdiMsg {
enum : std::uint32_t {
    // Sent to a child when it becomes the active child (a = 1) or stops being it (a = 0);
    // other = the child on the other side of the change, if any.
    Activate = Msg::Platform,
    // A system command for a child (a = MdiCommand::...), sent by its caption buttons, by the
    // buttons a maximized child has in the menu bar, by a double-click on its caption and by the
    // MDI keys. mdiChildDefProc carries it out; a procedure that does not pass it on refuses it.
    SysCommand,
};
} // namespace MdiMsg

namespace MdiCommand {
enum : long { Minimize = 1, Maximize, Restore, Close, Next, Previous };
} // namespace MdiCommand

// The ids of the window list: the children are firstChildId, firstChildId + 1, ... (at most
// nine are listed); "More Windows..." is firstChildId + 9 and the pop-up it opens lists every
// child from firstChildId + 100.
inline constexpr int mdiListed = 9;
inline constexpr int mdiMoreWindows = 9;
inline constexpr int mdiAllWindows = 100;

// Creates the client area as a child of the frame filling the given rectangle of its client
// area. Children get ids from firstChildId up. No window when the frame does not exist.
Window mdiCreateClient(Window frame, Rect rect, int firstChildId = 32200);
bool mdiIsClient(Window w);
Window mdiClientOf(Window child); // none when w is no MDI child

struct MdiChildParams {
    std::string className; // the child's own class, whose procedure passes what it
                           // does not handle to mdiChildDefProc
    std::string title;
    Rect rect;                    // the outer rectangle in the client; empty: a default one
    bool defaultPosition = false; // place it by the cascade of new windows, keep the size
    bool maximized = false;
    void* userData = nullptr;
};
// Creates a child, shows it and makes it active; no window when the class is unknown or the
// client does not exist.
Window mdiCreateChild(Window client, const MdiChildParams& params);
// Destroys a child; the next child becomes active. 0 when w is no MDI child.
int mdiDestroyChild(Window child);

int mdiActivate(Window child);
Window mdiActiveChild(Window client);
// Activates the next child (the one below the active one in the stack), or with previous the
// bottom one, as Ctrl+F6 and Ctrl+Shift+F6 do.
int mdiNext(Window client, bool previous = false);
// The children in the order they were created.
std::vector<Window> mdiChildren(Window client);

int mdiMaximize(Window child);
int mdiMinimize(Window child);
int mdiRestore(Window child);
MdiShow mdiShowState(Window child);
// The rectangle a child goes back to when it is restored.
Rect mdiRestoreRect(Window child);

int mdiCascade(Window client);
int mdiTile(Window client);
int mdiArrangeIcons(Window client);

// The frame shows this bar now; the window list goes into the pull-down at top-level index
// windowMenuIndex of the bar (-1 or an index without a pull-down: no list). Cascades do not
// count: the index is the pull-down's position in the bar.
int mdiSetMenu(Window client, Menu* bar, int windowMenuIndex);
// The bar the frame shows while this child is active.
int mdiSetChildMenu(Window child, Menu* bar, int windowMenuIndex);
// The bar the frame shows while no child with a bar of its own is active.
int mdiSetFrameMenu(Window client, Menu* bar, int windowMenuIndex);
// Builds the window list again (titles may have changed).
int mdiRefreshWindowList(Window client);
// Sets a child's caption and refreshes the window list and the frame title.
int mdiSetTitle(Window child, std::string_view title);

const MdiMetrics& mdiMetrics();

// The default handling of a child's messages: the frame (caption, border and buttons) is drawn
// and reacts to the pointer, a click activates, Close destroys through the client, SysCommand is
// carried out; everything else goes to defaultProc.
long mdiChildDefProc(const Message& m);
// The default handling of the frame's messages: the window list's commands, the client filling
// the frame's client area on Size, the focus passed to the active child; everything else goes
// to defaultProc.
long mdiFrameDefProc(Window client, const Message& m);
// The MDI keys of a message for a window inside the client: Ctrl+F6 and Ctrl+Tab (next child;
// with Shift the previous), Ctrl+F4 (close the active child). True when the key was one. The
// client applies them by itself; this is for loops that look at keys before the filters do.
bool mdiTranslateSysKey(Window client, const Message& m);

} // namespace plat

// Files dropped onto our windows by other programs, through the XDND protocol.
#pragma once

#include "platform/backend/x11/X11Connection.h"

#include <string>
#include <vector>

namespace plat::x11 {

// A finished drop: the files and the point in the target window's coordinates.
struct Drop {
    ::Window window = 0;
    int x = 0;
    int y = 0;
    std::vector<std::string> files;
};

class DropTarget {
public:
    explicit DropTarget(Connection& conn) : conn(conn) {}

    // Marks the window as one that takes drops, or not.
    void setAware(::Window w, bool aware);
    // Handles an XDND client message to our window w; accepts says whether w takes drops now.
    // False when the message is not part of the protocol.
    bool onClientMessage(const XClientMessageEvent& ev, bool accepts);
    // Handles the converted list of a drop; true with the drop filled in when the event was
    // the answer to one (an empty list means the source sent nothing usable).
    bool onSelectionNotify(const XSelectionEvent& ev, Drop& drop);

private:
    void enter(const XClientMessageEvent& ev);
    void position(const XClientMessageEvent& ev, bool accepts);
    void drop(const XClientMessageEvent& ev);
    void reply(Atom type, long l1, long l2, long l3, long l4);
    void reset();

    Connection& conn;
    ::Window source = 0; // the window dragging onto us, 0 when none
    ::Window target = 0;
    bool offersFiles = false;
    bool accepted = false;
    bool converting = false;
    int rootX = 0, rootY = 0;
};

} // namespace plat::x11

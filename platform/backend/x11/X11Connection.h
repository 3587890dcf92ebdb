// The connection to the X server that every part of the X11 backend shares, with its atoms.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>

namespace plat::x11 {

// The atoms the backend speaks: window manager protocols, selections and drag and drop.
struct Atoms {
    Atom wmProtocols, wmDeleteWindow, wmTransientFor, netWmName, netWmWindowType;
    Atom netWmTypeDialog, netWmTypeMenu, netWmPid, utf8String, clipboard, targets, text;
    Atom incr, multiple, timestamp, property, motifWmHints;
    Atom xdndAware, xdndEnter, xdndPosition, xdndStatus, xdndLeave, xdndDrop, xdndFinished;
    Atom xdndSelection, xdndTypeList, xdndActionCopy, uriList, dropProperty;
    Atom netWmState, netWmStateMaxVert, netWmStateMaxHorz, netSupportingWmCheck;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the display (null: $DISPLAY) and makes the hidden window that owns selections.
    // False when the display cannot be reached or its visual cannot show ARGB pixels.
    bool open(const char* name);
    void close();

    Display* display() const { return dpy; }
    int fd() const { return dpy ? ConnectionNumber(dpy) : -1; }
    int screen() const { return scr; }
    ::Window root() const { return rootWindow; }
    Visual* visual() const { return vis; }
    int depth() const { return visDepth; }
    // Whether MIT-SHM images can be used (a local server that lets us attach segments).
    bool shm() const { return shmUsable; }
    // The hidden window that owns the clipboard and receives converted selections.
    ::Window helper() const { return helperWindow; }
    const Atoms& atoms() const { return atomSet; }
    // The server time of the latest event seen, which selection requests must carry.
    Time lastTime() const { return eventTime; }
    void noteTime(Time t) {
        if (t != CurrentTime) eventTime = t;
    }

private:
    void internAtoms();
    bool checkShm();

    Display* dpy = nullptr;
    int scr = 0;
    ::Window rootWindow = 0;
    Visual* vis = nullptr;
    int visDepth = 0;
    bool shmUsable = false;
    ::Window helperWindow = 0;
    Atoms atomSet{};
    Time eventTime = CurrentTime;
};

// X errors never end the program: a request to another client's window that has gone (a drag
// source, a clipboard requester) is refused by the server and the backend goes on. Requests
// whose failure matters are bracketed by these two; the end says whether any error came.
void trapErrorsBegin(Display* dpy);
bool trapErrorsEnd(Display* dpy);

// Milliseconds of the monotonic clock.
long long monotonicMs();
// Waits until the connection has input or the deadline (monotonic ms) has come; false then.
bool waitForInput(Display* dpy, long long deadline);
// The most bytes one property change may carry on this connection.
size_t maxPropertyBytes(Display* dpy);

} // namespace plat::x11

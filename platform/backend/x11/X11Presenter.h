// Showing parts of an ARGB surface in an X window: MIT-SHM images when the server allows them,
// plain XPutImage otherwise.
#pragma once

#include "platform/backend/x11/X11Connection.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

#include "platform/draw/Geometry.h"

namespace plat::x11 {

// Pixels as the presenter takes them: 0xAARRGGBB words, rows stride bytes apart.
struct Pixels {
    const std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

class Presenter {
public:
    Presenter(Connection& conn, ::Window window);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shows the rectangle (x, y, w, h) of the pixels at the same place in the window; only that
    // part travels to the server. The part outside the pixels is left out. Returns 1 when
    // something was sent, 0 when there was nothing to send or it failed.
    int show(const Pixels& px, int x, int y, int w, int h);
    // The same for several rectangles that do not overlap, with one wait for the server.
    int show(const Pixels& px, const std::vector<Rect>& parts);
    // Whether the last show went through shared memory.
    bool sharedMemory() const { return shmImage != nullptr; }

private:
    bool makeShmImage(int width, int height);
    void dropShmImage();
    // Each sends one rectangle; `sync` waits until the server has it.
    int showShm(const Pixels& px, int x, int y, int w, int h, bool sync);
    int showPlain(const Pixels& px, int x, int y, int w, int h, bool sync);
    int showOne(const Pixels& px, int x, int y, int w, int h, bool sync);

    Connection& conn;
    ::Window window;
    GC gc = nullptr;
    XImage* shmImage = nullptr;
    XShmSegmentInfo segment{};
    bool shmFailed = false; // a segment could not be made once: plain images from then on
};

} // namespace plat::x11

// Showing parts of an ARGB surface in an X window: MIT-SHM images when the server allows them,
// plain XPutImage otherwise.
#include "platform/backend/x11/X11Presenter.h"

#include <algorithm>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace plat::x11 {

Presenter::Presenter(Connection& c, ::Window w) : conn(c), window(w) {
    gc = XCreateGC(conn.display(), window, 0, nullptr);
    XSetGraphicsExposures(conn.display(), gc, False);
}

Presenter::~Presenter() {
    dropShmImage();
    if (gc) XFreeGC(conn.display(), gc);
}

int Presenter::show(const Pixels& px, int x, int y, int w, int h) {
    return showOne(px, x, y, w, h, true);
}

// The rectangles do not overlap, so writing one into the shared segment cannot change pixels
// the server has still to read for another: one wait at the end serves them all.
int Presenter::show(const Pixels& px, const std::vector<Rect>& parts) {
    int shown = 0;
    for (const Rect& r : parts)
        shown |= showOne(px, r.left, r.top, r.width(), r.height(), false);
    if (shown) XSync(conn.display(), False);
    return shown;
}

int Presenter::showOne(const Pixels& px, int x, int y, int w, int h, bool sync) {
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + w, px.width), bottom = std::min(y + h, px.height);
    if (!px.data || right <= left || bottom <= top) return 0;
    if (conn.shm() && !shmFailed) {
        if (showShm(px, left, top, right - left, bottom - top, sync)) return 1;
        shmFailed = true;
        dropShmImage();
    }
    return showPlain(px, left, top, right - left, bottom - top, sync);
}

// The segment holds a whole surface; the changed rows are copied into it and the server reads
// them from there. The sync makes sure it has read them before the next show writes again.
int Presenter::showShm(const Pixels& px, int x, int y, int w, int h, bool sync) {
    if (!shmImage || shmImage->width != px.width || shmImage->height != px.height) {
        dropShmImage();
        if (!makeShmImage(px.width, px.height)) return 0;
    }
    const char* from = reinterpret_cast<const char*>(px.data);
    for (int row = y; row < y + h; ++row) {
        size_t at = size_t(row) * size_t(shmImage->bytes_per_line) + size_t(x) * 4;
        std::memcpy(shmImage->data + at, from + size_t(row) * size_t(px.stride) + size_t(x) * 4,
                    size_t(w) * 4);
    }
    XShmPutImage(conn.display(), window, gc, shmImage, x, y, x, y, unsigned(w), unsigned(h), False);
    if (sync) XSync(conn.display(), False);
    return 1;
}

// Without shared memory the surface's own rows are wrapped in an image, so nothing is copied
// on our side; Xlib cuts the rectangle into requests the server takes.
int Presenter::showPlain(const Pixels& px, int x, int y, int w, int h, bool sync) {
    XImage* img = XCreateImage(conn.display(), conn.visual(), unsigned(conn.depth()), ZPixmap, 0,
                               const_cast<char*>(reinterpret_cast<const char*>(px.data)),
                               unsigned(px.width), unsigned(px.height), 32, px.stride);
    if (!img) return 0;
    XPutImage(conn.display(), window, gc, img, x, y, x, y, unsigned(w), unsigned(h));
    img->data = nullptr; // the pixels are the surface's, not the image's
    XDestroyImage(img);
    // Waiting for the server keeps a fast painter from queueing frames it cannot show.
    if (sync) XSync(conn.display(), False);
    return 1;
}

bool Presenter::makeShmImage(int width, int height) {
    Display* dpy = conn.display();
    shmImage = XShmCreateImage(dpy, conn.visual(), unsigned(conn.depth()), ZPixmap, nullptr,
                               &segment, unsigned(width), unsigned(height));
    if (!shmImage) return false;
    size_t bytes = size_t(shmImage->bytes_per_line) * size_t(height);
    segment.shmid = shmget(IPC_PRIVATE, std::max<size_t>(bytes, 1), IPC_CREAT | 0600);
    segment.shmaddr = segment.shmid < 0 ? reinterpret_cast<char*>(-1)
                                        : static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
        if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(shmImage);
        shmImage = nullptr;
        return false;
    }
    shmImage->data = segment.shmaddr;
    segment.readOnly = True;
    trapErrorsBegin(dpy);
    bool attached = XShmAttach(dpy, &segment) && trapErrorsEnd(dpy);
    // Marked for removal now, so the segment goes away with the process whatever happens.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(segment.shmaddr);
        shmImage->data = nullptr;
        XDestroyImage(shmImage);
        shmImage = nullptr;
    }
    return attached;
}

void Presenter::dropShmImage() {
    if (!shmImage) return;
    XShmDetach(conn.display(), &segment);
    XSync(conn.display(), False);
    shmdt(segment.shmaddr);
    shmImage->data = nullptr;
    XDestroyImage(shmImage);
    shmImage = nullptr;
}

} // namespace plat::x11

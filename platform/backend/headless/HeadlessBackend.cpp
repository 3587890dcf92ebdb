// The headless backend: top-level windows are records, the clock is virtual, input comes from
// the inject calls, and pictures go to PNG files.
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/window/Text1252.h"

#include "platform/draw/Surface.h"
#include "platform/window/Keysyms.h"

#include <chrono>
#include <poll.h>

namespace plat {

std::unique_ptr<Backend> makeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

HeadlessBackend* headlessBackend() {
    return dynamic_cast<HeadlessBackend*>(&currentBackend());
}

HeadlessBackend::HeadlessBackend() = default;

int HeadlessBackend::createTopLevel(Window w, const TopLevelInfo& info) {
    Native n;
    n.info = info;
    natives_[w.id] = n;
    return 1;
}

void HeadlessBackend::destroyTopLevel(Window w) {
    natives_.erase(w.id);
}

void HeadlessBackend::setTitle(Window w, std::string_view title) {
    if (auto it = natives_.find(w.id); it != natives_.end()) it->second.info.title = title;
}

void HeadlessBackend::setGeometry(Window w, Rect rect) {
    if (auto it = natives_.find(w.id); it != natives_.end()) it->second.info.rect = rect;
}

void HeadlessBackend::setVisible(Window w, bool visible) {
    if (auto it = natives_.find(w.id); it != natives_.end()) it->second.info.visible = visible;
}

// The core keeps the stacking order itself; a display without windows has nothing to do.
void HeadlessBackend::restack(Window, Window) {}

void HeadlessBackend::present(Window w, const Surface& surface, Rect area) {
    auto it = natives_.find(w.id);
    if (it == natives_.end()) return;
    it->second.surface = &surface;
    it->second.lastPresent = area;
    ++it->second.presents;
    if (presentWatch_) presentWatch_(w, surface, area);
}

void HeadlessBackend::setPointer(Window, Cursor shape) {
    pointer_ = shape;
}

void HeadlessBackend::setAcceptDrops(Window w, bool accept) {
    if (auto it = natives_.find(w.id); it != natives_.end()) it->second.drops = accept;
}

namespace {

// Polls the descriptors for real; returns the milliseconds that passed.
std::int64_t pollFds(std::vector<FdWait>& fds, std::int64_t timeoutMs) {
    std::vector<pollfd> p;
    for (auto& f : fds)
        p.push_back({f.fd, POLLIN, 0});
    auto start = std::chrono::steady_clock::now();
    int timeout = timeoutMs < 0 ? -1 : int(std::min<std::int64_t>(timeoutMs, 1 << 30));
    int n = ::poll(p.data(), p.size(), timeout);
    for (size_t i = 0; n > 0 && i < p.size(); ++i)
        fds[i].ready = (p[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    auto spent = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(spent).count();
}

} // namespace

// Waiting for a timer costs no real time: the virtual clock jumps to the deadline. Waiting on
// descriptors is real, and the clock moves by the time it took.
int HeadlessBackend::wait(std::int64_t timeoutMs, std::vector<FdWait>& fds) {
    if (timeoutMs == 0) {
        if (!fds.empty()) pollFds(fds, 0);
        return 1;
    }
    if (idle_ && idle_()) {
        if (!fds.empty()) pollFds(fds, 0);
        return 1;
    }
    if (!fds.empty()) {
        std::int64_t spent = pollFds(fds, timeoutMs);
        bool any = false;
        for (auto& f : fds)
            any = any || f.ready;
        clock_ += any || timeoutMs < 0 ? spent : timeoutMs;
        return 1;
    }
    if (timeoutMs < 0) return 0;
    clock_ += timeoutMs;
    return 1;
}

// The clipboard is kept in UTF-8, as a display's is, so that either form comes back whole.
int HeadlessBackend::setClipboardText(std::string_view text) {
    return setClipboardUtf8(utf8FromCp1252(std::string(text)));
}

int HeadlessBackend::clipboardText(std::string& text) {
    std::string utf8;
    if (clipboardUtf8(utf8) != 1) return 0;
    text = cp1252FromUtf8(utf8);
    return 1;
}

int HeadlessBackend::setClipboardUtf8(std::string_view text) {
    clipboard_ = std::string(text);
    hasClipboard_ = true;
    return 1;
}

int HeadlessBackend::clipboardUtf8(std::string& text) {
    if (!hasClipboard_) return 0;
    text = clipboard_;
    return 1;
}

void HeadlessBackend::advanceClock(std::int64_t ms) {
    if (ms > 0) clock_ += ms;
}

Window HeadlessBackend::topLevelAt(Point screen, Point& local) const {
    for (Window w : topLevelWindows()) {
        Rect r = windowRect(w);
        if (!isShown(w) || !r.contains(screen)) continue;
        local = {screen.x - r.left, screen.y - r.top};
        return w;
    }
    return {};
}

} // namespace plat

// The message queue, sent and posted messages, the loops (outer and modal), quit, the draining
// of pending events, filters, timers and descriptor watches.
#include "platform/window/Input.h"
#include "platform/window/WindowCore.h"

#include <deque>
#include <memory>

namespace plat {

using core::node;

namespace {

struct Timer {
    unsigned id = 0;
    int period = 1;
    std::int64_t due = 0;
    TimerCallback tick;
    Window window; // window timers
    unsigned windowTimerId = 0;
};

struct Watch {
    int fd = -1;
    std::function<void(int)> onReadable;
};

struct LoopState {
    std::deque<core::Input> queue;
    std::map<unsigned, std::shared_ptr<Timer>> timers;
    unsigned nextTimer = 1;
    std::map<unsigned, Watch> watches;
    unsigned nextWatch = 1;
    std::map<unsigned, std::function<bool(const Message&)>> filters;
    unsigned nextFilter = 1;
    std::vector<ModalLoop*> modals;
    bool quit = false;
    int exitCode = 0;
};

LoopState& loop() {
    static LoopState s;
    return s;
}

// Waits for input, a ready descriptor or the next timer (or only looks, when block is false)
// and runs the callbacks of the descriptors that are ready. Returns 0 when nothing could ever
// arrive.
int pollBackend(bool block) {
    auto& L = loop();
    std::vector<FdWait> fds;
    std::vector<unsigned> ids;
    for (auto& [id, w] : L.watches) {
        fds.push_back({w.fd, false});
        ids.push_back(id);
    }
    std::int64_t timeout = 0;
    if (block) {
        core::releaseHeldPresents();
        std::int64_t next = core::nextTimerDeadline();
        timeout = next < 0 ? -1 : std::max<std::int64_t>(0, next - nowMs());
    }
    int r = core::backend().wait(timeout, fds);
    for (size_t i = 0; i < fds.size(); ++i) {
        auto it = L.watches.find(ids[i]);
        if (!fds[i].ready || it == L.watches.end()) continue;
        auto cb = it->second.onReadable;
        cb(fds[i].fd);
    }
    return r;
}

// A window held back from the display while it is put together is shown after this long even
// when the loop has been too busy to wait for input.
constexpr std::int64_t longestHoldMs = 250;

// One turn of a loop: the next queued item, else a due timer, else the paints, else a wait.
// Returns 0 when the loop would wait for ever.
int step() {
    core::releaseHeldPresents(longestHoldMs);
    if (core::dispatchQueued()) return 1;
    if (core::paintPending()) {
        core::paintAll();
        return 1;
    }
    if (core::fireDueTimer()) return 1;
    return pollBackend(true);
}

} // namespace

namespace core {

void queueInput(Input in) {
    loop().queue.push_back(std::move(in));
}
bool queueEmpty() {
    return loop().queue.empty();
}

int dispatchQueued() {
    auto& q = loop().queue;
    if (q.empty()) return 0;
    Input in = std::move(q.front());
    q.pop_front();
    dispatchInput(in);
    return 1;
}

bool filtered(const Message& m) {
    auto filters = loop().filters; // a filter may remove itself
    for (auto& [id, f] : filters)
        if (f(m)) return true;
    return false;
}

bool blockedByModal(Window top) {
    auto& modals = loop().modals;
    for (auto it = modals.rbegin(); it != modals.rend(); ++it) {
        Window mw = topLevelOf((*it)->window);
        if (!mw) continue;
        for (Window t = top; t; t = ownerOf(t))
            if (t == mw) return false;
        return true;
    }
    return false;
}

Window blockingDialog(Window top) {
    if (!blockedByModal(top)) return {};
    auto& modals = loop().modals;
    for (auto it = modals.rbegin(); it != modals.rend(); ++it) {
        Node* n = node(topLevelOf((*it)->window));
        if (!n) continue;
        return !(n->style & Style::Popup) && shownNode(*n) ? n->handle : Window{};
    }
    return {};
}

std::int64_t nextTimerDeadline() {
    std::int64_t next = -1;
    for (auto& [id, t] : loop().timers)
        if (next < 0 || t->due < next) next = t->due;
    return next;
}

int fireDueTimer() {
    std::int64_t now = nowMs();
    std::shared_ptr<Timer> first;
    for (auto& [id, t] : loop().timers)
        if (t->due <= now && (!first || t->due < first->due)) first = t;
    if (!first) return 0;
    first->due = now + first->period;
    if (first->window) {
        sendMessage(first->window, Msg::Timer, long(first->windowTimerId));
    } else {
        auto tick = first->tick;
        tick(first->id);
    }
    return 1;
}

void forgetWindowTimers(Window w) {
    std::erase_if(loop().timers, [w](const auto& kv) { return kv.second->window == w; });
}

} // namespace core

long sendMessage(const Message& m) {
    core::Node* n = node(m.window);
    if (!n) return 0;
    WindowProc proc = n->proc; // the procedure may replace itself or destroy the window
    return proc(m);
}

long sendMessage(Window w, std::uint32_t id, long a, long b) {
    return sendMessage(Message{.window = w, .id = id, .a = a, .b = b});
}

int postMessage(const Message& m) {
    if (!node(m.window)) return 0;
    core::Input in;
    in.kind = core::Input::Posted;
    in.msg = m;
    if (m.files) in.files = *m.files;
    core::queueInput(std::move(in));
    return 1;
}

int postMessage(Window w, std::uint32_t id, long a, long b) {
    return postMessage(Message{.window = w, .id = id, .a = a, .b = b});
}

void postQuit(int exitCode) {
    loop().quit = true;
    loop().exitCode = exitCode;
}

bool quitPending() {
    return loop().quit;
}

int runMessageLoop() {
    auto& L = loop();
    while (!L.quit)
        if (!step()) return -1;
    if (L.modals.empty()) L.quit = false;
    return L.exitCode;
}

int runModalLoop(ModalLoop& m) {
    auto& L = loop();
    m.ended = false;
    L.modals.push_back(&m);
    bool stalled = false;
    while (!m.ended && !L.quit && !stalled)
        stalled = !step();
    std::erase(L.modals, &m);
    return m.ended ? 1 : 0;
}

void endModalLoop(ModalLoop& m, int result) {
    m.ended = true;
    m.result = result;
}

int modalDepth() {
    return int(loop().modals.size());
}

int processPendingEvents() {
    int count = 0;
    pollBackend(false);
    // Items queued while draining are handled too, up to a bound that stops a window that
    // keeps posting to itself from holding the caller for ever.
    for (int i = 0; i < 100000 && core::dispatchQueued(); ++i)
        ++count;
    std::vector<unsigned> due;
    std::int64_t now = nowMs();
    for (auto& [id, t] : loop().timers)
        if (t->due <= now) due.push_back(id);
    for (size_t i = 0; i < due.size(); ++i)
        count += core::fireDueTimer();
    for (int i = 0; i < 100000 && core::dispatchQueued(); ++i)
        ++count;
    if (core::paintPending()) count += core::paintAll();
    return count;
}

unsigned addMessageFilter(std::function<bool(const Message&)> filter) {
    if (!filter) return 0;
    unsigned id = loop().nextFilter++;
    loop().filters.emplace(id, std::move(filter));
    return id;
}

int removeMessageFilter(unsigned id) {
    return loop().filters.erase(id) ? 1 : 0;
}

std::int64_t nowMs() {
    return core::backend().now();
}

unsigned startTimer(int ms, TimerCallback tick) {
    if (!tick) return 0;
    auto t = std::make_shared<Timer>();
    t->id = loop().nextTimer++;
    t->period = std::max(1, ms);
    t->due = nowMs() + t->period;
    t->tick = std::move(tick);
    loop().timers.emplace(t->id, t);
    return t->id;
}

int restartTimer(unsigned id, int ms) {
    auto it = loop().timers.find(id);
    if (it == loop().timers.end()) return 0;
    it->second->period = std::max(1, ms);
    it->second->due = nowMs() + it->second->period;
    return 1;
}

int stopTimer(unsigned id) {
    return loop().timers.erase(id) ? 1 : 0;
}
bool timerRunning(unsigned id) {
    return loop().timers.count(id) != 0;
}

int setTimer(Window w, unsigned id, int ms) {
    if (!node(w)) return 0;
    for (auto& [key, t] : loop().timers)
        if (t->window == w && t->windowTimerId == id) return restartTimer(key, ms);
    unsigned key = startTimer(ms, [](unsigned) {});
    auto& t = loop().timers[key];
    t->window = w;
    t->windowTimerId = id;
    return 1;
}

int killTimer(Window w, unsigned id) {
    for (auto& [key, t] : loop().timers)
        if (t->window == w && t->windowTimerId == id) return stopTimer(key);
    return 0;
}

unsigned watchFd(int fd, std::function<void(int)> onReadable) {
    if (fd < 0 || !onReadable) return 0;
    unsigned id = loop().nextWatch++;
    loop().watches.emplace(id, Watch{fd, std::move(onReadable)});
    return id;
}

int unwatchFd(unsigned id) {
    return loop().watches.erase(id) ? 1 : 0;
}

} // namespace plat

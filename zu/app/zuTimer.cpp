// Timers: the process-wide map from system timer ids to timer objects and the one tick routine.
#include "zu/app/zuTimer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/window/Loop.h"
#include "zu/app/zuApp.h"

namespace {

std::map<unsigned, zuTimer*>& timerMap() {
    static std::map<unsigned, zuTimer*> map;
    return map;
}

// The timers whose tick is running now (nested ticks of different timers are allowed).
std::vector<zuTimer*>& ticking() {
    static std::vector<zuTimer*> list;
    return list;
}

void leaveTick(zuTimer* t) {
    auto& list = ticking();
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
}

} // namespace

zuTimer::~zuTimer() {
    Stop();
    leaveTick(this);
}

bool zuTimer::Start(std::int64_t ms) {
    Stop();
    period = std::clamp(ms, minPeriod, maxPeriod);
    unsigned id = plat::startTimer(int(period), [](unsigned tid) { Dispatch(tid); });
    if (id == 0) {
        if (zuApp* app = CurrentApp()) app->ShowWarning("Failed to create timer");
        return false;
    }
    timerId = id;
    timerMap()[id] = this;
    return true;
}

bool zuTimer::Stop() {
    if (timerId == 0) return false;
    plat::stopTimer(timerId);
    timerMap().erase(timerId);
    timerId = 0;
    return true;
}

// A tick that arrives while the same timer's tick still runs (a modal dialog or a pending-event
// loop inside it) is dropped, so a tick handler never runs inside itself. The handler may stop,
// restart or delete its own timer; the object is looked up again before it is touched.
bool zuTimer::Dispatch(unsigned id) {
    auto it = timerMap().find(id);
    if (it == timerMap().end()) return false;
    zuTimer* t = it->second;
    auto& list = ticking();
    if (std::find(list.begin(), list.end(), t) != list.end()) {
        ++t->dropped;
        return false;
    }
    list.push_back(t);
    t->TimerTick();
    leaveTick(t); // nothing when the handler deleted its timer
    return true;
}

int zuTimer::RunningCount() {
    return int(timerMap().size());
}

// Posted and sent messages, the message loop and modal loops inside it, quit, the draining of
// pending events, timers, the clock and watches on file descriptors.
#pragma once

#include "platform/window/Message.h"

#include <cstdint>
#include <functional>

namespace plat {

// Calls the window's procedure now and returns its result; 0 when the window does not exist.
long sendMessage(const Message& m);
// Queues the message for the loop; 0 when the window does not exist. A posted message whose
// window is gone by the time it comes up is dropped.
int postMessage(const Message& m);
// Short forms.
long sendMessage(Window w, std::uint32_t id, long a = 0, long b = 0);
int postMessage(Window w, std::uint32_t id, long a = 0, long b = 0);

// Asks every running loop to end; the outermost returns the exit code.
void postQuit(int exitCode);
bool quitPending();

// Runs the loop until quit and returns the exit code (quit is then cleared for a later run).
// Returns -1 when the loop can never get another message (no input source, no timer, no
// watched descriptor), so that a test or a headless run cannot hang.
int runMessageLoop();

// A nested loop, run by a modal dialog or a tracked menu. While it runs with a window set,
// keys and clicks for other top-level windows (except those the window owns) are dropped.
struct ModalLoop {
    Window window{};
    bool ended = false;
    int result = 0;
};
// Runs until endModalLoop or quit. Returns 1 when ended (the result is in the record), 0 when
// a quit ended it (the quit stays pending, so the loops outside end too) or when nothing could
// ever end it (no input source, no timer, no watched descriptor).
int runModalLoop(ModalLoop& loop);
void endModalLoop(ModalLoop& loop, int result);
int modalDepth(); // nested loops running now

// Dispatches every queued message, input waiting at the backend, due timers, ready descriptors
// and paints, without waiting; returns how many items were handled.
int processPendingEvents();

// A filter sees each queued message before dispatch, in the loop and in processPendingEvents;
// it returns true when it took the message (dialog keys, accelerators), which then is not
// dispatched. Returns an id for removeMessageFilter.
unsigned addMessageFilter(std::function<bool(const Message&)> filter);
int removeMessageFilter(unsigned id);

// Milliseconds of the backend's clock (virtual in headless runs).
std::int64_t nowMs();

// Timers. Ticks come only from the loops and processPendingEvents, one at a time and never
// more than one per timer at once: a timer that fell behind ticks once and then keeps its
// period from then. A period below 1 ms counts as 1 ms.
using TimerCallback = std::function<void(unsigned timerId)>;
// Starts a periodic timer; returns its id (never 0).
unsigned startTimer(int ms, TimerCallback tick);
// Gives a running timer a new period counted from now; 0 when there is no such timer.
int restartTimer(unsigned timerId, int ms);
int stopTimer(unsigned timerId); // 0 when it was not running
bool timerRunning(unsigned timerId);
// A window timer sends Timer (a = id) to the window from the loop; setting an id that runs
// restarts it. It stops with killTimer or when the window is destroyed.
int setTimer(Window w, unsigned id, int ms);
int killTimer(Window w, unsigned id);

// Calls back when the descriptor has data to read (or is closed at the other end); the call
// comes from the loops and processPendingEvents. Returns an id for unwatchFd, 0 for a
// negative descriptor.
unsigned watchFd(int fd, std::function<void(int fd)> onReadable);
int unwatchFd(unsigned watchId);

} // namespace plat

// What the window that owns a runner does for it: its timer and its message window.
#pragma once

// The runners never block and never run an event loop of their own. They ask their host for a
// timer that calls their poll() and tell it when the message window should come forward; the
// host may call poll() early too, when the runner's output descriptor is readable.
class RunnerHost {
public:
    virtual ~RunnerHost() = default;
    // Calls the runner's poll() every periodMs until stopTimer(); a new call replaces the old
    // period.
    virtual void startTimer(int periodMs) = 0;
    virtual void stopTimer() = 0;
    // Brings the message window to the top. running: a program now writes to it (out of
    // view-only mode); false when it has ended (back to view-only mode).
    virtual void showMessageWindow(bool running) { (void)running; }
};

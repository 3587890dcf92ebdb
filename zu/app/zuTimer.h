// Periodic timers with a virtual tick, fired from the message loop.
#pragma once
#include <cstdint>

class zuTimer {
public:
    // Periods are clamped to this range (milliseconds).
    static constexpr std::int64_t minPeriod = 1;
    static constexpr std::int64_t maxPeriod = 0x7FFFFFFF;

    zuTimer() = default;
    zuTimer(const zuTimer&) = delete;
    zuTimer& operator=(const zuTimer&) = delete;
    virtual ~zuTimer();

    // Starts the timer, first stopping it when it runs, so one system timer exists at most.
    virtual bool Start(std::int64_t ms);
    // False when the timer was not running.
    virtual bool Stop();
    virtual void TimerTick() {}

    bool Running() const { return timerId != 0; }
    std::int64_t Period() const { return period; }
    unsigned TimerId() const { return timerId; }
    // How many ticks arrived while this timer's own tick was still running; they are dropped.
    int DroppedTicks() const { return dropped; }
    // Runs the tick of the timer with this system id; unknown ids are ignored. False when none ran.
    static bool Dispatch(unsigned id);
    // The number of running timers in the process.
    static int RunningCount();

private:
    std::int64_t period = 0;
    unsigned timerId = 0;
    int dropped = 0;
};

// What the process tests share: a recording message window, a host with a pretend timer,
// temporary folders and scripts.
#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "ScratchFiles.h"
#include "process/ChildProcess.h"
#include "process/MessageSink.h"
#include "process/RunnerHost.h"

namespace proctest {

// Keeps every line and notice, in order.
class RecordingSink : public MessageSink {
public:
    void AddMessage(const std::string& line) override { lines.push_back(line); }
    void ClearMessages() override { lines.clear(); }
    void SetMessageLanguage(int code) override { language = code; }
    void Notice(const std::string& text) override { notices.push_back(text); }

    bool has(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    std::string last() const { return lines.empty() ? std::string() : lines.back(); }

    std::vector<std::string> lines;
    std::vector<std::string> notices;
    int language = 0;
};

// Records what the runner asks of its window; the tests call poll() themselves.
class FakeHost : public RunnerHost {
public:
    void startTimer(int periodMs) override {
        period = periodMs;
        timerOn = true;
        timerStarts.push_back(periodMs);
    }
    void stopTimer() override { timerOn = false; }
    void showMessageWindow(bool running) override { shown.push_back(running); }

    bool timerOn = false;
    int period = 0;
    std::vector<int> timerStarts;
    std::vector<bool> shown;
};

// A fresh folder under the system's temporary folder, removed at the end.
struct TempFolder : testfiles::ScratchFolder {
    TempFolder() : ScratchFolder("tavo-proc") {}
};

inline void writeFile(const std::string& path, const std::string& text, bool executable = false) {
    std::ofstream(path, std::ios::binary) << text;
    if (executable) ::chmod(path.c_str(), 0755);
}

inline std::string readFile(const std::string& path) {
    return testfiles::ReadBytes(path);
}

// Drains the child until it has ended and its pipe is empty, as a runner's ticks would, or
// until time runs out.
inline std::string drainToEnd(ChildProcess& p, int timeoutMs = 10000) {
    std::string out;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char c;
    for (;;) {
        while (p.readByte(&c))
            out += c;
        if (!p.isRunning() || std::chrono::steady_clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    while (p.readByte(&c))
        out += c;
    return out;
}

// Calls poll() as the host's timer would, quicker, until the runner is idle or time runs out.
template <class Runner> bool pollUntilIdle(Runner& r, int timeoutMs = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (r.isBusy()) {
        if (std::chrono::steady_clock::now() > end) return false;
        r.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace proctest

// What the debugger tests share: a transcript kept as lines and a host that records reports.
#pragma once
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "process/DebugSession.h"

namespace proctest {

// A stand-in debugger that answers each command line with "got: LINE" and leaves on "quit".
inline const char* echoDebugger =
    "#!/bin/sh\nwhile IFS= read -r c; do [ \"$c\" = quit ] && exit; echo \"got: $c\"; done\n";

// Whether the process has ended (it is gone, or a zombie waiting for its parent).
inline bool processGone(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    size_t close = stat.rfind(')');
    return !in || close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
}

class LinesTranscript : public DebugTranscript {
public:
    void AppendText(std::string_view text) override { lines.back().append(text); }
    void NewLine() override { lines.emplace_back(); }
    void EraseLastChar() override {
        if (!lines.back().empty()) lines.back().pop_back();
    }
    int VisibleColumns() const override { return width; }

    bool has(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& l : lines)
            if (l == text) ++n;
        return n;
    }

    std::vector<std::string> lines{""};
    int width = 80;
};

class RecordingDebugHost : public DebugHost {
public:
    void startTimer(int ms) override {
        timerOn = true;
        period = ms;
    }
    void stopTimer() override { timerOn = false; }
    void showStop(const std::string& file, int line) override {
        stops.push_back(file + ":" + std::to_string(line));
    }
    void sourceNotFound(const DebugStop& s) override {
        missing.push_back(s.file + ":" + std::to_string(s.line));
    }
    void sessionStarted(DebuggerKind k) override { started.push_back(k); }
    void consoleMessage(const std::string& text) override { console.push_back(text); }

    bool timerOn = false;
    int period = 0;
    std::vector<std::string> stops, missing, console;
    std::vector<DebuggerKind> started;
};

// Polls as the timer would, quicker, until the test holds or time runs out.
template <class Done> bool pollUntil(DebugSession& s, Done done, int timeoutMs = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        s.pollDebugger();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace proctest

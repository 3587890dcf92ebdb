// A fixture for window tests: a fresh headless backend, a class whose windows record every
// message they get, and the clean-up of every window a test leaves behind.
#pragma once

#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Surface.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <functional>
#include <map>
#include <vector>

namespace wintest {

using namespace plat;

struct Log {
    std::vector<Message> all;
    // Messages of one id, in order.
    std::vector<Message> of(std::uint32_t id, Window w = {}) const {
        std::vector<Message> out;
        for (auto& m : all)
            if (m.id == id && (!w || m.window == w)) out.push_back(m);
        return out;
    }
    int count(std::uint32_t id, Window w = {}) const { return int(of(id, w).size()); }
    void clear() { all.clear(); }
};

inline Log& log() {
    static Log l;
    return l;
}

// What a recording window does with a message besides logging it: a test may take over any id.
inline std::map<std::uint32_t, std::function<long(const Message&)>>& handlers() {
    static std::map<std::uint32_t, std::function<long(const Message&)>> h;
    return h;
}

inline long recordingProc(const Message& m) {
    Message copy = m;
    copy.dc = nullptr;
    copy.files = nullptr;
    log().all.push_back(copy);
    auto it = handlers().find(m.id);
    if (it != handlers().end()) return it->second(m);
    return defaultProc(m);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            registerClass({"Recorder", recordingProc, Cursor::Arrow, 0xFFFFFF});
            registered = true;
        }
        auto backend = std::make_unique<HeadlessBackend>();
        hb = backend.get();
        ASSERT_EQ(installBackend(std::move(backend)), 1);
        log().clear();
        handlers().clear();
    }
    void TearDown() override {
        handlers().clear();
        for (Window w : topLevelWindows())
            destroyWindow(w);
        processPendingEvents();
    }

    Window top(Rect r, unsigned style = Style::Visible, Window owner = {}) {
        return createWindow(
            {.className = "Recorder", .title = "top", .style = style, .rect = r, .owner = owner});
    }
    Window child(Window parent, Rect r, unsigned style = Style::Visible, int id = 0) {
        return createWindow(
            {.className = "Recorder", .style = style, .rect = r, .parent = parent, .id = id});
    }

    HeadlessBackend* hb = nullptr;
};

} // namespace wintest

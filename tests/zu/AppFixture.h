// A fixture for application and window tests: a fresh headless backend, a started zuApp with
// its frame, and windows that record what reaches them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "tests/zu/StopApp.h"
#include "zu/app/zuApp.h"
#include "zu/window/zuWindow.h"
#include "zu/window/zuWindowState.h"

// A command window that records the commands and keys it gets.
struct RecordingWindow : zuCmdWindow {
    explicit RecordingWindow(const char* title) : zuCmdWindow(title, 200, 100) {}
    struct Command {
        int id, value, kind;
    };
    std::vector<Command> commands;
    std::vector<std::pair<unsigned, int>> keys;
    int workSlices = 0;
    int DispatchCommand(int id, int value, int kind) override {
        commands.push_back({id, value, kind});
        return zuCmdWindow::DispatchCommand(id, value, kind);
    }
    void KeyIn(unsigned key, int shift) override { keys.emplace_back(key, shift); }
    void WorkSlice() override { ++workSlices; }
};

// Runs the message loop until it would wait for input, then leaves it; the windows stay. A
// window being built is shown there.
inline void RunLoopUntilIdle(plat::HeadlessBackend* hb) {
    hb->setIdleHandler([] {
        plat::postQuit(0);
        return true;
    });
    plat::runMessageLoop();
    hb->setIdleHandler({});
}

class AppTest : public testing::Test {
protected:
    void SetUp() override { Start(false, false); }
    void Start(bool single, bool windowBar) {
        auto backend = std::make_unique<plat::HeadlessBackend>();
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        app = std::make_unique<zuApp>("Test", single, 0, 0, windowBar);
        std::vector<std::string> args{"prog"};
        ASSERT_TRUE(app->StartLibrary(args));
    }
    void TearDown() override { Stop(); }
    void Stop() { StopApp(app); }
    RecordingWindow* Open(const char* title) {
        auto* w = new RecordingWindow(title);
        app->RegisterWindow(w, title, 0, 0, nullptr);
        return w;
    }

    plat::HeadlessBackend* hb = nullptr;
    std::unique_ptr<zuApp> app;
};

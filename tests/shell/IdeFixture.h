// A fixture that runs the IDE in the test's own process on the headless backend: the
// preferences in a scratch folder, scripted answers for notices, questions and file names.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "shell/ShellTestSupport.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "zu/ScriptedDialogHost.h"
#include "zu/window/zuWindowState.h"

// Runs a tavoApp inside the test process with its settings, working folder and user answers all
// under the test's control. SetUp only prepares the folder and environment, so a test can still
// change prefsText before it calls Start. Start writes the preferences, installs the backend and
// the scripted answers, and only then runs StartUp. Questions and file names are answered from the
// front of two queues that the test fills. TearDown calls Stop, which does nothing when no app is
// running, so a test may also call it earlier.
class IdeTest : public shelltest::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The working folder belongs to the whole process, so it is kept here and restored in
        // TearDown before the scratch folder is removed.
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        std::filesystem::create_directories(path("cfg/Tavo"));
        config = std::make_unique<shelltest::ScopedEnv>("XDG_CONFIG_HOME", path("cfg").c_str());
        // Null makes ScopedEnv unset the variable; the old value returns when the fixture is
        // destroyed.
        appData = std::make_unique<shelltest::ScopedEnv>("APPDATA", nullptr);
        prefsText = "[Tavo Preferences]\nAutoSave=0\n";
    }
    void TearDown() override {
        // The installed answers capture this fixture, so they are replaced before it goes away.
        tavoSetUserAnswers({});
        Stop();
        std::filesystem::current_path(oldCwd);
        ScratchFolder::TearDown();
    }

    // Starts the IDE with these arguments, the preferences file holding prefsText.
    void Start(const std::vector<std::string>& args = {}) {
        shelltest::writeFile(path("cfg/Tavo/Tavo.ini"), prefsText);
        auto backend = std::make_unique<plat::HeadlessBackend>();
        // Ownership moves to installBackend on the next line; hb is only a borrowed pointer for
        // the tests.
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        app = std::make_unique<tavoApp>();
        std::vector<std::string> libArgs{"tavo"};
        ASSERT_TRUE(app->StartLibrary(libArgs));
        host = std::make_unique<ScriptedDialogHost>();
        tavoUserAnswers a;
        // The question is recorded even when no answer is left, in which case the reply is -1.
        a.yesNo = [this](const std::string& q) {
            questions.push_back(q);
            if (answers.empty()) return -1;
            int r = answers.front();
            answers.pop_front();
            return r;
        };
        // An empty queue answers false and leaves name as it was.
        a.fileName = [this](const std::string&, std::string& name) {
            if (names.empty()) return false;
            name = names.front();
            names.pop_front();
            return true;
        };
        tavoSetUserAnswers(a);
        std::vector<std::string> all{"tavo"};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers refer to the strings in all, which must not change from here on. The
        // closing null is not counted: without arguments argc is 1.
        std::vector<char*> argv;
        for (std::string& s : all)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        ASSERT_EQ(app->StartUp(int(all.size()), argv.data()), 0);
        app->ProcessPendingEvents();
    }
    void Stop() {
        if (!app) return;
        app->exiting = true;
        // The quit is posted before the loop runs, so the loop can end instead of waiting for
        // input.
        plat::postQuit(0);
        app->MessageLoop();
        host.reset();
        app.reset();
        // This state is shared by the process and would otherwise carry over into the next test.
        zuWindowState::Get() = zuWindowState{};
        for (plat::Window w : plat::topLevelWindows())
            plat::destroyWindow(w);
    }

    // The file windows, oldest first.
    std::vector<tavoCmdWindow*> Files() {
        std::vector<tavoCmdWindow*> out;
        // Inserting at the front reverses the order in which the app lists its windows.
        for (tavoCmdWindow* w : app->IdeWindows())
            if (w != app->consoleWindow) out.insert(out.begin(), w);
        return out;
    }
    std::string Text(tavoCmdWindow* w) {
        std::string text;
        zuTextEditor& ed = w->Editor();
        // Lines count from 1, and the last one gets a newline too: lines a and b give "a\nb\n".
        for (int n = 1; n <= ed.LastLine(); ++n)
            text.append(ed.LineText(n), size_t(ed.LineLength(n))).push_back('\n');
        return text;
    }
    void Type(tavoCmdWindow* w, const std::string& text) {
        // The cast keeps bytes above 127 from turning into negative key codes.
        for (char c : text)
            w->KeyIn(static_cast<unsigned char>(c), 0);
    }
    std::vector<std::string> NoticeTexts() const {
        std::vector<std::string> out;
        for (const auto& n : host->notices)
            out.push_back(n.second);
        return out;
    }
    std::string ConsoleText() { return Text(app->consoleWindow); }

    std::unique_ptr<shelltest::ScopedEnv> config, appData;
    std::filesystem::path oldCwd;
    std::string prefsText;
    plat::HeadlessBackend* hb = nullptr;
    std::unique_ptr<tavoApp> app;
    std::unique_ptr<ScriptedDialogHost> host;
    std::deque<int> answers;
    std::deque<std::string> names;
    std::vector<std::string> questions;
};

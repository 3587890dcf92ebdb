// The fixture of the tests that run the whole IDE headless from a replay: a folder of its own
// with a configuration folder, files written into it, tavo started there with the replay, and
// what it wrote read back. The output of tavo is shown when a test fails.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ScratchFiles.h"
class TavoFixture : public testing::Test {
protected:
    // prefix: the start of the folder's name, told apart by the process and the test's name.
    explicit TavoFixture(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              (prefix_ + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "cfg/Tavo");
    }
    void TearDown() override {
        if (HasFailure()) std::printf("tavo output:\n%s\n", Read("tavo.log").c_str());
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) { return testfiles::ReadBytes(dir / name); }
    std::string Path(const std::string& name) { return (dir / name).string(); }
    bool Exists(const std::string& name) { return std::filesystem::exists(dir / name); }

    // A terminal that runs its -e command with the output in term.log, as a real one would
    // show it; the wrapper then meets the end of its input instead of an Enter.
    void WriteFakeTerminal() {
        Write("fake-term", "#!/bin/sh\n[ \"$1\" = -e ] && shift\nexec \"$@\" >\"" +
                               Path("term.log") + "\" 2>&1 </dev/null\n");
        std::filesystem::permissions(dir / "fake-term", std::filesystem::perms::owner_all);
    }

    // The exit status of tavo run in the folder with the replay and args, its output in
    // tavo.log; -1 when it did not exit normally or took more than seconds. env: assignments
    // put before the program, such as a PATH of the test's own.
    int RunTavo(const std::string& replay, const std::string& args, int seconds,
                const std::string& env = "") {
        Write("replay.txt", replay);
        std::string cmd = "cd '" + dir.string() + "' && " + env + "XDG_CONFIG_HOME='" +
                          Path("cfg") + "' APPDATA= timeout " + std::to_string(seconds) + " '" +
                          TAVO + "' --headless --replay replay.txt " + args + " >tavo.log 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A detached program may still be running when the IDE ends: its file is waited for until
    // it holds the text (it is made before it is written), for ten seconds at most. Returns
    // what the file holds then.
    std::string WaitForFile(const std::string& name, const std::string& holding) {
        for (int i = 0; i < 200 && Read(name).find(holding) == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Read(name);
    }
    // The screenshot, also kept where a person can look at it.
    std::string Shot(const std::string& name) {
        std::filesystem::create_directories(SCREEN_DIR);
        return std::string(SCREEN_DIR) + "/" + name;
    }

    std::filesystem::path dir;

private:
    std::string prefix_;
};

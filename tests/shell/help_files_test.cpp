// Help entries and "Send to Browser": only documents reach the desktop's viewer.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "ToolTestHost.h"
#include "platform/os/Process.h"
#include "shell/HelpFiles.h"
#include "shell/tavoPrefs.h"

#include <sys/stat.h>
#include <thread>

namespace {

using shelltest::readFile;
using shelltest::writeFile;

// A stand-in xdg-open first on PATH writes the name it was given to a file.
class HelpFiles : public shelltest::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        shelltest::fs::create_directory(path("bin"));
        writeFile(path("bin/xdg-open"),
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + path("opened") + "\n");
        ::chmod(path("bin/xdg-open").c_str(), 0755);
        std::string newPath = path("bin") + ":" + std::getenv("PATH");
        env = std::make_unique<shelltest::ScopedEnv>("PATH", newPath.c_str());
    }
    void TearDown() override {
        env.reset();
        ScratchFolder::TearDown();
    }
    // What the stand-in was given, once the children have ended.
    std::string Opened() {
        for (int i = 0; i < 500 && plat::reapChildren() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return readFile(path("opened"));
    }

    std::unique_ptr<shelltest::ScopedEnv> env;
    shelltest::ToolTestHost host;
};

TEST_F(HelpFiles, OnlyReadableDocumentsAreOpened) {
    for (const char* name :
         {"a.html", "b.PDF", "c.md", "run.sh", "app.desktop", "prog", "x.txt.sh"})
        writeFile(path(name), "x\n");
    shelltest::fs::create_directory(path("dir.html"));
    ::mkfifo(path("pipe.txt").c_str(), 0600);
    const std::pair<const char*, bool> cases[] = {
        {"a.html", true},       {"b.PDF", true},         {"c.md", true},      {"run.sh", false},
        {"app.desktop", false}, {"prog", false},         {"x.txt.sh", false}, {"dir.html", false},
        {"pipe.txt", false},    {"missing.html", false},
    };
    for (const auto& [name, document] : cases)
        EXPECT_EQ(IsDocumentFile(path(name)), document) << name;
}

// An entry is looked for as it stands, then in the help path, then in the Java path; the
// notice comes only after the third try.
TEST_F(HelpFiles, HelpEntryTriesThreeFolders) {
    tavoPrefs prefs;
    prefs.helpPath = path("help");
    prefs.javaPath = path("java") + "/";
    shelltest::fs::create_directory(prefs.helpPath);
    shelltest::fs::create_directory(prefs.javaPath);
    writeFile(path("java/index.html"), "<html>\n");
    writeFile(path("help/tool.sh"), "rm -rf ~\n");
    prefs.SetHelpEntry(2, "Java=index.html");
    prefs.SetHelpEntry(9, "Script=tool.sh");
    EXPECT_TRUE(OpenHelpEntry(cmdHelp0 + 2, prefs, host));
    EXPECT_TRUE(host.console.notices.empty());
    EXPECT_FALSE(OpenHelpEntry(cmdHelp9, prefs, host)) << "a script is never opened";
    EXPECT_EQ(host.titles, std::vector<std::string>{"Can't find help"});
    EXPECT_EQ(host.console.notices.size(), 1u);
    EXPECT_FALSE(OpenHelpEntry(cmdHelp9 + 1, prefs, host));
    EXPECT_EQ(Opened(), path("java/index.html") + "\n");
}

TEST_F(HelpFiles, SendToBrowser) {
    writeFile(path("page.html"), "<p>\n");
    SendToBrowser(path("page.html"), 1, host);
    EXPECT_EQ(host.status, "HTML files only!");
    EXPECT_EQ(host.saved, 0);
    SendToBrowser(path("page.html"), 2, host);
    EXPECT_EQ(host.saved, 1);
    SendToBrowser(path("gone.html"), 2, host);
    EXPECT_EQ(host.status, "Couldn't browse file");
    EXPECT_EQ(Opened(), path("page.html") + "\n");
}

} // namespace

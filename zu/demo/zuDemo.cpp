// The Zu demo program's entry: its arguments, the files it opens at start, the replay.
#include "zu/demo/zuDemo.h"

#include <cstdio>
#include <string>

#include "platform/window/Loop.h"

namespace {

zuDemoApp* demoApp = nullptr;

// argv without "--headless", which the entry took: --replay FILE, --screenshot FILE, files.
int startDemo(int argc, char** argv) {
    std::string replay, screenshot;
    bool replaying = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--replay" || a == "--screenshot") && i + 1 < argc) {
            (a == "--replay" ? replay : screenshot) = argv[++i];
            replaying = true;
        } else if (a == "--replay" || a == "--screenshot") {
            std::fprintf(stderr, "zu_demo: %s needs a file name\n", a.c_str());
            return 2;
        } else {
            files.push_back(a);
        }
    }
    for (const std::string& f : files)
        demoApp->OpenFile(f);
    // Several files start side by side, as the Window menu's Tile puts them.
    if (files.size() > 1) {
        plat::sendMessage(demoApp->Frame(), plat::Msg::Command, zuIdTile, 0);
        demoApp->ProcessPendingEvents();
    }
    if (replaying && !zuDemoStartReplay(*demoApp, replay, screenshot)) return 2;
    return 0;
}

const char usage[] = "usage: zu_demo [--headless] [--replay FILE] [--screenshot FILE.png] "
                     "[-zuDebug LETTERS] [files...]\n";

// Help and options the demo does not know end the program before it looks for a display; -1
// lets it start.
int checkOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--replay" || a == "--screenshot") {
            ++i;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0 && a != "--headless") {
            std::fprintf(stderr, "zu_demo: unknown option %s\n%s", a.c_str(), usage);
            return 2;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (int code = checkOptions(argc, argv); code >= 0) return code;
    zuDemoApp app;
    demoApp = &app;
    app.SetStartRoutine(startDemo);
    return app.RunProgram(argc, argv);
}

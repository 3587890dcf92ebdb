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

} // namespace

int main(int argc, char** argv) {
    zuDemoApp app;
    demoApp = &app;
    app.SetStartRoutine(startDemo);
    return app.RunProgram(argc, argv);
}

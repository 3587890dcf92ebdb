// The program entry: `tavo [options] [files]` starts the IDE; --headless, --replay and
// --screenshot run it without a display, as tests and bug reports do.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/tavoApp.h"
#include "shell/tavoRecovery.h"
#include "shell/tavoReplay.h"

namespace {

tavoApp* app = nullptr;

const char usage[] =
    "usage: tavo [options] [files...]\n"
    "Starts the Tavo IDE with a window for each file; a name holding .tpj is a project.\n"
    "  -p=NAME            use the preferences file NAME.ini\n"
    "  -es                edit new windows with the Kip command set\n"
    "  --headless         run without a display (for tests and bug reports)\n"
    "  --replay FILE      with --headless: apply the input in FILE, then end\n"
    "  --screenshot FILE  with --headless: write the screen to FILE (PNG) at the end\n"
    "  --help             show this text\n";

bool HasArg(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

// The library's entry hands the arguments without --headless; ours come out before the IDE's
// own two passes see them.
int Start(int argc, char** argv) {
    std::string replay, screenshot;
    bool replaying = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a != "--replay" && a != "--screenshot") {
            rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tavo: %s needs a file name\n", a.c_str());
            return 2;
        }
        (a == "--replay" ? replay : screenshot) = argv[++i];
        replaying = true;
    }
    // The replay waits for the loop's idle moments, so it must be in place before start-up
    // shows its first dialog.
    if (replaying) {
        if (int code = tavoStartReplay(*app, replay, screenshot)) return code;
    }
    tavoInstallEndHandlers();
    rest.push_back(nullptr);
    return app->StartUp(int(rest.size()) - 1, rest.data());
}

} // namespace

int main(int argc, char** argv) {
    if (HasArg(argc, argv, "--help")) {
        std::fputs(usage, stdout);
        return 0;
    }
    bool headless = HasArg(argc, argv, "--headless");
    if (!headless && (HasArg(argc, argv, "--replay") || HasArg(argc, argv, "--screenshot"))) {
        std::fputs("tavo: --replay and --screenshot need --headless\n", stderr);
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if (!headless && (!display || !*display)) {
        std::fputs("tavo: no X display (DISPLAY is not set); start it on a desktop, or run "
                   "tavo --headless\n",
                   stderr);
        return 1;
    }
    int code;
    {
        tavoApp theApp;
        app = &theApp;
        theApp.SetStartRoutine(Start);
        code = theApp.RunProgram(argc, argv);
        tavoEndedCleanly();
    }
    app = nullptr;
    return code;
}

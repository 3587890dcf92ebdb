// Starting the terminal emulator: for a program run in a console, and for the OS shell.
#include "shell/tavoTerminal.h"

#include <cstring>
#include <unistd.h>

#include "platform/os/CommandLine.h"
#include "platform/os/Process.h"
#include "shell/tavoApp.h"
#include "shell/tavoPrefs.h"

int tavoStartDetached(const std::vector<std::string>& argv, const std::string& folder) {
    plat::SpawnRequest r;
    r.argv = argv;
    r.folder = folder;
    int pid = 0;
    int err = plat::spawnProcess(r, pid);
    // The child is not waited for here; its pid is handed on for later reaping, and only after a
    // successful spawn, since a failed one leaves no child to reap.
    if (err == 0) plat::reapLater(pid);
    return err;
}

std::vector<std::string> tavoTerminal::TerminalWords() {
    tavoApp* app = TheTavoApp();
    std::string program = app ? app->prefs.shellProgram : std::string();
    if (program.empty()) program = DefaultShellProgram();
    return plat::splitCommandLine(program);
}

std::string tavoTerminal::WrapperProgram() {
    char self[4096];
    // readlink adds no terminating zero, so the path is built from the returned length; a result
    // of -1 falls through to the bare name.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string path(self, size_t(n));
        // The + 1 keeps the slash: /opt/bin/tavo gives /opt/bin/tavo-run.
        std::string beside = path.substr(0, path.rfind('/') + 1) + "tavo-run";
        if (::access(beside.c_str(), X_OK) == 0) return beside;
    }
    return "tavo-run";
}

bool tavoTerminal::Start(const std::vector<std::string>& argv, const std::string& folder) {
    error.clear();
    if (argv.empty()) {
        error = "no terminal program is set (Options > Tavo, TavoShell)";
        return false;
    }
    if (int err = tavoStartDetached(argv, folder)) {
        error = "cannot start " + argv[0] + ": " + std::strerror(err);
        return false;
    }
    return true;
}

bool tavoTerminal::runInConsole(const std::vector<std::string>& argv, const std::string& folder) {
    // An empty argv must be caught here: once the wrapper's words are added the list is never
    // empty, and Start would not notice.
    if (argv.empty()) {
        error = "no program to run";
        return false;
    }
    std::vector<std::string> words = TerminalWords();
    // Start is called with the empty list only to set its error about the missing terminal;
    // appending first would make "-e" the program.
    if (words.empty()) return Start(words, folder);
    words.push_back("-e");
    words.push_back(WrapperProgram());
    words.insert(words.end(), argv.begin(), argv.end());
    return Start(words, folder);
}

bool tavoTerminal::openShell(const std::string& folder) {
    return Start(TerminalWords(), folder);
}

// What the IDE keeps when it ends without the user's answers (the session ends, a signal, the
// display lost): the preferences, and each changed window's text in a recovery copy beside
// its file, listed for the console of the next start.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/window/Loop.h"
#include "shell/PrefsStore.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoRecovery.h"

namespace {

constexpr const char* recoverSuffix = ".tavo-recover";

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string TextOf(zuTextEditor& ed) {
    std::string text;
    for (int n = 1; n <= ed.LastLine(); ++n)
        text.append(ed.LineText(n), size_t(ed.LineLength(n))).push_back('\n');
    return text;
}

// A new file of the first free name base, base-2, base-3 ...; an existing file is never
// opened, nor a link followed. -1 when none could be made.
int CreateFree(const std::string& base, int mode, std::string& name) {
    for (int k = 1; k < 100; ++k) {
        name = k == 1 ? base : base + "-" + std::to_string(k);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

int ModeOf(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : 0600;
}

// The self-pipe that carries SIGTERM and SIGHUP from the handler into the event loop, where
// saving is safe.
int signalPipe[2] = {-1, -1};

void OnEndSignal(int) {
    int saved = errno;
    char c = 1;
    if (signalPipe[1] >= 0) (void)!write(signalPipe[1], &c, 1);
    errno = saved;
}

// Set once the program ended the ordinary way; until then an exit (Xlib ends the program when
// the display goes) keeps what the user typed.
bool endedCleanly = false;

void AtExit() {
    if (endedCleanly) return;
    if (tavoApp* app = TheTavoApp(); app && !app->exiting) {
        app->exiting = true;
        app->WriteRecoveryCopies();
        app->SavePreferences(true);
    }
}

} // namespace

std::string tavoApp::RecoveryListPath() const {
    std::string prefsPath = PreferencesPath();
    size_t slash = prefsPath.rfind('/');
    if (slash == std::string::npos) return {};
    return prefsPath.substr(0, slash + 1) + "recovered-" + prefsName + ".txt";
}

std::vector<std::string> tavoApp::WriteRecoveryCopies() {
    std::vector<std::string> written;
    std::string list = RecoveryListPath();
    std::string listFolder = list.substr(0, list.rfind('/') + 1);
    int unnamed = 0;
    for (tavoCmdWindow* w : IdeWindows()) {
        if (w == consoleWindow || w->Editor().state.changeCount <= 0) continue;
        // A window without a file keeps its text beside the preferences.
        std::string base = w->FileName();
        if (base.empty() && !listFolder.empty())
            base = listFolder + "unnamed-" + std::to_string(++unnamed);
        if (base.empty()) continue;
        std::string name;
        int fd = CreateFree(base + recoverSuffix, ModeOf(w->FileName()), name);
        if (fd < 0) continue;
        bool ok = WriteAll(fd, TextOf(w->Editor())) && fsync(fd) == 0;
        ok = close(fd) == 0 && ok;
        if (ok) written.push_back(name);
    }
    if (!written.empty() && !list.empty()) {
        std::ofstream out(list, std::ios::app);
        for (const std::string& name : written)
            out << name << '\n';
    }
    return written;
}

void tavoApp::ReportRecoveredCopies() {
    std::string list = RecoveryListPath();
    std::ifstream in(list);
    if (!in) return;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (first)
            consoleWindow->AppendMessage("The last session ended with unsaved changes; their "
                                         "text was kept in:");
        first = false;
        consoleWindow->AppendMessage("   " + line);
    }
    in.close();
    unlink(list.c_str());
    if (!first) consoleWindow->AppendMessage("");
}

void tavoApp::EmergencyExit() {
    if (exiting) return;
    exiting = true;
    WriteRecoveryCopies();
    // Without a notice: nobody may be there to answer one.
    SavePreferences(true);
    zuApp::Exit();
    plat::postQuit(0);
}

void tavoInstallEndHandlers() {
    static bool atExitSet = false;
    if (!atExitSet) std::atexit(AtExit);
    atExitSet = true;
    endedCleanly = false;
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    plat::watchFd(signalPipe[0], [](int fd) {
        char buf[16];
        while (read(fd, buf, sizeof buf) > 0) {
        }
        if (tavoApp* app = TheTavoApp()) app->EmergencyExit();
    });
    struct sigaction sa {};
    sa.sa_handler = OnEndSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

void tavoEndedCleanly() {
    endedCleanly = true;
}

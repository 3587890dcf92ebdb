// Generate ctags: ctags started without the IDE waiting for it, and watched until it ends.
#pragma once
#include <string>

class MessageSink;
class RunnerHost;

// ctags runs on its own while the IDE goes on; the host's timer calls poll() until it has ended.
// A ctags that cannot start, or that ends with an error, is told on the console, which comes
// forward, with the first lines of its error output, so that a later look-up's "No tags file
// found" is not the first the user hears of it. Its error output is kept in a file of the
// IDE's private folder.
class CtagsRunner {
public:
    CtagsRunner(MessageSink& console, RunnerHost& host);
    // A ctags still running is left to finish its tags file; nobody reports on it.
    ~CtagsRunner();
    CtagsRunner(const CtagsRunner&) = delete;
    CtagsRunner& operator=(const CtagsRunner&) = delete;

    // Echoes the command line, starts ctags with the arguments in folder (the working folder
    // when empty), and writes "------", then why when it could not start. A ctags still running
    // from an earlier start is ended first, since both would write the same tags file. True
    // when ctags started.
    bool generate(const std::string& args, const std::string& folder);
    // The timer's tick: once ctags has ended, says so on the console when it failed, and stops
    // the timer.
    void poll();
    bool isBusy() const { return pid != 0; }

    static constexpr int pollMillis = 300;
    // The most lines of ctags' error output the console is given, and their longest length.
    static constexpr int shownLines = 5;
    static constexpr size_t shownLength = 300;

private:
    void openErrorFile();
    void reportFailure(int status);
    void release();

    MessageSink& console;
    RunnerHost& host;
    int pid = 0;
    int errorFd = -1;
    std::string errorPath;
};

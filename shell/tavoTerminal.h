// Programs the user runs in a terminal window of their own, and the terminal for the OS shell.
#pragma once
#include <string>
#include <vector>

#include "process/ProgramLauncher.h"

// The terminal emulator is the TavoShell preference (x-terminal-emulator or xterm by default),
// started as `<terminal> -e tavo-run PROGRAM ARGS...`: our small wrapper runs the program with its
// arguments as separate words and waits for Enter, so the window stays until the user has read
// it. No name or argument passes through a shell.
class tavoTerminal : public ProgramLauncher {
public:
    bool runInConsole(const std::vector<std::string>& argv, const std::string& folder) override;
    // The terminal alone, in folder, with the user's shell in it.
    bool openShell(const std::string& folder);
    // Why the last start failed.
    const std::string& Error() const { return error; }

    // The words that start the terminal (the preference split as a command line).
    static std::vector<std::string> TerminalWords();
    // The wrapper beside the tavo program, else the one on PATH.
    static std::string WrapperProgram();

private:
    bool Start(const std::vector<std::string>& argv, const std::string& folder);
    std::string error;
};

// Starts argv in folder for the user (the user's environment, input from /dev/null), without
// waiting. 0 when it started, else the system's error code.
int tavoStartDetached(const std::vector<std::string>& argv, const std::string& folder);

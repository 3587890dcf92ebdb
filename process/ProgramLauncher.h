// Starting a program for the user, in a terminal that stays open after it ends.
#pragma once
#include <string>
#include <vector>

// The shell implements it with the terminal emulator of its preferences and a small wrapper
// that waits for Enter; without one, the program runs detached with the IDE's own output.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Runs argv (the program found on PATH, its arguments as separate words) in folder. False
    // when it cannot be started.
    virtual bool runInConsole(const std::vector<std::string>& argv, const std::string& folder) = 0;
};

// The IDE's replay driver for `tavo --headless --replay FILE --screenshot FILE.png`.
#pragma once
#include <string>

class tavoApp;

// Reads the replay (may be empty) and applies it from the headless backend's idle moments,
// then writes the screenshot (when asked for) and ends the program as a closed frame would,
// without saving. False, with a message on the error output, when the replay cannot be read
// or the backend is not headless. A directive that fails later ends the program with code 3.
bool tavoStartReplay(tavoApp& app, const std::string& replay, const std::string& screenshot);

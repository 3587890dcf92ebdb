// The IDE's replay driver for `tavo --headless --replay FILE --screenshot FILE.png`.
#pragma once
#include <string>

class tavoApp;

// Reads the replay (may be empty) and applies it from the headless backend's idle moments,
// then writes the screenshot (when asked for) and ends the program as a closed frame would,
// without saving. 0 when it is in place; with a message on the error output, 2 when the
// backend is not headless and 3 when the replay cannot be read. A directive that fails later
// ends the program with code 3.
int tavoStartReplay(tavoApp& app, const std::string& replay, const std::string& screenshot);

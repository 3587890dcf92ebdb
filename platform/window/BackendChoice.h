// The one place where a program picks its backend at start-up.
#pragma once
#include <string>

namespace plat {

// Installs the headless backend when `headless` is asked for or no X display is named, and the
// X11 backend otherwise. False, with `error` saying why, when the named display cannot be used.
bool chooseBackend(bool headless, std::string& error);

} // namespace plat

// Picks the headless or the X11 backend.
#include "platform/window/BackendChoice.h"

#include <cstdlib>
#include <memory>

#include "platform/backend/x11/X11Backend.h"
#include "platform/window/Backend.h"

namespace plat {

bool chooseBackend(bool headless, std::string& error) {
    const char* display = std::getenv("DISPLAY");
    if (headless || !display || !*display) return true; // the headless backend is the default
    std::unique_ptr<Backend> x = makeX11Backend(display);
    if (!x) {
        error = std::string("cannot open the X display ") + display + " (try --headless)";
        return false;
    }
    return installBackend(std::move(x)) == 1;
}

} // namespace plat

// The backend that shows the window system on an X display.
#pragma once

#include "platform/window/Backend.h"

#include <memory>

namespace plat {

// Connects to the X display (null or empty: $DISPLAY). Null when the display cannot be reached
// or shows no 24-bit TrueColor visual; the caller then says so or runs headless.
std::unique_ptr<Backend> makeX11Backend(const char* displayName = nullptr);

} // namespace plat

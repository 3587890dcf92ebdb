// Ending an application run in a test or a benchmark on the headless backend.
#pragma once

#include <memory>

#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/window/zuWindowState.h"

// Ends the application's loop and drops it, with the windows and the window state it left.
template <class App> void StopApp(std::unique_ptr<App>& app) {
    if (!app) return;
    plat::postQuit(0);
    app->MessageLoop();
    app.reset();
    zuWindowState::Get() = zuWindowState{};
    for (plat::Window w : plat::topLevelWindows())
        plat::destroyWindow(w);
}

// The demo's drawing windows (MDI children): text and shapes, typed text, click marks, copy
// and paste.
#pragma once

#include "platform/window/Window.h"

namespace demo {

// Registers the class of the drawing windows; 0 when it cannot.
int registerPaneClass();
// Creates drawing window number n (it picks its colours by n) as an MDI child of the client.
plat::Window createPane(plat::Window client, int n);

} // namespace demo

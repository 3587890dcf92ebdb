// Drawing into a window outside a paint: a drawing context on the window's part of its
// surface, with the caret taken off meanwhile and the drawn part shown afterwards.
#pragma once

#include "platform/draw/Dc.h"
#include "platform/window/Message.h"

#include <memory>

namespace plat {

namespace core {
struct Node;
}

class WindowDrawing {
public:
    explicit WindowDrawing(Window w);
    ~WindowDrawing();
    WindowDrawing(const WindowDrawing&) = delete;
    WindowDrawing& operator=(const WindowDrawing&) = delete;

    // The context (origin at the client's top-left, clipped to the visible client area, less
    // the children when the window clips them); null when the window is not shown.
    Dc* dc() { return dc_.get(); }
    // Says which part (client coordinates) was drawn, so that only it is shown; without a
    // call the whole client area is shown.
    void drawn(Rect clientRect);

private:
    void excludeWindowsAbove(const core::Node& n);

    Window window_;
    std::unique_ptr<Dc> dc_;
    Rect drawn_;
    bool anyDrawn_ = false;
};

} // namespace plat

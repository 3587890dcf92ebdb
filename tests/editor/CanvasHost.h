// A source editor's view in a window of the headless display, for the tests that read the
// pixels it draws.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/draw/zuTextGridCanvas.h"
#include "zu/textedit/zuTextEditor.h"

namespace canvastest {

// The view that gets the input of the host windows.
inline zuTextGridCanvas*& HostedView() {
    static zuTextGridCanvas* view = nullptr;
    return view;
}

inline long HostProc(const plat::Message& m) {
    zuTextGridCanvas* view = HostedView();
    if (view && (view->HandleHostMessage(m) || view->HandleKeyMessage(m))) return 0;
    return plat::defaultProc(m);
}

// A window of width x height pixels that holds the view.
inline plat::Window OpenHost(zuTextGridCanvas& view, int width, int height) {
    static bool registered = false;
    if (!registered) registered = plat::registerClass({"EditorCanvasHost", HostProc}) == 1;
    plat::Window host =
        plat::createWindow({.className = "EditorCanvasHost", .rect = {0, 0, width, height}});
    view.InitializeOn(host, 1);
    return host;
}

// The pixels of one text cell of the view, row by row.
inline std::vector<plat::Color> CellPixels(zuTextGridCanvas& view, int row, int col) {
    std::vector<plat::Color> pixels;
    plat::Surface* s = plat::surfaceOf(view.CanvasWindow());
    plat::Point o = plat::surfaceOrigin(view.CanvasWindow());
    int x0 = o.x + zuTextCanvasPane::margin + col * view.ColumnWidth();
    int y0 = o.y + zuTextCanvasPane::margin + row * view.RowHeight();
    for (int y = y0; y < y0 + view.RowHeight(); ++y)
        for (int x = x0; x < x0 + view.ColumnWidth(); ++x)
            pixels.push_back(s->colorAt(x, y));
    return pixels;
}

// The headless display with one host window, whose view has the focus and gets the input.
class CanvasHostTest : public testing::Test {
protected:
    // Called from SetUp: installs the display and opens the host of width x height pixels.
    void Host(zuTextGridCanvas& view, int width, int height) {
        ASSERT_EQ(plat::installBackend(std::make_unique<plat::HeadlessBackend>()), 1);
        zuTextEditor::SetSettings(zuTextEdSettings{});
        HostedView() = &view;
        host = OpenHost(view, width, height);
        plat::setFocus(host);
        plat::processPendingEvents();
    }
    void TearDown() override {
        HostedView() = nullptr;
        plat::destroyWindow(host);
        plat::processPendingEvents();
    }

    plat::Window host{};
};

} // namespace canvastest

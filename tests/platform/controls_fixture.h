// A fixture for control tests: the control classes registered, a recording parent window, and
// helpers to make controls with a template style, read their pixels and click them.
#pragma once

#include "platform/controls/Controls.h"
#include "tests/platform/WindowFixture.h"

#include <string>

namespace ctltest {

using namespace plat;

class ControlTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_EQ(registerControlClasses(), 1);
        parent = top(Rect::fromSize(100, 100, 320, 240));
        ASSERT_TRUE(parent);
        setActiveWindow(parent);
        processPendingEvents();
    }

    Window make(const char* cls, const std::string& title, std::uint32_t style, Rect r,
                int id = 0) {
        ControlCreateInfo info{style, 0, {}};
        CreateParams p;
        p.className = cls;
        p.title = title;
        p.style = Style::Visible;
        p.rect = r;
        p.parent = parent;
        p.id = id;
        p.userData = &info;
        Window w = createWindow(p);
        if (w) setUserData(w, nullptr);
        processPendingEvents();
        return w;
    }

    // The colour at a point of the control's client area, as painted now.
    Color pixel(Window w, int x, int y) {
        updateWindow(w);
        Surface* s = surfaceOf(w);
        Point o = surfaceOrigin(w);
        return s->data()[(o.y + y) * s->width() + o.x + x] & 0xFFFFFF;
    }
    // How many pixels of the rectangle (client coordinates) have the colour.
    int count(Window w, Rect r, Color c) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += pixel(w, x, y) == c ? 1 : 0;
        return n;
    }

    // Text is smoothed, so its pixels are counted by how dark they are: black ink has cores
    // darker than 64 in every channel, grey ink none of those but many near 128.
    static bool dark(Color c) { return redOf(c) < 64 && greenOf(c) < 64 && blueOf(c) < 64; }
    static bool grey(Color c) {
        auto mid = [](int v) { return v >= 100 && v <= 150; };
        return mid(redOf(c)) && mid(greenOf(c)) && mid(blueOf(c));
    }
    template <class Pred> int countWhere(Window w, Rect r, Pred pred) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += pred(pixel(w, x, y)) ? 1 : 0;
        return n;
    }

    Point screen(Window w, Point p) { return clientToScreen(w, p); }
    void press(Window w, Point p) {
        hb->injectButton(screen(w, p), 1, true);
        processPendingEvents();
    }
    void release(Window w, Point p) {
        hb->injectButton(screen(w, p), 1, false);
        processPendingEvents();
    }
    void moveTo(Window w, Point p) {
        hb->injectMove(screen(w, p));
        processPendingEvents();
    }
    void click(Window w, Point p) {
        press(w, p);
        release(w, p);
    }
    void key(unsigned code, unsigned mods = 0) {
        hb->injectKey(code, mods);
        processPendingEvents();
    }
    void wait(int ms) {
        hb->advanceClock(ms);
        processPendingEvents();
    }

    // The Command notifications the parent got, as (id, code) pairs.
    std::vector<std::pair<long, long>> commands() {
        std::vector<std::pair<long, long>> out;
        for (auto& m : wintest::log().of(Msg::Command, parent))
            out.push_back({m.a, m.b});
        return out;
    }

    static Color sys(SysColor c) { return sysColor(c); }

    Window parent{};
};

} // namespace ctltest

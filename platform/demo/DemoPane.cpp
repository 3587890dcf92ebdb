// The demo's drawing windows (MDI children): text and shapes, typed text, click marks, copy
// and paste.
#include "platform/demo/DemoPane.h"

#include "platform/demo/DemoLog.h"
#include "platform/draw/Dc.h"
#include "platform/mdi/Mdi.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Loop.h"

#include <array>
#include <string>
#include <vector>

namespace demo {

namespace {

using namespace plat;

// Draws an MDI child window and logs its input; all of its state is a Pane kept in the window's
// user data. createPane allocates the Pane, paneProc changes it as clicks and characters arrive
// and invalidates the window, and paint rebuilds the picture from it. The input also goes through
// logLine, where a test can read what arrived. registerPaneClass has to succeed before createPane
// can make a window.
constexpr const char* paneClass = "DemoPane";
constexpr Color tints[] = {0xFFF4E0, 0xE6F2FF, 0xEAF8E6};
constexpr Color inks[] = {0xA03000, 0x003CA0, 0x207020};

struct Pane {
    int n = 0;
    std::string text; // what was typed and pasted
    std::vector<Point> clicks;
};

Pane* paneOf(Window w) {
    return static_cast<Pane*>(userDataOf(w));
}

bool isActive(Window w) {
    return mdiActiveChild(mdiClientOf(w)) == w;
}

// Gives the point in screen coordinates: with the client origin at (100, 200), a press at (12, 40)
// with m.a = 1 is logged as down 1 112 240.
std::string mouseLine(const char* what, const Message& m) {
    Point s = clientToScreen(m.window, m.pt);
    return std::string(what) + " " + std::to_string(m.a) + " " + std::to_string(s.x) + " " +
           std::to_string(s.y);
}

void drawShapes(Dc& dc, const Pane& p) {
    Color ink = inks[p.n % 3];
    dc.setPen(Pen{ink, 2});
    // Takes the next tint along, so the rectangle stands out from the background, which paint
    // fills with tints[n % 3]: n = 2 gives index 0 on a background of index 2.
    dc.setBrush(Brush{tints[(p.n + 1) % 3]});
    dc.rectangle(Rect::fromSize(12, 40, 90, 60));
    dc.setBrush(Brush{ink, BrushStyle::DiagonalCross});
    dc.ellipse(Rect::fromSize(116, 40, 90, 60));
    dc.setPen(Pen{0x000000, 1});
    dc.setBrush(Brush{0xFFD040});
    dc.roundRect(Rect::fromSize(220, 40, 90, 60), 16, 16);
    // The corners are joined in pentagram order, so the edges cross; the alternate rule then
    // leaves the pentagon in the middle unfilled.
    std::array<Point, 5> star = {Point{40, 180}, {70, 110}, {100, 180}, {25, 135}, {115, 135}};
    dc.setBrush(Brush{ink});
    dc.polygon(star, FillMode::Alternate);
    dc.setPen(Pen{ink, 1, PenStyle::Dash});
    for (int i = 0; i < 6; ++i)
        dc.line(140, 112 + i * 12, 300, 112 + i * 12);
}

void paint(const Message& m) {
    Pane* p = paneOf(m.window);
    if (!p || !m.dc) return;
    Dc& dc = *m.dc;
    Rect all = clientRect(m.window);
    dc.fillRect(all, tints[p->n % 3]);
    dc.setPen(Pen{0x404040, 1});
    dc.setBrush(Brush{0, BrushStyle::Null});
    dc.rectangle(all);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setFont(FontSpec{"Arial", 12, false, 700});
    dc.setTextColor(inks[p->n % 3]);
    dc.textOut(12, 10,
               "Child " + std::to_string(p->n + 1) + (isActive(m.window) ? " (active)" : ""));
    drawShapes(dc, *p);
    dc.setFont(FontSpec{"Courier New", 10});
    dc.setTextColor(0x000000);
    dc.textOut(12, 196, "Typed: " + p->text);
    dc.setPen(Pen{0xD00000, 1});
    for (Point c : p->clicks) {
        dc.line(c.x - 5, c.y, c.x + 6, c.y);
        dc.line(c.x, c.y - 5, c.x, c.y + 6);
    }
}

void copyOrPaste(Pane& p, unsigned code) {
    if (code == 3) {
        clipboardSetText(p.text);
        logLine("copy " + escaped(p.text));
    } else {
        std::string text;
        // A failed read counts as an empty paste: nothing is appended, and the log still gets its
        // line.
        if (!clipboardGetText(text)) text.clear();
        p.text += text;
        logLine("paste " + escaped(text));
    }
}

void typed(Window w, Pane& p, const Message& m) {
    unsigned code = unsigned(m.a);
    // Logged before the code is sorted, so codes that change nothing, such as 13, show up in the
    // log too.
    logLine("char " + std::to_string(code) + " " + std::to_string(m.mods));
    // These are the ASCII control codes of Ctrl+C and Ctrl+V.
    if (code == 3 || code == 22) {
        copyOrPaste(p, code);
    } else if (code == 8) {
        if (!p.text.empty()) p.text.pop_back();
    } else if (code >= 32) {
        p.text += char(code);
    }
    invalidate(w);
}

// Cases that break go on to mdiChildDefProc; those that return 0 end here.
long paneProc(const Message& m) {
    Pane* p = paneOf(m.window);
    switch (m.id) {
    case Msg::Paint:
        paint(m);
        break;
    case Msg::ButtonDown:
        logLine(mouseLine("down", m));
        if (p) p->clicks.push_back(m.pt);
        invalidate(m.window);
        break; // the MDI handling activates the child
    case Msg::ButtonUp:
        logLine(mouseLine("up", m));
        return 0;
    case Msg::Wheel:
        logLine("wheel " + std::to_string(m.a));
        return 0;
    case Msg::KeyDown:
        logLine("key " + std::to_string(m.a) + " " + std::to_string(m.mods));
        return 0;
    case Msg::Char:
        if (p) typed(m.window, *p, m);
        return 0;
    case MdiMsg::Activate:
        // The heading says (active) for the active child, so a change of activation needs a
        // repaint.
        invalidate(m.window);
        break;
    case Msg::Destroy:
        delete p;
        // Clearing the pointer makes a later message find no Pane instead of a freed one.
        setUserData(m.window, nullptr);
        break;
    default:
        break;
    }
    return mdiChildDefProc(m);
}

} // namespace

int registerPaneClass() {
    WindowClass cls;
    cls.name = paneClass;
    cls.proc = paneProc;
    cls.cursor = Cursor::Cross;
    cls.background = -1;
    return registerClass(cls);
}

Window createPane(Window client, int n) {
    MdiChildParams cp;
    cp.className = paneClass;
    cp.title = "Child " + std::to_string(n + 1);
    cp.rect = Rect::fromSize(0, 0, 340, 260);
    cp.defaultPosition = true;
    // The window owns the Pane from here on; paneProc deletes it on Destroy.
    cp.userData = new Pane{n, {}, {}};
    Window w = mdiCreateChild(client, cp);
    if (!w) delete static_cast<Pane*>(cp.userData);
    return w;
}

} // namespace demo

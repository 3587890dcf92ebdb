// The platform demo: an MDI frame with a menu bar and three children that draw text and shapes
// and react to keys and the mouse, arranged in a cascade or tiled from the Window menu.
#include "platform/demo/DemoLog.h"
#include "platform/demo/DemoPane.h"
#include "platform/demo/Gallery.h"
#include "platform/draw/Surface.h"
#include "platform/mdi/Mdi.h"
#include "platform/menu/MenuBar.h"
#include "platform/window/BackendChoice.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plat;
using demo::escaped;
using demo::logLine;

// Runs a small MDI application from the command line, either as an interactive session or to write
// one picture and exit. Startup parses the options, opens the log, chooses a backend, builds the
// frame with its menus and panes, and lays the panes out. After that, menu commands and file drops
// reach the frame procedure through the message loop. One global frame record links these steps,
// and the log records what happened in order.
enum Command { cmdExit = 102, cmdCascade = 32160, cmdTile = 32161, cmdArrange = 32162 };

struct Options {
    bool headless = false;
    bool tile = false;
    bool maximize = false;
    bool dialogs = false; // the dialog gallery instead of the MDI frame
    std::string screenshot;
    std::string log;
};

// The menu bar lives here because the window is given its address; it has to outlast the window.
// The client stays null until createFrame has made it.
struct Frame {
    Window window;
    Window client;
    Menu bar;
};

Frame frame;

void arrange(int id) {
    if (id == cmdTile) mdiTile(frame.client);
    if (id == cmdCascade) mdiCascade(frame.client);
    if (id == cmdArrange) mdiArrangeIcons(frame.client);
    // Any id other than tile or cascade is logged as icons, so callers pass only the three layout
    // commands.
    logLine(id == cmdTile ? "layout tile" : id == cmdCascade ? "layout cascade" : "layout icons");
}

void command(const Message& m) {
    int id = int(m.a);
    logLine("command " + std::to_string(id));
    if (id == cmdCascade || id == cmdTile || id == cmdArrange) {
        arrange(id);
    } else if (id == cmdExit) {
        closeWindow(frame.window);
    } else {
        // Ids not known here go to the MDI code, which needs the whole message and not just the
        // id.
        mdiFrameDefProc(frame.client, m); // the window list
    }
}

void dropped(const Message& m) {
    if (!m.files) return;
    for (const std::string& f : *m.files)
        logLine("drop " + escaped(f));
}

long frameProc(const Message& m) {
    switch (m.id) {
    case Msg::Command:
        command(m);
        return 0;
    case Msg::DropFiles:
        dropped(m);
        return 0;
    case Msg::Destroy:
        // Ends the message loop, then breaks instead of returning so that the default handling of
        // the message still runs.
        postQuit(0);
        break;
    default:
        break;
    }
    // Creating the frame can send messages before the MDI client exists; those go to the plain
    // default procedure.
    return frame.client ? mdiFrameDefProc(frame.client, m) : defaultProc(m);
}

void buildMenus() {
    auto file = std::make_unique<Menu>();
    file->appendItem("&Print...\tCtrl+P", 103, MenuFlag::Grayed);
    file->appendSeparator();
    file->appendItem("E&xit", cmdExit);
    auto win = std::make_unique<Menu>();
    win->appendItem("&Cascade", cmdCascade);
    win->appendItem("&Tile", cmdTile);
    win->appendItem("&Arrange icons", cmdArrange);
    // The bar takes ownership of both menus, so file and win are empty afterwards and items must
    // be added before this.
    frame.bar.appendSubMenu("&File", std::move(file));
    frame.bar.appendSubMenu("&Window", std::move(win));
}

int createFrame() {
    WindowClass cls;
    cls.name = "DemoFrame";
    cls.proc = frameProc;
    cls.background = 0x808080;
    // Both classes have to be registered before any window or pane of them is created.
    if (!registerClass(cls) || !demo::registerPaneClass()) return 0;
    CreateParams cp;
    cp.className = cls.name;
    cp.title = "Platform demo";
    cp.rect = Rect::fromSize(20, 20, 960, 720);
    frame.window = createWindow(cp);
    if (!frame.window) return 0;
    buildMenus();
    setMenuBar(frame.window, &frame.bar);
    // The client area is read after the bar is attached, so the MDI client gets the rectangle the
    // frame has with its menu.
    frame.client = mdiCreateClient(frame.window, clientRect(frame.window));
    if (!frame.client) return 0;
    mdiSetFrameMenu(frame.client, &frame.bar, 1);
    acceptFileDrops(frame.window, true);
    for (int i = 0; i < 3; ++i)
        if (!demo::createPane(frame.client, i)) return 0;
    return 1;
}

bool parse(int argc, char** argv, Options& o) {
    // An option with a value consumes two arguments: for "--log out.txt" at 1, the inner step
    // moves i to 2 and the loop goes on at 3. As the last argument it has no value and falls
    // through to the failure branch. A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--tile") {
            o.tile = true;
        } else if (a == "--maximize") {
            o.maximize = true;
        } else if (a == "--dialogs") {
            o.dialogs = true;
        } else if ((a == "--screenshot" || a == "--log") && i + 1 < argc) {
            (a == "--log" ? o.log : o.screenshot) = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// The X display unless --headless is given or there is none to connect to.
void logReady() {
    // Logs the active pane's client origin in screen coordinates, then its width and height, so a
    // reader of the log can aim input at it.
    Window active = mdiActiveChild(frame.client);
    Rect r = clientRect(active);
    Point at = clientToScreen(active, {0, 0});
    logLine("ready " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
            std::to_string(r.width()) + " " + std::to_string(r.height()));
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: platform_demo [--headless] [--tile | --maximize] [--screenshot FILE.png] "
            "[--log FILE]\n"
            "       platform_demo --dialogs [--headless] [--screenshot FOLDER]\n");
        return 2;
    }
    // Opened before the frame is built, because the first layout already writes to the log.
    if (!demo::openLog(o.log)) {
        std::fprintf(stderr, "platform_demo: cannot write %s\n", o.log.c_str());
        return 1;
    }
    std::string error;
    if (!chooseBackend(o.headless, error)) {
        std::fprintf(stderr, "platform_demo: %s\n", error.c_str());
        return 1;
    }
    // The gallery pictures each dialog into the folder that --screenshot names.
    if (o.dialogs) return demo::runGallery(o.screenshot);
    if (!createFrame()) return 1;
    // Tile wins when it is given, and cascade is the default. Maximizing comes afterwards, on top
    // of the chosen layout.
    arrange(o.tile ? cmdTile : cmdCascade);
    if (o.maximize) mdiMaximize(mdiActiveChild(frame.client));
    // Handles waiting events and paints the frame now, since the screenshot path below never
    // enters the message loop.
    processPendingEvents();
    updateWindow(frame.window);
    if (!o.screenshot.empty()) {
        Surface* s = surfaceOf(frame.window);
        // A missing surface counts as a failed write, which gives exit code 1.
        int ok = s && s->writePng(o.screenshot);
        if (!ok) std::fprintf(stderr, "platform_demo: cannot write %s\n", o.screenshot.c_str());
        destroyWindow(frame.window);
        return ok ? 0 : 1;
    }
    logReady();
    int code = runMessageLoop();
    // The window goes before the menu it shows.
    if (isWindow(frame.window)) destroyWindow(frame.window);
    // A negative loop result is reported as success; other values become the exit code unchanged.
    return code < 0 ? 0 : code;
}

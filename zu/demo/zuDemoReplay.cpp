// The demo's replay driver: a replay file applied to the active window as real input would be.
#include "zu/demo/zuDemo.h"

#include <cstdio>
#include <fstream>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Backend.h"
#include "platform/window/Keys.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/app/zuReplay.h"
#include "zu/draw/zuTextGridCanvas.h"

namespace {

// Injects keys and pointer presses through the headless backend, and reads and writes the
// active editor directly for the directives that only a test asks for.
class DemoTarget : public zuReplayTarget {
public:
    DemoTarget(zuDemoApp& a, plat::HeadlessBackend& b) : app(a), hb(b) {}

    void Key(const zuKeyStroke& k) override { hb.injectKey(k.key, unsigned(k.shift)); }
    void Wait(long long ms) override { hb.advanceClock(ms); }
    void Click(int x, int y, int button) override { Press(x, y, button); }
    void RightClick(int x, int y) override { Press(x, y, 3); }
    void Cell(int row, int col, int button) override {
        zuTextGridCanvas* v = View();
        if (!v) return;
        Press((col - 1) * v->ColumnWidth() + v->ColumnWidth() / 2,
              (row - 1) * v->RowHeight() + v->RowHeight() / 2, button);
    }
    void Cursor(int line, int col) override;
    // The command goes to the frame as a menu choice does; the frame passes on what is not its.
    void Menu(int id) override { plat::sendMessage(app.Frame(), plat::Msg::Command, id, 0); }
    void Dump(const std::string& file) override;
    void Screenshot(const std::string& file) override {
        if (!hb.writePng(app.Frame(), file))
            std::fprintf(stderr, "zu_demo: cannot write %s\n", file.c_str());
    }
    void Emulation(int) override {}
    void AfterItem() override { app.ProcessPendingEvents(); }

private:
    zuTextGridCanvas* View() {
        zuDemoWindow* w = app.ActiveWindow();
        return w ? w->View() : nullptr;
    }
    void Press(int x, int y, int button) {
        zuTextGridCanvas* v = View();
        if (!v || !v->CanvasWindow()) return;
        plat::Point p = plat::clientToScreen(v->CanvasWindow(), {x, y});
        hb.injectButton(p, button, true);
        hb.injectButton(p, button, false);
    }

    zuDemoApp& app;
    plat::HeadlessBackend& hb;
};

void DemoTarget::Cursor(int line, int col) {
    zuDemoWindow* w = app.ActiveWindow();
    if (!w) return;
    zuTextEditor& ed = w->Editor();
    if (line < 1) line = 1;
    if (line > ed.LastLine()) line = ed.LastLine();
    ed.GoToLine(line);
    // Columns are display columns: step right until the cursor reaches the one asked for.
    while (ed.CursorColumn() < col && ed.CursorOffset() < ed.LineLength(ed.CurLine()))
        ed.MoveChars(1, 1);
}

void DemoTarget::Dump(const std::string& file) {
    zuDemoWindow* w = app.ActiveWindow();
    std::ofstream out(file, std::ios::binary);
    if (!w || !out) {
        std::fprintf(stderr, "zu_demo: cannot dump to %s\n", file.c_str());
        return;
    }
    zuTextEditor& ed = w->Editor();
    for (int n = 1; n <= ed.LastLine(); ++n)
        out << std::string(ed.LineText(n), size_t(ed.LineLength(n))) << '\n';
    out << "@cursor " << ed.CurLine() << ' ' << ed.CursorColumn() << '\n';
}

// The replay's progress. Items are applied one at a time whenever the loop would wait, so that
// an item that opens a modal dialog leaves the following items to the dialog's own loop.
struct ReplayRun {
    std::vector<zuReplayAction> actions;
    size_t next = 0;
    std::string screenshot;
    int closeAttempts = 0;
};

// How often the end of the replay presses Esc and closes the frame again while a dialog left
// open keeps the program alive, before the loop is let go.
constexpr int maxCloseAttempts = 8;

bool step(ReplayRun& run, DemoTarget& target, zuDemoApp& app, plat::HeadlessBackend& hb) {
    if (run.next < run.actions.size()) {
        std::vector<zuReplayAction> one{run.actions[run.next++]};
        zuPlayReplay(one, target);
        return true;
    }
    if (run.closeAttempts == 0 && !run.screenshot.empty()) target.Screenshot(run.screenshot);
    if (run.closeAttempts++ >= maxCloseAttempts) return false;
    // The program ends as if the frame were closed; nothing unsaved is written. A dialog the
    // replay left open is dismissed first, as its Esc key would.
    if (run.closeAttempts > 1) hb.injectKey(plat::Key::Esc);
    hb.injectClose(app.Frame());
    return true;
}

} // namespace

bool zuDemoStartReplay(zuDemoApp& app, const std::string& replay, const std::string& screenshot) {
    auto* hb = dynamic_cast<plat::HeadlessBackend*>(&plat::currentBackend());
    if (!hb) {
        std::fprintf(stderr, "zu_demo: --replay and --screenshot need --headless\n");
        return false;
    }
    auto run = std::make_shared<ReplayRun>();
    run->screenshot = screenshot;
    std::string error;
    if (!replay.empty() && !zuReadReplayFile(replay, run->actions, error)) {
        std::fprintf(stderr, "zu_demo: %s\n", error.c_str());
        return false;
    }
    auto target = std::make_shared<DemoTarget>(app, *hb);
    hb->setIdleHandler([run, target, &app, hb] { return step(*run, *target, app, *hb); });
    return true;
}

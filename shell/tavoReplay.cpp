// The IDE's replay driver: the library's replay lines, and the directives only the IDE can
// apply (@until a console or debugger line, @untilline the active window's cursor on a line,
// @window, @cursorcell), applied to the active window as real input would be.
#include "shell/tavoReplay.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Backend.h"
#include "platform/window/Keys.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "process/zudbCmdWindow.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "zu/app/zuReplay.h"
#include "zu/draw/zuTextGridCanvas.h"

namespace {

// One line of the replay: a library action, or one of the IDE's own directives.
struct ReplayItem {
    enum Kind { Library, Until, UntilLine, WindowTitle, CursorCell } kind = Library;
    zuReplayAction action;
    std::string text;
    int seconds = 60;
    int button = 1;
    int line = 0;
};

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

bool AllDigits(const std::string& s) {
    return !s.empty() && s.size() < 7 && s.find_first_not_of("0123456789") == std::string::npos;
}

// @until TEXT [SECONDS]: a last word that is a number is the time allowed.
bool ParseUntil(const std::string& rest, ReplayItem& item) {
    std::string text = Trimmed(rest);
    size_t blank = text.find_last_of(" \t");
    if (blank != std::string::npos && AllDigits(text.substr(blank + 1))) {
        item.seconds = std::stoi(text.substr(blank + 1));
        text = Trimmed(text.substr(0, blank));
    }
    item.text = text;
    return !text.empty();
}

// The IDE's own directives; false when the line is none of them.
bool ParseOwnDirective(const std::string& line, ReplayItem& item, std::string& error) {
    auto is = [&](const char* name) {
        size_t n = std::char_traits<char>::length(name);
        return line.compare(0, n, name) == 0 && (line.size() == n || line[n] == ' ');
    };
    std::string where = "line " + std::to_string(item.line) + ": ";
    if (is("@until")) {
        item.kind = ReplayItem::Until;
        if (!ParseUntil(line.substr(6), item)) error = where + "@until needs a text";
        return true;
    }
    // @untilline N [SECONDS]: waits for a state, where a console line can come before the IDE
    // has acted on it (the debugger's stop is printed before the mark moves to its line).
    if (is("@untilline")) {
        item.kind = ReplayItem::UntilLine;
        if (!ParseUntil(line.substr(10), item) || !AllDigits(item.text))
            error = where + "@untilline needs a line number";
        return true;
    }
    if (is("@window")) {
        item.kind = ReplayItem::WindowTitle;
        item.text = Trimmed(line.substr(7));
        if (item.text.empty()) error = where + "@window needs a title";
        return true;
    }
    if (is("@cursorcell")) {
        item.kind = ReplayItem::CursorCell;
        std::string b = Trimmed(line.substr(11));
        if (b.empty()) return true;
        if (b != "1" && b != "2" && b != "3")
            error = where + "@cursorcell takes a button 1, 2 or 3";
        else
            item.button = b[0] - '0';
        return true;
    }
    return false;
}

bool ReadReplay(const std::string& path, std::vector<ReplayItem>& items, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay file " + path;
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ReplayItem item;
        item.line = n;
        if (ParseOwnDirective(line, item, error)) {
            if (!error.empty()) return false;
            items.push_back(item);
            continue;
        }
        std::vector<zuReplayAction> actions;
        std::string lineError;
        if (!zuReadReplay(line, actions, lineError)) {
            error = "line " + std::to_string(n) + ": " + lineError;
            return false;
        }
        for (zuReplayAction& a : actions) {
            item.action = a;
            item.action.line = n;
            items.push_back(item);
        }
    }
    return true;
}

// Applies each item to the IDE's active window through the headless backend.
class Target : public zuReplayTarget {
public:
    Target(tavoApp& a, plat::HeadlessBackend& b) : app(a), hb(b) {}

    void Key(const zuKeyStroke& k) override { hb.injectKey(k.key, unsigned(k.shift)); }
    void Wait(long long ms) override { hb.advanceClock(ms); }
    void Click(int x, int y, int button) override { Press(x, y, button); }
    void RightClick(int x, int y) override { Press(x, y, 3); }
    void Cell(int row, int col, int button) override;
    void Cursor(int line, int col) override;
    void Menu(int id) override { plat::sendMessage(app.Frame(), plat::Msg::Command, id, 0); }
    void Dump(const std::string& file) override;
    void Screenshot(const std::string& file) override {
        if (!hb.writePng(app.Frame(), file)) Fail("cannot write " + file);
    }
    void Emulation(int set) override {
        if (tavoCmdWindow* w = app.ActiveIdeWindow()) w->SetEmulation(set);
    }
    void AfterItem() override { app.ProcessPendingEvents(); }

    bool Until(const std::function<bool()>& done, int seconds);
    bool CursorOnLine(int line);
    bool ActivateWindow(const std::string& title);
    bool PressCursorCell(int button);

    // The first failure of the item being applied; empty when it went well.
    std::string failure;

private:
    void Fail(const std::string& why) {
        if (failure.empty()) failure = why;
    }
    zuTextGridCanvas* View() {
        tavoCmdWindow* w = app.ActiveIdeWindow();
        return w ? w->View() : nullptr;
    }
    void Press(int x, int y, int button) {
        zuTextGridCanvas* v = View();
        if (!v || !v->CanvasWindow()) return Fail("no window to click in");
        plat::Point p = plat::clientToScreen(v->CanvasWindow(), {x, y});
        hb.injectButton(p, button, true);
        app.ProcessPendingEvents();
        hb.injectButton(p, button, false);
    }

    tavoApp& app;
    plat::HeadlessBackend& hb;
};

void Target::Cell(int row, int col, int button) {
    zuTextGridCanvas* v = View();
    if (!v) return Fail("no window for @cell");
    Press((col - 1) * v->ColumnWidth() + v->ColumnWidth() / 2 + zuTextCanvasPane::margin,
          (row - 1) * v->RowHeight() + v->RowHeight() / 2 + zuTextCanvasPane::margin, button);
}

void Target::Cursor(int line, int col) {
    tavoCmdWindow* w = app.ActiveIdeWindow();
    if (!w) return Fail("no window for @cursor");
    zuTextEditor& ed = w->Editor();
    line = std::clamp(line, 1, std::max(1, ed.LastLine()));
    ed.GoToLine(line);
    // Columns are display columns: step right until the cursor reaches the one asked for.
    while (ed.CursorColumn() < col && ed.CursorOffset() < ed.LineLength(ed.CurLine()))
        ed.MoveChars(1, 1);
}

void Target::Dump(const std::string& file) {
    tavoCmdWindow* w = app.ActiveIdeWindow();
    std::ofstream out(file, std::ios::binary);
    if (!w || !out) return Fail("cannot dump to " + file);
    zuTextEditor& ed = w->Editor();
    for (int n = 1; n <= ed.LastLine(); ++n)
        out << std::string(ed.LineText(n), size_t(ed.LineLength(n))) << '\n';
    out << "@cursor " << ed.CurLine() << ' ' << ed.CursorColumn() << '\n';
}

bool EditorHolds(zuTextEditor& ed, const std::string& text) {
    for (int n = ed.LastLine(); n >= 1; --n)
        if (std::string_view(ed.LineText(n), size_t(ed.LineLength(n))).find(text) !=
            std::string_view::npos)
            return true;
    return false;
}

// A line of the console or of the debugger's transcript.
bool ConsoleHolds(tavoApp& app, const std::string& text) {
    if (app.consoleWindow && EditorHolds(app.consoleWindow->Editor(), text)) return true;
    return app.debugWindow && EditorHolds(app.debugWindow->Transcript(), text);
}

// Real time passes for the children the IDE runs; the virtual clock follows it so that the
// IDE's poll timers fire as they would.
bool Target::Until(const std::function<bool()>& done, int seconds) {
    using Clock = std::chrono::steady_clock;
    auto end = Clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        hb.advanceClock(10);
        app.ProcessPendingEvents();
    }
    return true;
}

bool Target::CursorOnLine(int line) {
    tavoCmdWindow* w = app.ActiveIdeWindow();
    return w && w->Editor().CurLine() == line;
}

bool Target::ActivateWindow(const std::string& title) {
    for (tavoCmdWindow* w : app.IdeWindows()) {
        char buf[4096] = "";
        if (w->GetTitle(buf, int(sizeof buf)) && std::string_view(buf).ends_with(title)) {
            w->Raise();
            return true;
        }
    }
    return false;
}

bool Target::PressCursorCell(int button) {
    tavoCmdWindow* w = app.ActiveIdeWindow();
    if (!w) return false;
    zuTextEditor& ed = w->Editor();
    Cell(ed.CursorScreenRow(), ed.CursorColumn() - ed.HorizontalOffset() + 1, button);
    return failure.empty();
}

struct ReplayRun {
    std::vector<ReplayItem> items;
    size_t next = 0;
    std::string screenshot;
    int closeAttempts = 0;
};

// How often the end of the replay presses Esc and exits again while a dialog left open keeps
// the program alive, before the loop is let go.
constexpr int maxCloseAttempts = 8;

void FailRun(tavoApp& app, const ReplayItem& item, const std::string& why) {
    std::fprintf(stderr, "tavo: replay line %d: %s\n", item.line, why.c_str());
    app.exiting = true;
    plat::postQuit(3);
}

void Apply(const ReplayItem& item, Target& target, tavoApp& app) {
    target.failure.clear();
    switch (item.kind) {
    case ReplayItem::Library:
        zuPlayReplay({item.action}, target);
        break;
    case ReplayItem::Until:
        if (!target.Until([&] { return ConsoleHolds(app, item.text); }, item.seconds))
            target.failure = "no console or debugger line held \"" + item.text + "\" within " +
                             std::to_string(item.seconds) + " s";
        break;
    case ReplayItem::UntilLine:
        if (!target.Until([&] { return target.CursorOnLine(std::stoi(item.text)); }, item.seconds))
            target.failure = "the active window's cursor was not on line " + item.text +
                             " within " + std::to_string(item.seconds) + " s";
        break;
    case ReplayItem::WindowTitle:
        if (!target.ActivateWindow(item.text))
            target.failure = "no window's title ends with \"" + item.text + "\"";
        break;
    case ReplayItem::CursorCell:
        if (!target.PressCursorCell(item.button)) target.failure = "no cursor to click on";
        break;
    }
    app.ProcessPendingEvents();
    if (!target.failure.empty()) FailRun(app, item, target.failure);
}

bool Step(ReplayRun& run, Target& target, tavoApp& app, plat::HeadlessBackend& hb) {
    if (plat::quitPending()) return false;
    if (run.next < run.items.size()) {
        Apply(run.items[run.next++], target, app);
        return true;
    }
    if (run.closeAttempts == 0 && !run.screenshot.empty()) target.Screenshot(run.screenshot);
    if (run.closeAttempts++ >= maxCloseAttempts) {
        plat::postQuit(0);
        return true;
    }
    // The program ends as if the frame were closed, without saving: a dialog the replay left
    // open is dismissed first, as its Esc key would.
    if (plat::modalDepth() > 0)
        hb.injectKey(plat::Key::Esc);
    else
        app.ExitWithoutPrompts();
    return true;
}

} // namespace

int tavoStartReplay(tavoApp& app, const std::string& replay, const std::string& screenshot) {
    auto* hb = dynamic_cast<plat::HeadlessBackend*>(&plat::currentBackend());
    if (!hb) {
        std::fprintf(stderr, "tavo: --replay and --screenshot need --headless\n");
        return 2;
    }
    auto run = std::make_shared<ReplayRun>();
    run->screenshot = screenshot;
    std::string error;
    if (!replay.empty() && !ReadReplay(replay, run->items, error)) {
        std::fprintf(stderr, "tavo: %s\n", error.c_str());
        return 3;
    }
    auto target = std::make_shared<Target>(app, *hb);
    hb->setIdleHandler([run, target, &app, hb] { return Step(*run, *target, app, *hb); });
    return 0;
}

// The application object: entry, library start, the frame and its procedure, the registry,
// the loop and its clean-up.
#include "zu/app/zuApp.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/dialog/MessageBox.h"
#include "platform/mdi/Mdi.h"
#include "platform/menu/MenuBar.h"
#include "platform/window/BackendChoice.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/dialog/zuDialog.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuWindow.h"

namespace {

// Starts the library, owns the main frame and its windows, and takes them down again at the end.
// RunProgram sorts the arguments, picks a backend, calls StartLibrary and the start routine, then
// stays in MessageLoop until a quit is posted. Frame messages arrive through FrameProcThunk, which
// finds the object in theApp. A window that closes moves from the registry to the closed list, and
// only Shutdown deletes what is there, so code still running in a closing window keeps a valid
// object.
zuApp* theApp = nullptr;
unsigned debugMask = 0;

// The application's work timer: the application's slice of work, then every window's.
class _appWorkTimer : public zuTimer {
public:
    // The list is a copy taken after the application's own slice. A window's slice may close
    // another window, so each one is looked up again before its turn.
    void TimerTick() override {
        zuApp* app = CurrentApp();
        if (!app) return;
        app->WorkSlice();
        for (zuWindow* w : app->RegisteredWindows())
            if (app->IsRegistered(w)) w->WorkSlice();
    }
};

// A write past the file-size limit (ulimit -f) must fail with EFBIG, so that a save reports it
// and removes its temporary file, instead of ending the program with the unsaved text. The
// children started later get the default back.
void ignoreFileSizeSignal() {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGXFSZ, &sa, nullptr);
}

// A letter's bit is its position in the list, and case counts: 'S' gives 1, 'c' gives 2, 'w' gives
// 8 and 'C' gives 256. An unknown letter gives 0 and so changes nothing in the mask.
unsigned debugBit(char c) {
    static const char letters[] = "ScmwbvotCDU123";
    for (int i = 0; letters[i]; ++i)
        if (letters[i] == c) return 1u << i;
    return 0;
}

// Takes out the first "-zuDebug" with the argument after it and sets the mask from its letters.
void takeDebugArgument(std::vector<std::string>& args) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] != "-zuDebug") continue;
        debugMask = 0;
        if (i + 1 < args.size()) {
            for (char c : args[i + 1])
                debugMask |= debugBit(c);
            // The letters go before the flag, so that i still points at the flag for the second
            // erase. {"p", "-zuDebug", "wS", "f"} sets the mask to 8 | 1 = 9 and leaves {"p",
            // "f"}.
            args.erase(args.begin() + long(i) + 1);
        }
        args.erase(args.begin() + long(i));
        return;
    }
}

std::string programPath(const char* fallback) {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return fallback ? fallback : "";
    // readlink writes no terminating zero, so the length has to come from its result.
    return std::string(buf, size_t(n));
}

} // namespace

zuBarTools zuMakeBarTools() {
    plat::Color face = plat::sysColor(plat::SysColor::ButtonFace);
    plat::Color light = plat::sysColor(plat::SysColor::ButtonHighlight);
    // When highlight and face are the same colour, a highlight line would vanish against the bar,
    // so white replaces it.
    if (light == face) light = 0xFFFFFF;
    auto rgbOf = [](plat::Color c) {
        return zuRGB(plat::redOf(c), plat::greenOf(c), plat::blueOf(c));
    };
    return {zuPen(zuRGB(255, 255, 255)), zuPen(zuRGB(128, 128, 128)),
            zuPen(rgbOf(plat::sysColor(plat::SysColor::ButtonShadow))), zuPen(rgbOf(light)),
            zuBrush(rgbOf(face))};
}

unsigned zuDebugMask() {
    return debugMask;
}

zuApp* CurrentApp() {
    return theApp;
}

// A window bar is granted only outside single window mode. The frame is 20 larger each way than
// the requested window, so a width of 600 gives 620; a size of 0 or less gives 1024 by 768.
zuApp::zuApp(const char* name, bool single, int width, int height, bool bar)
    : zuBaseItem(name), singleWindowMode(single), windowBar(bar && !single),
      defaultWindowWidth(width), defaultWindowHeight(height),
      frameWidth(width > 0 ? width + 20 : 1024), frameHeight(height > 0 ? height + 20 : 768) {
    theApp = this;
    debugMask = 0;
}

zuApp::~zuApp() {
    Shutdown();
    // The clipboard and the dialog host are members, so the global references to them must be
    // withdrawn before they die. The address test leaves alone one that somebody else has
    // installed since.
    if (&zuTheClipboard() == &clipboard) zuSetClipboard(nullptr);
    if (&zuTheDialogHost() == &dialogHost) zuSetDialogHost(nullptr);
    // This comes after Shutdown, because destroying the frame can still send messages that
    // FrameProcThunk passes on through theApp.
    if (theApp == this) theApp = nullptr;
}

// Returns 1 when there is no display or backend, 99 when the library cannot start, the start
// routine's code when that is not 0, and otherwise the loop's code.
int zuApp::RunProgram(int argc, char** argv) {
    std::vector<std::string> args{programPath(argc > 0 ? argv[0] : nullptr)};
    bool headless = false;
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (std::string(argv[i]) == "--headless")
            headless = true;
        else if (int(args.size()) <= maxArgs)
            args.emplace_back(argv[i]);
    }
    const char* display = std::getenv("DISPLAY");
    if (!headless && (!display || !*display)) {
        std::fprintf(stderr,
                     "%s: no X display was found (DISPLAY is not set); start it with --headless "
                     "to run without one\n",
                     Name());
        return 1;
    }
    std::string error;
    if (!plat::chooseBackend(headless, error)) {
        std::fprintf(stderr, "%s: %s\n", Name(), error.c_str());
        return 1;
    }
    if (!StartLibrary(args)) return 99;
    // These pointers lead into the strings of args, which must stay unchanged while the start
    // routine runs. The closing null is not counted in the argc it receives.
    std::vector<char*> cargs;
    for (auto& a : args)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);
    if (start) {
        int code = start(int(args.size()), cargs.data());
        if (code != 0) {
            Shutdown();
            return code;
        }
    }
    return MessageLoop();
}

// The order matters: the classes must exist before the frame is created, the menu is built before
// CreateFrame attaches it, and the dialog host and default sizes need the finished frame.
bool zuApp::StartLibrary(std::vector<std::string>& args) {
    ignoreFileSizeSignal();
    takeDebugArgument(args);
    plat::registerClass({"MdiFrameClass", FrameProcThunk, plat::Cursor::Arrow, 0x808080});
    plat::registerClass({"MdiWindowClass", zuWindow::ChildProcThunk, plat::Cursor::Arrow, -1});
    zuSetClipboard(&clipboard);
    BuildFrameMenu();
    if (!CreateFrame()) return false;
    dialogHost.SetParent(frame);
    zuSetDialogHost(&dialogHost);
    plat::Rect r = plat::windowRect(frame);
    // Sizes the constructor was not given are derived from the real frame: 1024 by 768 yields
    // windows of 974 by 568, and neither side falls below 50.
    if (defaultWindowHeight <= 0) defaultWindowHeight = std::max(50, r.height() - 200);
    if (defaultWindowWidth <= 0) defaultWindowWidth = std::max(50, r.width() - 50);
    barTools = zuMakeBarTools();
    if (!clickFilter) clickFilter = plat::addMessageFilter(zuWindow::FilterActivationClick);
    plat::updateWindow(frame);
    started = true;
    return true;
}

void zuApp::BuildFrameMenu() {
    // Emptying the menu first keeps a repeated start from adding a second File menu.
    frameMenu.truncate(0);
    auto file = std::make_unique<plat::Menu>();
    file->appendItem("&New", zuIdFrameNew);
    file->appendItem("&Open", zuIdFrameOpen);
    file->appendSeparator();
    file->appendItem("E&xit", zuIdFrameExit);
    frameMenu.appendSubMenu("&File", std::move(file));
}

bool zuApp::CreateFrame() {
    frame = plat::createWindow(
        {.className = "MdiFrameClass",
         .title = name,
         .style = plat::Style::Visible | plat::Style::ClipChildren | plat::Style::Maximized,
         .rect = plat::Rect::fromSize(0, 0, frameWidth, frameHeight)});
    // The client is not made here but by FrameProc, while it handles the Create message of this
    // same window; both handles must be set before the menu is attached.
    if (!frame || !client) {
        frame = {};
        return false;
    }
    plat::setMenuBar(frame, &frameMenu);
    plat::mdiSetFrameMenu(client, &frameMenu, -1);
    plat::acceptFileDrops(frame, true);
    return true;
}

// Each handle is cleared once released, so a second call, as from the destructor after
// MessageLoop, does nothing.
void zuApp::DestroyFrame() {
    if (clickFilter) plat::removeMessageFilter(clickFilter);
    clickFilter = 0;
    if (frame) {
        plat::setMenuBar(frame, nullptr);
        plat::destroyWindow(frame);
    }
    frame = {};
    client = {};
    started = false;
}

long zuApp::FrameProcThunk(const plat::Message& m) {
    return theApp ? theApp->FrameProc(m) : plat::defaultProc(m);
}

long zuApp::FrameProc(const plat::Message& m) {
    switch (m.id) {
    case plat::Msg::Create:
        frame = m.window;
        client = plat::mdiCreateClient(m.window, plat::clientRect(m.window));
        return client ? 0 : -1;
    case plat::Msg::Size: {
        long r = plat::mdiFrameDefProc(client, m);
        zuLayoutCommandBars();
        if (!registry.empty() && plat::isShown(registry.front().window->Handle()))
            registry.front().window->Retile();
        zuModalDialog::MainWindowChanged();
        return r;
    }
    case plat::Msg::Move:
        zuModalDialog::MainWindowChanged();
        return plat::mdiFrameDefProc(client, m);
    case plat::Msg::Close:
        // When a window refuses to close the program stays, and so do file drops.
        plat::acceptFileDrops(m.window, false);
        // Exit decides whether the program ends. The message does not go on to the default
        // procedure; the frame is destroyed later, in Shutdown, once the loop has ended.
        Exit();
        if (!registry.empty()) plat::acceptFileDrops(m.window, true);
        return 0;
    case plat::Msg::Command:
        return FrameCommand(m);
    case plat::Msg::DropFiles:
        if (m.files)
            for (const std::string& f : std::vector<std::string>(*m.files))
                OpenDroppedFile(f.c_str());
        return 0;
    default:
        return plat::mdiFrameDefProc(client, m);
    }
}

long zuApp::FrameCommand(const plat::Message& m) {
    switch (m.a) {
    case zuIdCascade:
        return plat::mdiCascade(client);
    case zuIdTile:
        return plat::mdiTile(client);
    case zuIdArrange:
        return plat::mdiArrangeIcons(client);
    case zuIdFrameNew:
        // The frame's own ids are turned into the general ones, with a null window because no
        // particular window sent the command. Overrides of AppCommand must accept that null.
        return AppCommand(nullptr, zuIdNew, 0, 0);
    case zuIdFrameOpen:
        return AppCommand(nullptr, zuIdOpen, 0, 0);
    case zuIdFrameExit:
        return AppCommand(nullptr, zuIdExit, 0, 0);
    default:
        // Ids in this range go to the active child first, if there is one, and then to the default
        // procedure like the higher ones.
        if (m.a <= 32199) {
            if (plat::Window active = plat::mdiActiveChild(client))
                plat::sendMessage(active, plat::Msg::Command, m.a, m.b);
        }
        return plat::mdiFrameDefProc(client, m);
    }
}

int zuApp::AppCommand(zuWindow*, int id, int, int) {
    if (id == zuIdExit) Exit();
    return 1;
}

void zuApp::LastWindowClosed(zuWindow* window) {
    AddClosed(window);
    // During Exit the quit is left to Exit itself, which posts it only if no window refused;
    // during Shutdown none is wanted.
    if (!closing) plat::postQuit(0);
}

// This base version never refuses; an override returns false to keep the window open. A null or
// already closed window counts as success. The object is only put on the closed list, not deleted.
bool zuApp::CloseWindow(zuWindow* window) {
    if (!window || IsClosed(window)) return true;
    window->ReleaseFrameChild();
    RemoveFromRegistry(window);
    AddClosed(window);
    return true;
}

bool zuApp::CloseUnlistedWindow(zuWindow* window) {
    // The qualified name bypasses overrides of CloseWindow, so their questions are not asked for a
    // window registered without info.
    return zuApp::CloseWindow(window);
}

void zuApp::Exit() {
    if (closing) return;
    workTimer.reset();
    closing = true;
    while (!registry.empty()) {
        // The front entry is read afresh on each turn, since closing one window may take others
        // off the registry too.
        zuWindow* w = registry.front().window;
        bool ok = registry.front().info ? CloseWindow(w) : CloseUnlistedWindow(w);
        if (!ok) break;
        // A close that claims success but leaves the window listed must not loop for ever.
        if (!registry.empty() && registry.front().window == w) RemoveFromRegistry(w);
    }
    bool empty = registry.empty();
    closing = false;
    if (empty) plat::postQuit(0);
}

void zuApp::AppKeyIn(zuWindow*, unsigned, int) {}
void zuApp::OpenDroppedFile(const char*) {}

zuWindow* zuApp::RegisterWindow(zuWindow* window, const char* title, int width, int height,
                                zuAppWinInfo* winInfo) {
    if (!window) window = new zuCmdWindow(title, width, height);
    // The info is owned from here on, so it is freed even when the window turns out to be
    // registered already.
    std::unique_ptr<zuAppWinInfo> info(winInfo ? winInfo : new zuAppWinInfo(title));
    if (IsRegistered(window)) return window;
    registry.insert(registry.begin(), Entry{window, std::move(info)});
    // The entry is in place before events run, so application-wide commands reach the new window.
    // Handlers run inside this call and may change the registry.
    ProcessPendingEvents();
    window->ShowWindow();
    ProcessPendingEvents();
    return window;
}

zuWindow* zuApp::RegisterPlainWindow(zuWindow* window) {
    if (!window || IsRegistered(window)) return window;
    // The null info marks the entry as plain: Exit closes it through CloseUnlistedWindow, and
    // WinInfoOf returns null for it.
    registry.insert(registry.begin(), Entry{window, nullptr});
    return window;
}

void zuApp::RemoveFromRegistry(zuWindow* window) {
    std::erase_if(registry, [window](const Entry& e) { return e.window == window; });
}

void zuApp::AddClosed(zuWindow* window) {
    // A window listed twice would be deleted twice by DeleteClosedWindows.
    if (window && !IsClosed(window)) closed.push_back(window);
}

bool zuApp::IsClosed(const zuWindow* window) const {
    return std::find(closed.begin(), closed.end(), window) != closed.end();
}

bool zuApp::IsRegistered(const zuWindow* window) const {
    return std::any_of(registry.begin(), registry.end(),
                       [window](const Entry& e) { return e.window == window; });
}

std::vector<zuWindow*> zuApp::RegisteredWindows() const {
    std::vector<zuWindow*> out;
    for (const Entry& e : registry)
        out.push_back(e.window);
    return out;
}

// Null means either an unregistered window or a plain one. The result belongs to the registry
// entry and dies with it.
const zuAppWinInfo* zuApp::WinInfoOf(const zuWindow* window) const {
    for (const Entry& e : registry)
        if (e.window == window) return e.info.get();
    return nullptr;
}

int zuApp::MessageLoop() {
    int code = plat::runMessageLoop();
    Shutdown();
    return code;
}

// Windows still listed at the end go the way closed ones go, then every closed window is
// deleted and the frame destroyed.
void zuApp::Shutdown() {
    workTimer.reset();
    closing = true;
    for (zuWindow* w : RegisteredWindows())
        zuApp::CloseWindow(w);
    closing = false;
    DeleteClosedWindows();
    DestroyFrame();
}

// Their queued messages are gone with their children, so nothing can reach them any more.
void zuApp::DeleteClosedWindows() {
    std::vector<zuWindow*> list;
    // The member list is emptied before the first delete, so a destructor that calls back into
    // AddClosed cannot disturb the list being walked.
    list.swap(closed);
    for (zuWindow* w : list)
        delete w;
}

void zuApp::ProcessPendingEvents() {
    plat::processPendingEvents();
}

// Unlike the two setters below, this still delivers while the application is closing.
void zuApp::SendCommandToAll(int id, int value, int kind) {
    for (zuWindow* w : RegisteredWindows())
        if (IsRegistered(w)) w->DispatchCommand(id, value, kind);
}

void zuApp::SetValueInAll(int id, int value, int kind) {
    for (zuWindow* w : RegisteredWindows())
        if (!closing && IsRegistered(w)) w->SetValue(id, value, kind);
}

void zuApp::SetStringInAll(int id, const char* text) {
    for (zuWindow* w : RegisteredWindows())
        if (!closing && IsRegistered(w)) w->SetString(id, text);
}

void zuApp::NotifyOthers(zuWindow* sender, int what, int extra) {
    // With a null sender, every window still registered is told.
    for (zuWindow* w : RegisteredWindows())
        if (w != sender && IsRegistered(w)) w->PreferencesChanged(sender, what, extra);
}

// Less than 1 ms stops the timer and counts as success. Otherwise the existing timer is started
// again with the new interval, and the result is that of Start.
bool zuApp::SetWorkTimer(std::int64_t ms) {
    if (ms < 1) {
        workTimer.reset();
        return true;
    }
    if (!workTimer) workTimer = std::make_unique<_appWorkTimer>();
    return workTimer->Start(ms);
}

bool zuApp::ClipboardSetText(const char* text) {
    return clipboard.ClipboardSetText(text);
}

std::optional<std::string> zuApp::ClipboardGetText() {
    std::string text;
    // An empty optional means no text could be had, which callers can tell apart from an empty
    // string.
    if (!clipboard.ClipboardGetText(text)) return std::nullopt;
    return text;
}

bool zuApp::ClipboardHasText() {
    return clipboard.ClipboardHasText();
}

void zuApp::ShowWarning(const char* text) {
    plat::messageBox(frame, text ? text : "", "Zu", plat::MsgBox::IconWarning);
}

void zuApp::FatalWarning(const char* text) {
    ShowWarning(text);
    // std::exit does not unwind the stack, so control never returns to MessageLoop and its
    // Shutdown call.
    std::exit(99);
}

// The backend without a display: input is injected, the clock is virtual, and any top-level
// window's surface can be written to a PNG file.
#pragma once

#include "platform/window/Backend.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    int createTopLevel(Window w, const TopLevelInfo& info) override;
    void destroyTopLevel(Window w) override;
    void setTitle(Window w, std::string_view title) override;
    void setGeometry(Window w, Rect rect) override;
    void setVisible(Window w, bool visible) override;
    void restack(Window w, Window below) override;
    void present(Window w, const Surface& surface, Rect area) override;
    void setPointer(Window w, Cursor shape) override;
    void setAcceptDrops(Window w, bool accept) override;
    void beep() override { ++beeps_; }
    bool caretBlinks() const override { return false; }
    std::int64_t now() override { return clock_; }
    int wait(std::int64_t timeoutMs, std::vector<FdWait>& fds) override;
    int setClipboardText(std::string_view text) override;
    int clipboardText(std::string& text) override;
    int setClipboardUtf8(std::string_view text) override;
    int clipboardUtf8(std::string& text) override;
    bool clipboardHasText() override { return hasClipboard_; }

    // The virtual clock moves only here and while the loop waits for a timer.
    void advanceClock(std::int64_t ms);
    // Called when the loop would wait with nothing that can wake it: the test (or a replay)
    // may inject input there and return true; false lets the loop give up.
    void setIdleHandler(std::function<bool()> idle) { idle_ = std::move(idle); }

    // Input, as a user would give it. Keys go to the active top-level window: a library key
    // code (named keys from Key::..., characters as their codes) or an X keysym translated by
    // the table the display backend uses. Mouse points are on the screen; the top-level window
    // under the point (in z-order) gets them.
    void injectKey(unsigned code, unsigned mods = 0);
    void injectKeysym(unsigned long keysym, unsigned mods = 0);
    void injectText(std::string_view text);
    void injectButton(Point screen, int button, bool down, unsigned mods = 0);
    void injectClick(Point screen, int button = 1, unsigned mods = 0);
    void injectMove(Point screen, unsigned mods = 0);
    void injectWheel(Point screen, int delta, unsigned mods = 0);
    void injectClose(Window topLevel);
    void injectFocus(Window topLevel, bool focused);
    // Drops onto the top-level window under the point; nothing when none is there or it does
    // not accept drops.
    void injectDrop(Point screen, std::vector<std::string> files);

    // Writes the window as a user sees it, with the dialogs, menus and pop-ups in front of it,
    // to a PNG file; 0 when there is no such window or the file cannot be written.
    int writePng(Window topLevel, const std::string& path) const;

    // What the display would have shown, for tests.
    int beeps() const { return beeps_; }
    Cursor pointer() const { return pointer_; }
    Rect lastPresented(Window w) const;
    int presentCount(Window w) const;
    // Called with every part of a surface the display would show, as it is shown.
    void setPresentWatch(std::function<void(Window, const Surface&, Rect)> watch) {
        presentWatch_ = std::move(watch);
    }
    bool nativeVisible(Window w) const;
    bool acceptsDrops(Window w) const;

private:
    struct Native {
        TopLevelInfo info;
        const Surface* surface = nullptr;
        Rect lastPresent;
        int presents = 0;
        bool drops = false;
    };
    Window topLevelAt(Point screen, Point& local) const;

    std::map<std::uint32_t, Native> natives_;
    std::int64_t clock_ = 0;
    std::function<bool()> idle_;
    std::function<void(Window, const Surface&, Rect)> presentWatch_;
    std::string clipboard_; // UTF-8
    bool hasClipboard_ = false;
    int beeps_ = 0;
    Cursor pointer_ = Cursor::Arrow;
    unsigned heldButtons_ = 0;
    Window grabbed_; // the top-level window that got the press of a held button
};

// The headless backend in use, or null when another backend is installed.
HeadlessBackend* headlessBackend();

} // namespace plat

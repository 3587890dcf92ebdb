// The X input method: dead keys and compose sequences (and an input method server when the
// user runs one) turned into the characters they make.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace plat::x11 {

class InputMethod {
public:
    InputMethod() = default;
    ~InputMethod() { close(); }
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    // Opens the user's input method, else the built-in one that reads the compose table of a
    // UTF-8 locale. False when there is none; keys are then read without composing.
    bool open(Display* dpy);
    void close();

    // A context for a top-level window; null without an input method. The events the method
    // needs to see are added to eventMask.
    XIC createContext(::Window xw, long& eventMask);

    // What a key press gives through the context: the characters it made (UTF-8) and, when
    // it names a key, its keysym. False when the press gives nothing (it started or went on
    // with a sequence).
    static bool lookup(XIC ic, XKeyEvent& ev, std::string& text, KeySym& keysym);

private:
    XIM im = nullptr;
};

} // namespace plat::x11

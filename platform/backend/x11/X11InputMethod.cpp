// The X input method: dead keys and compose sequences turned into the characters they make.
#include "platform/backend/x11/X11InputMethod.h"

#include <X11/Xlocale.h>
#include <X11/Xutil.h>

#include <clocale>
#include <cstring>

namespace plat::x11 {

namespace {

bool isUtf8Locale(const char* name) {
    return name && (std::strstr(name, "UTF-8") || std::strstr(name, "utf8") ||
                    std::strstr(name, "UTF8") || std::strstr(name, "utf-8"));
}

// The method's texts come in the locale's encoding; a UTF-8 one holds every character the
// compose table can make. Where the user's locale is not UTF-8 (often plain C), C.UTF-8 is
// used for the method alone.
bool chooseMethodLocale() {
    const char* user = std::setlocale(LC_CTYPE, "");
    if (user && isUtf8Locale(user) && XSupportsLocale()) return true;
    return std::setlocale(LC_CTYPE, "C.UTF-8") && XSupportsLocale();
}

bool supportsPlainStyle(XIM im) {
    XIMStyles* styles = nullptr;
    if (XGetIMValues(im, XNQueryInputStyle, &styles, nullptr) || !styles) return false;
    bool found = false;
    for (unsigned short i = 0; i < styles->count_styles && !found; ++i)
        found = styles->supported_styles[i] == (XIMPreeditNothing | XIMStatusNothing);
    XFree(styles);
    return found;
}

} // namespace

// The locale is bound to the method when it opens, so the program's own locale is put back
// at once and nothing else in the program sees the change.
bool InputMethod::open(Display* dpy) {
    close();
    std::string saved = std::setlocale(LC_CTYPE, nullptr);
    if (chooseMethodLocale()) {
        // The user's method (XMODIFIERS) first; the built-in one when it cannot be reached.
        if (XSetLocaleModifiers("")) im = XOpenIM(dpy, nullptr, nullptr, nullptr);
        if (!im && XSetLocaleModifiers("@im=none")) im = XOpenIM(dpy, nullptr, nullptr, nullptr);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    if (im && !supportsPlainStyle(im)) close();
    return im != nullptr;
}

void InputMethod::close() {
    if (im) XCloseIM(im);
    im = nullptr;
}

XIC InputMethod::createContext(::Window xw, long& eventMask) {
    if (!im) return nullptr;
    XIC ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, xw,
                       XNFocusWindow, xw, nullptr);
    if (!ic) return nullptr;
    long wanted = 0;
    if (!XGetICValues(ic, XNFilterEvents, &wanted, nullptr)) eventMask |= wanted;
    return ic;
}

bool InputMethod::lookup(XIC ic, XKeyEvent& ev, std::string& text, KeySym& keysym) {
    char buf[64];
    Status status = 0;
    keysym = NoSymbol;
    int len = Xutf8LookupString(ic, &ev, buf, int(sizeof buf), &keysym, &status);
    if (status == XBufferOverflow || status == XLookupNone) return false;
    if (status == XLookupChars || status == XLookupBoth) text.assign(buf, size_t(len));
    if (status == XLookupChars) keysym = NoSymbol;
    return true;
}

} // namespace plat::x11

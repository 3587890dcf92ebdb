// The window system's clipboard behind the library's clipboard interface.
#include "zu/app/zuPlatformClipboard.h"

#include "platform/window/Clipboard.h"
#include "zu/app/zuApp.h"

// Passes texts between the application and the platform layer, whose answer 1 means success.
// Outgoing texts go through zuClipboardForm first, and a null text is refused before the platform
// is called. Incoming texts land in a local string and are moved to the caller's only on success,
// so a failed read leaves that string alone. Clipboard reads share Pasted, which can warn the
// user.
bool zuPlatformClipboard::ClipboardSetText(const char* text) {
    if (!text) return false;
    return plat::clipboardSetText(zuClipboardForm(text)) == 1;
}

bool zuPlatformClipboard::ClipboardGetText(std::string& text) {
    std::string got;
    return Pasted(plat::clipboardGetText(got), got, text);
}

bool zuPlatformClipboard::ClipboardSetUtf8(const char* text) {
    if (!text) return false;
    return plat::clipboardSetUtf8(zuClipboardForm(text)) == 1;
}

bool zuPlatformClipboard::ClipboardGetUtf8(std::string& text) {
    std::string got;
    return Pasted(plat::clipboardGetUtf8(got), got, text);
}

bool zuPlatformClipboard::PrimarySetUtf8(const char* text) {
    if (!text) return false;
    return plat::primarySetUtf8(zuClipboardForm(text)) == 1;
}

bool zuPlatformClipboard::PrimaryGetUtf8(std::string& text) {
    std::string got;
    // Does not go through Pasted, so a failed read of the primary selection shows no warning.
    if (plat::primaryGetUtf8(got) != 1) return false;
    text = std::move(got);
    return true;
}

// A negative result warns, if there is a current application, and then fails like 0, which stays
// silent.
bool zuPlatformClipboard::Pasted(int result, std::string& got, std::string& text) {
    if (result < 0)
        if (zuApp* app = CurrentApp())
            app->ShowWarning("Nothing was pasted: the program that holds the clipboard did not "
                             "send its text within 5 seconds.");
    if (result != 1) return false;
    text = std::move(got);
    return true;
}

bool zuPlatformClipboard::ClipboardHasText() {
    return plat::clipboardHasText();
}

bool zuPlatformClipboard::PrimarySetText(const char* text) {
    if (!text) return false;
    return plat::primarySetText(zuClipboardForm(text)) == 1;
}

bool zuPlatformClipboard::PrimaryGetText(std::string& text) {
    std::string got;
    if (plat::primaryGetText(got) != 1) return false;
    text = std::move(got);
    return true;
}

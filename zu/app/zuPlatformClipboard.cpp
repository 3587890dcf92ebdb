// The window system's clipboard behind the library's clipboard interface.
#include "zu/app/zuPlatformClipboard.h"

#include "platform/window/Clipboard.h"

bool zuPlatformClipboard::ClipboardSetText(const char* text) {
    if (!text) return false;
    return plat::clipboardSetText(zuClipboardForm(text)) == 1;
}

bool zuPlatformClipboard::ClipboardGetText(std::string& text) {
    std::string got;
    if (plat::clipboardGetText(got) != 1) return false;
    text = std::move(got);
    return true;
}

bool zuPlatformClipboard::ClipboardHasText() {
    return plat::clipboardHasText();
}

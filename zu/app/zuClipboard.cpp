// The in-memory clipboard and the process-wide clipboard pointer.
#include "zu/app/zuClipboard.h"

std::string zuClipboardForm(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\r') continue;
        if (*p == '\n') out += '\r';
        out += *p;
    }
    return out;
}

bool zuMemoryClipboard::ClipboardSetText(const char* text) {
    stored = zuClipboardForm(text);
    has = true;
    return true;
}

bool zuMemoryClipboard::ClipboardGetText(std::string& text) {
    if (!has) return false;
    text = stored;
    return true;
}

bool zuMemoryClipboard::PrimarySetText(const char* text) {
    primary = zuClipboardForm(text);
    hasPrimary = true;
    return true;
}

bool zuMemoryClipboard::PrimaryGetText(std::string& text) {
    if (!hasPrimary) return false;
    text = primary;
    return true;
}

namespace {
zuMemoryClipboard memoryClipboard;
zuClipboard* installed = nullptr;
} // namespace

zuClipboard& zuTheClipboard() {
    return installed ? *installed : memoryClipboard;
}

void zuSetClipboard(zuClipboard* clip) {
    installed = clip;
}

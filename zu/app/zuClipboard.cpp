// The in-memory clipboard and the process-wide clipboard pointer.
#include "zu/app/zuClipboard.h"

#include "platform/window/Text1252.h"

// Holds the text clipboard in CR LF form and converts it between Windows-1252 and UTF-8. The two
// classes convert in opposite directions: the base class's UTF-8 calls run through the
// Windows-1252 ones, while the memory clipboard's Windows-1252 calls run through its UTF-8 ones.
// It must therefore override both sets, or the two would call each other without end. Here "a\nb"
// becomes "a\r\nb", and converting that again changes nothing.
std::string zuClipboardForm(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\r') continue;
        if (*p == '\n') out += '\r';
        out += *p;
    }
    return out;
}

bool zuClipboard::ClipboardSetUtf8(const char* text) {
    return ClipboardSetText(plat::cp1252FromUtf8(text ? text : "").c_str());
}

bool zuClipboard::ClipboardGetUtf8(std::string& text) {
    std::string bytes;
    // On failure the caller's string keeps its old content.
    if (!ClipboardGetText(bytes)) return false;
    text = plat::utf8FromCp1252(bytes);
    return true;
}

bool zuClipboard::PrimarySetUtf8(const char* text) {
    return PrimarySetText(plat::cp1252FromUtf8(text ? text : "").c_str());
}

bool zuClipboard::PrimaryGetUtf8(std::string& text) {
    std::string bytes;
    if (!PrimaryGetText(bytes)) return false;
    text = plat::utf8FromCp1252(bytes);
    return true;
}

// The memory clipboard keeps UTF-8, as a display's does, so that both forms come back whole.
bool zuMemoryClipboard::ClipboardSetText(const char* text) {
    // The line ends are converted in the UTF-8 call, so they are handled in one place.
    return ClipboardSetUtf8(plat::utf8FromCp1252(text ? text : "").c_str());
}

bool zuMemoryClipboard::ClipboardGetText(std::string& text) {
    if (!has) return false;
    text = plat::cp1252FromUtf8(stored);
    return true;
}

bool zuMemoryClipboard::PrimarySetText(const char* text) {
    return PrimarySetUtf8(plat::utf8FromCp1252(text ? text : "").c_str());
}

bool zuMemoryClipboard::PrimaryGetText(std::string& text) {
    if (!hasPrimary) return false;
    text = plat::cp1252FromUtf8(primary);
    return true;
}

bool zuMemoryClipboard::ClipboardSetUtf8(const char* text) {
    stored = zuClipboardForm(text);
    // Set even for a null or empty text, so an empty clipboard text still counts as present.
    has = true;
    return true;
}

bool zuMemoryClipboard::ClipboardGetUtf8(std::string& text) {
    if (!has) return false;
    text = stored;
    return true;
}

bool zuMemoryClipboard::PrimarySetUtf8(const char* text) {
    primary = zuClipboardForm(text);
    hasPrimary = true;
    return true;
}

bool zuMemoryClipboard::PrimaryGetUtf8(std::string& text) {
    if (!hasPrimary) return false;
    text = primary;
    return true;
}

namespace {
zuMemoryClipboard memoryClipboard;
zuClipboard* installed = nullptr;
} // namespace

zuClipboard& zuTheClipboard() {
    // Looked up on each call; a reference kept by a caller does not follow a later zuSetClipboard.
    return installed ? *installed : memoryClipboard;
}

void zuSetClipboard(zuClipboard* clip) {
    installed = clip;
}

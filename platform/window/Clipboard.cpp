// The text clipboard, with the library's CR LF line ends on our side and plain LF lines for
// other programs, and the windows that take file drops.
#include "platform/window/Clipboard.h"

#include "platform/window/WindowCore.h"

namespace plat {

namespace {

std::string withoutCr(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (char ch : text)
        if (ch != '\r') plain += ch;
    return plain;
}

// 1 with the backend's text given CR LF line ends; its other answers as they are.
int withCrLf(int got, const std::string& raw, std::string& text) {
    if (got != 1) return got;
    std::string out;
    out.reserve(raw.size() + raw.size() / 16);
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) out += '\r';
        out += raw[i];
    }
    text = std::move(out);
    return 1;
}

} // namespace

int clipboardSetText(std::string_view text) {
    return core::backend().setClipboardText(withoutCr(text)) ? 1 : 0;
}

int clipboardGetText(std::string& text) {
    std::string raw;
    int got = core::backend().clipboardText(raw);
    return withCrLf(got < 0 ? -1 : got ? 1 : 0, raw, text);
}

int primarySetText(std::string_view text) {
    return core::backend().setPrimaryText(withoutCr(text)) ? 1 : 0;
}

int primaryGetText(std::string& text) {
    std::string raw;
    return withCrLf(core::backend().primaryText(raw) > 0 ? 1 : 0, raw, text);
}

bool clipboardHasText() {
    return core::backend().clipboardHasText();
}

namespace {

bool anyTakesDrops(Window w) {
    core::Node* n = core::node(w);
    if (!n) return false;
    if (n->drops) return true;
    for (Window ch : n->children)
        if (anyTakesDrops(ch)) return true;
    return false;
}

} // namespace

// The backend is told whether any window of the top-level window takes drops, so that a
// display can tell the dragging program yes or no.
int acceptFileDrops(Window w, bool accept) {
    core::Node* n = core::node(w);
    if (!n) return 0;
    n->drops = accept;
    Window top = topLevelOf(w);
    core::backend().setAcceptDrops(top, anyTakesDrops(top));
    return 1;
}

bool acceptsFileDrops(Window w) {
    return core::node(w) && core::node(w)->drops;
}

} // namespace plat

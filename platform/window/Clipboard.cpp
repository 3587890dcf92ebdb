// The text clipboard, with the library's CR LF line ends on our side and plain LF lines for
// other programs, and the windows that take file drops.
#include "platform/window/Clipboard.h"

#include "platform/window/Backend.h"
#include "platform/window/Text1252.h"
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

int clipboardSetUtf8(std::string_view text) {
    return core::backend().setClipboardUtf8(withoutCr(text)) ? 1 : 0;
}

int clipboardGetUtf8(std::string& text) {
    std::string raw;
    int got = core::backend().clipboardUtf8(raw);
    return withCrLf(got < 0 ? -1 : got ? 1 : 0, raw, text);
}

int primarySetUtf8(std::string_view text) {
    return core::backend().setPrimaryUtf8(withoutCr(text)) ? 1 : 0;
}

int primaryGetUtf8(std::string& text) {
    std::string raw;
    return withCrLf(core::backend().primaryUtf8(raw) > 0 ? 1 : 0, raw, text);
}

// ---- What a backend does without a clipboard of its own in UTF-8

int Backend::setClipboardUtf8(std::string_view text) {
    return setClipboardText(cp1252FromUtf8(std::string(text)));
}

int Backend::clipboardUtf8(std::string& text) {
    std::string bytes;
    int got = clipboardText(bytes);
    if (got > 0) text = utf8FromCp1252(bytes);
    return got;
}

int Backend::setPrimaryUtf8(std::string_view text) {
    primary_.assign(text);
    hasPrimary_ = true;
    return 1;
}

int Backend::primaryUtf8(std::string& text) {
    if (hasPrimary_) text = primary_;
    return hasPrimary_ ? 1 : 0;
}

int Backend::setPrimaryText(std::string_view text) {
    return setPrimaryUtf8(utf8FromCp1252(std::string(text)));
}

int Backend::primaryText(std::string& text) {
    std::string utf8;
    int got = primaryUtf8(utf8);
    if (got > 0) text = cp1252FromUtf8(utf8);
    return got;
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

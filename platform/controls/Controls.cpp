// Registration of every control class, titles with mnemonics, and what the controls share.
#include "platform/controls/ControlBase.h"

#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <cctype>
#include <map>

namespace plat {

int registerControlClasses() {
    using Register = int (*)();
    const Register all[] = {registerButtonClass,  registerStaticClass, registerScrollBarClass,
                            registerTooltipClass, registerEditClass,   registerListBoxClass,
                            registerComboBoxClass};
    int ok = 1;
    // A failure does not end the loop, so the remaining classes are still registered.
    for (Register r : all)
        if (!r()) ok = 0;
    return ok;
}

FontSpec defaultControlFont() {
    FontSpec f;
    f.face = "Helv";
    f.size = 8;
    return f;
}

char mnemonicOf(std::string_view title) {
    // Stopping before the last character means a trailing '&' is no mnemonic, and title[i + 1]
    // always exists.
    for (size_t i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != '&') continue;
        // The cast matters because tolower is undefined for negative char values.
        if (title[i + 1] != '&') return char(std::tolower((unsigned char)title[i + 1]));
        // Skips the second '&' of a pair so that it cannot start a mnemonic: "A&&B &C" gives 'c'.
        ++i;
    }
    return 0;
}

std::string shownTitle(std::string_view title, int* underline) {
    std::string out;
    int mark = -1;
    for (size_t i = 0; i < title.size(); ++i) {
        if (title[i] == '&' && i + 1 < title.size()) {
            ++i;
            // Only the first single '&' sets the mark; later ones are just dropped. "a&&b&c&d"
            // becomes "a&bcd" with mark 3, the index the 'c' is about to take.
            if (title[i] != '&' && mark < 0) mark = int(out.size());
        } else if (title[i] == '&') {
            continue; // a lone '&' at the end stands for nothing
        }
        out += title[i];
    }
    if (underline) *underline = mark;
    return out;
}

namespace controls {

namespace {

// What is kept for each control between remember and forget, keyed by window id.
struct Common {
    std::uint32_t style = 0;
    FontSpec font = defaultControlFont();
};

std::map<std::uint32_t, Common>& commons() {
    // Built on first use, so it does not depend on the initialization order of other static
    // objects.
    static std::map<std::uint32_t, Common> all;
    return all;
}

} // namespace

void remember(Window w) {
    Common c;
    // The user data must still be the create record, or null for style 0, when this runs; any
    // other pointer there would be misread.
    if (auto* info = static_cast<const ControlCreateInfo*>(userDataOf(w))) c.style = info->style;
    // Assignment replaces an entry left under the same id, so a control starts with the default
    // font.
    commons()[w.id] = c;
}

void forget(Window w) {
    commons().erase(w.id);
}

std::uint32_t templateStyle(Window w) {
    auto it = commons().find(w.id);
    return it == commons().end() ? 0 : it->second.style;
}

// An unknown window is ignored rather than given an entry, and nothing is repainted here.
void setTemplateStyle(Window w, std::uint32_t style) {
    auto it = commons().find(w.id);
    if (it != commons().end()) it->second.style = style;
}

// The reference points into the shared map: SetFont changes what it shows, and forget leaves it
// dangling. Copy the font to keep it longer.
const FontSpec& fontOf(Window w) {
    static const FontSpec fallback = defaultControlFont();
    auto it = commons().find(w.id);
    return it == commons().end() ? fallback : it->second.font;
}

bool handleCommon(const Message& m, long& result) {
    auto it = commons().find(m.window.id);
    if (it == commons().end()) return false;
    Common& c = it->second;
    // Set before the message is recognised, so result means something only when the function
    // returns true.
    result = 1;
    switch (m.id) {
    case ControlMsg::SetFont:
        // A missing record still counts as handled, with result 0.
        if (!m.data) return result = 0, true;
        c.font = *static_cast<const FontSpec*>(m.data);
        if (m.a) invalidate(m.window);
        return true;
    case ControlMsg::GetFont:
        if (!m.data) return result = 0, true;
        *static_cast<FontSpec*>(m.data) = c.font;
        return true;
    case ControlMsg::SetStyle:
        c.style = std::uint32_t(m.a);
        if (m.b) invalidate(m.window);
        return true;
    case ControlMsg::GetStyle:
        result = long(c.style);
        return true;
    default:
        return false;
    }
}

ControlColors askColors(Window w, bool button) {
    // The defaults are filled in first, so they stand when there is no parent or the parent
    // changes nothing.
    ControlColors colors;
    colors.control = w;
    colors.text = sysColor(SysColor::ButtonText);
    colors.background = sysColor(SysColor::ButtonFace);
    Window parent = parentOf(w);
    if (!parent) return colors;
    Message m{.window = parent, .id = button ? DlgMsg::ColorButton : DlgMsg::ColorStatic};
    m.other = w;
    // The parent edits this local record in place while sendMessage runs, and must not keep the
    // pointer.
    m.data = &colors;
    sendMessage(m);
    return colors;
}

bool notifyParent(Window w, long code) {
    Window parent = parentOf(w);
    if (parent) {
        Message m{.window = parent, .id = Msg::Command, .a = idOf(w), .b = code};
        m.other = w;
        sendMessage(m);
    }
    // Checked after the send, since the parent's handler may have destroyed the control. A control
    // without a parent sends nothing and gets the same check.
    return isWindow(w);
}

void redraw(Window w) {
    // Marking the control comes first, so that updateWindow has something to paint.
    invalidate(w);
    updateWindow(w);
}

} // namespace controls

} // namespace plat

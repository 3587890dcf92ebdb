// Keyboard navigation in dialogs: tab stops and groups, arrows within a group, Enter for the
// default button, Esc for cancel, and Alt with a mnemonic letter.
#include "platform/dialog/DialogInternal.h"

#include "platform/controls/Controls.h"
#include "platform/window/Window.h"

#include <cctype>

namespace plat {

namespace dlgimpl {

// Turns key messages for a dialog or its controls into focus moves, clicks and commands.
// isDialogMessage is the entry point: it asks the window that got the key which keys it wants for
// itself, then tries Tab, Enter, Esc, arrows and mnemonics, and returns true when the key is used
// up. The searches walk the list from controlsOf, so its order is the tab order, and a control
// with the Group style begins a new group. Focus moves go through focusDialogItem, which also
// brings the default button's look up to date.
std::vector<Window> controlsOf(Window dialog) {
    return childrenOf(dialog);
}

unsigned dlgCodeOf(Window control, unsigned key, unsigned mods) {
    Message m{.window = control, .id = DlgMsg::GetDlgCode, .a = long(key)};
    m.mods = mods;
    return unsigned(sendMessage(m));
}

Window controlHolding(Window dialog, Window w) {
    // Climbs from w until the parent is the dialog, so a window nested inside a control yields
    // that control. The dialog itself yields none.
    for (; w; w = parentOf(w))
        if (parentOf(w) == dialog) return w;
    return {};
}

void updateDefaultLook(Window dialog, Window focus) {
    int def = defaultId(dialog);
    bool focusIsButton =
        focus && (dlgCodeOf(focus) & (DlgCode::DefPushButton | DlgCode::UndefPushButton));
    for (Window c : controlsOf(dialog)) {
        unsigned code = dlgCodeOf(c);
        if (!(code & (DlgCode::DefPushButton | DlgCode::UndefPushButton))) continue;
        // With default id 1 and the focus on push button 2, only button 2 looks like the default;
        // once the focus is on a control that is no push button, button 1 does again. defId itself
        // does not change.
        bool look = focusIsButton ? c == focus : idOf(c) == def;
        if (look != ((code & DlgCode::DefPushButton) != 0))
            sendMessage(c, DlgMsg::SetDefaultLook, look ? 1 : 0);
    }
}

} // namespace dlgimpl

using namespace dlgimpl;

namespace {

bool usable(Window c) {
    return isVisible(c) && isEnabled(c);
}

int indexOf(const std::vector<Window>& all, Window w) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == w) return int(i);
    return -1;
}

// The checked radio button of the group that starts at index start; none when none is.
Window checkedInGroup(const std::vector<Window>& all, int start) {
    for (int i = start; i < int(all.size()); ++i) {
        if (i > start && (controlStyleOf(all[i]) & WinStyle::Group)) break;
        if (usable(all[i]) && sendMessage(all[i], DlgMsg::QueryChecked) == 1) return all[i];
    }
    return {};
}

int groupStart(const std::vector<Window>& all, int at) {
    // Index 0 counts as a group start even without the Group style.
    while (at > 0 && !(controlStyleOf(all[at]) & WinStyle::Group))
        --at;
    return at;
}

int groupEnd(const std::vector<Window>& all, int at) {
    int i = at + 1;
    while (i < int(all.size()) && !(controlStyleOf(all[i]) & WinStyle::Group))
        ++i;
    return i; // one past the group's last control
}

} // namespace

Window nextTabItem(Window dialog, Window from, bool previous) {
    std::vector<Window> all = controlsOf(dialog);
    int n = int(all.size());
    if (n == 0) return {};
    int at = indexOf(all, controlHolding(dialog, from));
    // These starting points lie just outside the list, so the first step lands on the last control
    // going back, or on the first going forward.
    if (at < 0) at = previous ? n : -1;
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: from 0 one
        // step back with n = 5 gives -1, then 4. The last step returns to the starting control,
        // which is the result when it is the sole tab stop.
        int i = ((at + (previous ? -step : step)) % n + n) % n;
        Window c = all[i];
        if (!usable(c) || !(controlStyleOf(c) & WinStyle::TabStop)) continue;
        // A group of radio buttons is entered at its checked button.
        if (dlgCodeOf(c) & DlgCode::RadioButton)
            if (Window checked = checkedInGroup(all, groupStart(all, i))) return checked;
        return c;
    }
    return {};
}

Window nextGroupItem(Window dialog, Window from, bool previous) {
    std::vector<Window> all = controlsOf(dialog);
    int at = indexOf(all, controlHolding(dialog, from));
    if (at < 0) return {};
    int start = groupStart(all, at), end = groupEnd(all, at), n = end - start;
    for (int step = 1; step < n; ++step) {
        // Wraps within the group only: in a group at 3 to 5, going forward from 5 gives 3.
        // Stopping before step n means the current control is never returned.
        int i = start + ((at - start + (previous ? -step : step)) % n + n) % n;
        if (usable(all[i]) && !(dlgCodeOf(all[i]) & DlgCode::Static)) return all[i];
    }
    return {};
}

int focusDialogItem(Window dialog, Window control) {
    if (!isDialog(dialog) || controlHolding(dialog, control) != control) return 0;
    setFocus(control);
    if (dlgCodeOf(control) & DlgCode::HasSetSel) sendMessage(control, DlgMsg::SelectAll);
    updateDefaultLook(dialog, control);
    return 1;
}

int setDefaultId(Window dialog, int id) {
    auto st = stateOf(dialog);
    if (!st) return 0;
    st->defId = id;
    // A focused push button keeps the default look for now; the new default shows once the focus
    // leaves the push buttons.
    updateDefaultLook(dialog, focusWindow());
    return 1;
}

int defaultId(Window dialog) {
    auto st = stateOf(dialog);
    return st ? st->defId : 0;
}

namespace {

// The control a mnemonic leads to: a label hands it to the next control that takes input.
Window mnemonicTarget(Window dialog, Window focus, int letter) {
    std::vector<Window> all = controlsOf(dialog);
    int n = int(all.size()), at = indexOf(all, controlHolding(dialog, focus));
    // Starting after the focus lets repeated presses cycle through controls that share a letter.
    for (int step = 1; step <= n; ++step) {
        int i = ((at + step) % n + n) % n;
        if (!isVisible(all[i]) || (unsigned char)mnemonicOf(titleOf(all[i])) != letter) continue;
        // A disabled match ends the search with none; later controls with the same letter are not
        // tried.
        if (!(dlgCodeOf(all[i]) & DlgCode::Static)) return isEnabled(all[i]) ? all[i] : Window{};
        for (int k = 1; k < n; ++k) {
            Window c = all[(i + k) % n];
            if (usable(c) && !(dlgCodeOf(c) & DlgCode::Static)) return c;
        }
    }
    return {};
}

bool doMnemonic(Window dialog, Window focus, int letter) {
    Window target = mnemonicTarget(dialog, focus, letter);
    if (!target) return false;
    focusDialogItem(dialog, target);
    if (dlgCodeOf(target) & DlgCode::Button) sendMessage(target, DlgMsg::Click);
    return true;
}

void pressEnter(Window dialog, Window control, unsigned code) {
    // A focused push button takes precedence over the default id. If it is disabled, Enter does
    // nothing.
    if (control && (code & (DlgCode::DefPushButton | DlgCode::UndefPushButton))) {
        if (isEnabled(control)) sendCommand(dialog, idOf(control));
        return;
    }
    int def = defaultId(dialog);
    Window button = def ? dialogItem(dialog, def) : Window{};
    if (button && !isEnabled(button)) {
        beep();
        return;
    }
    // The default id is sent even when no control carries it; Ok stands in only when no default is
    // set.
    sendCommand(dialog, def ? def : DlgId::Ok);
}

bool arrowKey(Window dialog, Window control, unsigned key) {
    bool previous = key == Key::Left || key == Key::Up;
    Window next = nextGroupItem(dialog, control, previous);
    // The key is used up even when the group has nowhere to go, so the control does not see it.
    if (!next) return true;
    focusDialogItem(dialog, next);
    if (dlgCodeOf(next) & DlgCode::RadioButton) sendMessage(next, DlgMsg::Click);
    return true;
}

bool isArrow(unsigned key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

} // namespace

bool isDialogMessage(Window dialog, const Message& m) {
    if (!isDialog(dialog) || (m.id != Msg::KeyDown && m.id != Msg::Char)) return false;
    if (m.window != dialog && dialogOf(m.window) != dialog) return false;
    unsigned key = unsigned(m.a);
    Window control = controlHolding(dialog, m.window);
    // The window that got the key is asked, not the direct child holding it, and it is told the
    // key so that its answer can depend on it.
    unsigned code = control ? dlgCodeOf(m.window, key, m.mods) : 0;
    if (code & DlgCode::WantAllKeys) return false;
    bool shift = (m.mods & Mod::Shift) != 0;
    if (key == Key::ShiftTab || key == Key::Tab) {
        if (code & DlgCode::WantTab) return false;
        bool previous = key == Key::ShiftTab || shift;
        if (Window next = nextTabItem(dialog, control, previous)) focusDialogItem(dialog, next);
        return true;
    }
    if (key == Key::Enter || key == Key::KeypadEnter) {
        pressEnter(dialog, control, code);
        return true;
    }
    if (key == Key::Esc) {
        sendCommand(dialog, DlgId::Cancel);
        return true;
    }
    // Key downs end here, so arrows come only from KeyDown and mnemonics only from Char.
    if (m.id == Msg::KeyDown)
        return isArrow(key) && !(code & DlgCode::WantArrows) ? arrowKey(dialog, control, key)
                                                             : false;
    bool alt = (m.mods & Mod::Alt) != 0;
    // Alt forces a mnemonic even where the control wants characters; without Alt a plain letter
    // works on the others. The range leaves out the space and keeps tolower's argument within a
    // byte.
    if (key > 32 && key < 256 && (alt || !(code & DlgCode::WantChars)))
        return doMnemonic(dialog, control, std::tolower(int(key)));
    return false;
}

} // namespace plat

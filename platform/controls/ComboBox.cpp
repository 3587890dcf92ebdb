// The COMBOBOX control as a drop-down list: the box with the chosen string and its button, and
// the pop-up list (a list box in a top-level pop-up window) it opens, chooses from and closes.
#include "platform/controls/ComboBox.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/EditDraw.h"
#include "platform/controls/ListBoxInternal.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <map>
#include <memory>
#include <optional>

namespace plat {

namespace {

// Implements a drop-down combo box as a closed box plus a temporary pop-up list box. The combo's
// own model holds the strings and the accepted selection; openList copies both into the pop-up,
// where keys move a provisional selection, and closeList copies the result back only when it was
// chosen. Keys, mouse, wheel and focus changes all reach these functions through onMessage, called
// from comboProc. Notices to the parent may destroy the combo at any moment, so comboProc holds
// shared ownership of the state and a false result from notifyParent ends the open and close
// sequences.
constexpr int defaultDropRows = 8;

struct ComboState {
    ListBoxModel model;
    bool focused = false;
    Window popup{};
    int dropHeight = 0; // pixels for the open list; 0: up to defaultDropRows rows
};

// Held by shared pointer so that a handler can go on using the state after Destroy has erased the
// entry.
std::map<std::uint32_t, std::shared_ptr<ComboState>>& states() {
    static std::map<std::uint32_t, std::shared_ptr<ComboState>> all;
    return all;
}

ComboState* stateOf(Window w) {
    auto it = states().find(w.id);
    return it == states().end() ? nullptr : it->second.get();
}

// For a line height of 14 the box is 22 high: two pixels of edge and one of inset on each side,
// plus one spare above and below the text.
int boxHeight(Window w) {
    return controlLineHeight(w) + 8;
}

struct Parts {
    Rect text;
    Rect button;
};

Parts partsOf(Window w) {
    Rect c = clientRect(w);
    Rect inner{c.left + 2, c.top + 2, c.right - 2, c.bottom - 2};
    // The button is as wide as a scroll bar but never wider than the inside, so a very narrow box
    // gets an empty text part and no negative width.
    int bw = std::min(listScrollBarWidth, std::max(0, inner.width()));
    return {{inner.left, inner.top, inner.right - bw, inner.bottom},
            {inner.right - bw, inner.top, inner.right, inner.bottom}};
}

bool isOpen(const ComboState& s) {
    // The handle alone is not enough, since the pop-up may have been destroyed without closeList
    // running.
    return s.popup && isWindow(s.popup);
}

void openList(Window w, ComboState& s) {
    if (isOpen(s)) return;
    // Sent before the strings are counted, so a parent that fills the combo on DropDown has its
    // new strings in the list that opens.
    if (!controls::notifyParent(w, ComboBoxNotify::DropDown)) return;
    int itemHeight = std::max(1, controlLineHeight(w));
    // Two pixels go to the list's border. A drop height of 100 with lines of 14 fits 98 / 14 = 7
    // rows; with three strings only 3 are shown, and an empty list still gets one.
    int fit = s.dropHeight > 0 ? (s.dropHeight - 2) / itemHeight : defaultDropRows;
    int rows = std::clamp(s.model.count(), 1, std::max(1, fit));
    Rect c = clientRect(w);
    Point at = clientToScreen(w, {0, c.height()});
    ControlCreateInfo info{WinStyle::VScroll};
    CreateParams p;
    p.className = ControlClass::ListBox;
    p.style = Style::Popup | Style::Visible;
    p.rect = Rect::fromSize(at.x, at.y, c.width(), rows * itemHeight + 2);
    p.owner = topLevelOf(w);
    p.id = idOf(w);
    p.userData = &info;
    Window list = createWindow(p);
    if (!list) return;
    ListBoxModel* m = listBoxModelOf(list);
    if (!m) return (void)destroyWindow(list);
    // Links the list to this combo, which then hears of a choice or an outside click as a Command
    // message.
    setListBoxComboOwner(list, w);
    sendMessage(Message{.window = list,
                        .id = ControlMsg::SetFont,
                        .data = const_cast<FontSpec*>(&controls::fontOf(w))});
    for (int i = 0; i < s.model.count(); ++i)
        m->insert(i, s.model.item(i));
    listBoxChanged(list);
    // The selection follows the strings, since an index means nothing until its row exists.
    m->select(s.model.selection());
    s.popup = list;
    // The list takes the mouse so that it also sees clicks outside itself and can ask to be
    // closed.
    setCapture(list);
    invalidate(w);
}

// Closes the list; with chosen the string lit in it becomes the selection.
void closeList(Window w, ComboState& s, bool chosen) {
    if (!isOpen(s)) {
        s.popup = {};
        return;
    }
    Window list = s.popup;
    ListBoxModel* m = listBoxModelOf(list);
    // Read before the window is destroyed, because the model belongs to the list. -1 stands for a
    // cancelled list or one with nothing lit.
    int pick = chosen && m ? m->selection() : -1;
    // Cleared before the capture and the window go, so that messages set off by either find the
    // combo closed and do not close it twice.
    s.popup = {};
    if (captureWindow() == list) releaseCapture();
    destroyWindow(list);
    invalidate(w);
    bool changed = chosen && pick >= 0 && pick != s.model.selection();
    if (changed) s.model.select(pick);
    long end = chosen ? ComboBoxNotify::SelEndOk : ComboBoxNotify::SelEndCancel;
    // The parent hears SelEndOk or SelEndCancel, then CloseUp, and SelChange last, only if the
    // selection really moved. The new selection is already stored by then, so the parent can read
    // it at any of them.
    if (!controls::notifyParent(w, end)) return;
    if (!controls::notifyParent(w, ComboBoxNotify::CloseUp)) return;
    if (changed) controls::notifyParent(w, ComboBoxNotify::SelChange);
}

// A selection made in the closed box by keys or the wheel.
void userSelect(Window w, ComboState& s, int index) {
    // A negative index comes from a search without a match; the same index again would be a change
    // that is none. Neither is reported.
    if (index < 0 || index == s.model.selection()) return;
    s.model.select(index);
    invalidate(w);
    controls::notifyParent(w, ComboBoxNotify::SelChange);
}

std::optional<ListBoxModel::Step> stepOf(unsigned key) {
    using Step = ListBoxModel::Step;
    switch (key) {
    case Key::Up:
        return Step::Up;
    case Key::Down:
        return Step::Down;
    case Key::PageUp:
        return Step::PageUp;
    case Key::PageDown:
        return Step::PageDown;
    case Key::Home:
        return Step::First;
    case Key::End:
        return Step::Last;
    default:
        return std::nullopt;
    }
}

void onKeyDown(Window w, ComboState& s, unsigned key, unsigned mods) {
    bool toggle = key == Key::F1 + 3 || ((mods & Mod::Alt) && (key == Key::Up || key == Key::Down));
    // Closing by the toggle keys accepts the lit string, whereas a click on the box or a loss of
    // focus cancels.
    if (toggle) return isOpen(s) ? closeList(w, s, true) : openList(w, s);
    auto step = stepOf(key);
    if (!step) return;
    // While closed, a key changes the real selection and notifies at once; while open, it moves
    // only the pop-up's, which can still be cancelled.
    if (!isOpen(s)) return userSelect(w, s, s.model.stepFrom(*step));
    ListBoxModel* m = listBoxModelOf(s.popup);
    if (!m) return;
    m->select(m->stepFrom(*step));
    invalidate(s.popup);
}

void onChar(Window w, ComboState& s, unsigned code) {
    if (isOpen(s) && (code == Key::Enter || code == Key::Esc))
        return closeList(w, s, code == Key::Enter);
    // Control characters and the space start no search, and codes above 255 would not fit the
    // single char compared below.
    if (code <= 32 || code > 255) return;
    char c = char(code);
    std::string_view prefix(&c, 1);
    if (!isOpen(s)) return userSelect(w, s, s.model.findPrefix(prefix, s.model.selection()));
    if (ListBoxModel* m = listBoxModelOf(s.popup)) {
        int i = m->findPrefix(prefix, m->selection());
        if (i >= 0) m->select(i);
        invalidate(s.popup);
    }
}

void paintCombo(Window w, const ComboState& s, Dc& dc) {
    using controls::Edge;
    Rect c = clientRect(w);
    bool enabled = isEnabled(w);
    dc.fillRect(c, sysColor(enabled ? SysColor::Window : SysColor::ButtonFace));
    controls::drawEdge(dc, c, Edge::Sunken);
    Parts p = partsOf(w);
    dc.fillRect(p.button, sysColor(SysColor::ButtonFace));
    controls::drawEdge(dc, p.button, isOpen(s) ? Edge::Pushed : Edge::Raised);
    int shift = isOpen(s) ? 1 : 0;
    drawArrowGlyph(dc, (p.button.left + p.button.right) / 2 + shift,
                   (p.button.top + p.button.bottom) / 2 + shift, false,
                   sysColor(enabled ? SysColor::ButtonText : SysColor::GrayText));
    Rect t{p.text.left + 1, p.text.top + 1, p.text.right - 1, p.text.bottom - 1};
    // While the list is open the highlight belongs there, so the box shows its string plainly
    // until the list closes.
    bool lit = s.focused && !isOpen(s) && enabled;
    if (lit) dc.fillRect(t, sysColor(SysColor::Highlight));
    // Keeps a string longer than the text part from running over the button.
    dc.intersectClip(t);
    dc.setFont(controls::fontOf(w));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(sysColor(!enabled ? SysColor::GrayText
                             : lit    ? SysColor::HighlightText
                                      : SysColor::WindowText));
    int y = t.top + (t.height() - controlLineHeight(w)) / 2;
    dc.textOut(t.left + 1, y, s.model.item(s.model.selection()));
    if (lit) controls::drawFocusRect(dc, t);
}

long onMessage(Window w, ComboState& s, const Message& m) {
    switch (m.id) {
    case Msg::Paint:
        if (m.dc) paintCombo(w, s, *m.dc);
        return 0;
    case Msg::SetFocus:
    case Msg::KillFocus:
        s.focused = m.id == Msg::SetFocus;
        if (!s.focused) closeList(w, s, false);
        invalidate(w);
        controls::notifyParent(w, s.focused ? ComboBoxNotify::SetFocus : ComboBoxNotify::KillFocus);
        return 0;
    case Msg::KeyDown:
        onKeyDown(w, s, unsigned(m.a), m.mods);
        return 0;
    case Msg::Char:
        onChar(w, s, unsigned(m.a));
        return 0;
    case Msg::ButtonDown:
        if (m.a != 1) return 0;
        if (focusWindow() != w) setFocus(w);
        if (isOpen(s))
            closeList(w, s, false);
        else
            openList(w, s);
        return 0;
    case Msg::Wheel:
        // With the list open the wheel is ignored here, so the accepted selection cannot change
        // behind it.
        if (!isOpen(s))
            userSelect(
                w, s,
                s.model.stepFrom(m.a > 0 ? ListBoxModel::Step::Up : ListBoxModel::Step::Down));
        return 0;
    case Msg::Command:
        // The pop-up list tells of a choice or of a click outside it.
        if (m.other == s.popup && isOpen(s)) closeList(w, s, m.b == PopupListNotify::Chosen);
        return 0;
    case ComboBoxMsg::ShowDropDown:
        if (m.a)
            openList(w, s);
        else
            closeList(w, s, false);
        return 1;
    case ComboBoxMsg::GetDroppedState:
        return isOpen(s) ? 1 : 0;
    case ComboBoxMsg::GetDropList:
        return isOpen(s) ? long(s.popup.id) : 0;
    case ComboBoxMsg::SetDropHeight:
        s.dropHeight = std::max(0, int(m.a));
        return 1;
    case DlgMsg::GetDlgCode:
        // An open list claims every key, so that Enter and Esc reach onChar and close the list
        // instead of the dialog.
        return DlgCode::WantArrows | DlgCode::WantChars |
               (isOpen(s) ? unsigned(DlgCode::WantAllKeys) : 0u);
    case Msg::Enable:
        // A disabled box must not keep an open list, so it is closed as cancelled.
        if (!m.a) closeList(w, s, false);
        invalidate(w);
        return 0;
    default:
        return defaultProc(m);
    }
}

void onCreate(Window w) {
    controls::remember(w);
    auto s = std::make_shared<ComboState>();
    // The rectangle a combo box is given holds its open list as well: the box takes the
    // height of one line and the rest is the list's.
    Rect r = windowRect(w);
    int box = boxHeight(w);
    // A combo given 90 pixels with a box of 22 stores 68 for the list, room for (68 - 2) / 14 = 4
    // rows of 14. The state is entered in the map only after the move, so messages sent during it
    // go to defaultProc.
    if (r.height() > box) {
        s->dropHeight = r.height() - box;
        moveWindow(w, {r.left, r.top, r.right, r.top + box});
    }
    states()[w.id] = std::move(s);
}

long comboProc(const Message& m) {
    Window w = m.window;
    if (m.id == Msg::Create) {
        onCreate(w);
        return 0;
    }
    // Has to come before the lookup with [], which would insert an empty pointer for an unknown
    // window.
    if (!stateOf(w)) return defaultProc(m);
    // This copy keeps s alive to the end of the call even if a notice leads the parent to destroy
    // the combo.
    std::shared_ptr<ComboState> keep = states()[w.id];
    ComboState& s = *keep;
    long result = 0;
    if (controls::handleCommon(m, result)) return result;
    bool sorted = (controls::templateStyle(w) & ComboBoxStyle::Sort) != 0;
    bool handled = false;
    result = handleListMessage(s.model, m, sorted, controlLineHeight(w), handled);
    if (handled) {
        invalidate(w);
        return result;
    }
    if (m.id == Msg::Destroy) {
        // The list is a top-level window and not a child of the box, so it is taken down here
        // explicitly.
        if (isOpen(s)) destroyWindow(s.popup);
        states().erase(w.id);
        controls::forget(w);
        return 0;
    }
    return onMessage(w, s, m);
}

} // namespace

Window comboDropList(Window combo) {
    // With the list closed the id is 0, which gives an empty Window.
    return Window{std::uint32_t(sendMessage(combo, ComboBoxMsg::GetDropList))};
}

int registerComboBoxClass() {
    static int done = 0;
    // A result of 0 leaves done unset, so the next call tries to register again.
    if (!done) done = registerClass({ControlClass::ComboBox, comboProc, Cursor::Arrow, -1});
    return done;
}

} // namespace plat
